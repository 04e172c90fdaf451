#pragma once

#include "shared/messages.h"

#include <QDialog>

class QCheckBox;
class QScrollArea;

namespace quorvan::ui {

/// Draws a message. Windows never use it directly: they call the functions of shared/messages.h.
class MessageDialog : public QDialog {
    Q_OBJECT

public:
    explicit MessageDialog(const messages::Message& message);

    /// Shows the message over the active window and waits for the answer.
    static messages::Answer present(const messages::Message& message);

private:
    QLayout* createTexts(const messages::Message& message);

    /// Makes the texts scroll where the box would be taller than its screen, and keeps the box on the screen.
    void fitScreen();
    QLayout* createButtons(const messages::Message& message);

    QCheckBox* m_checkBox;
    QScrollArea* m_texts = nullptr;
    int m_pressed = messages::Answer::dismissed;
};

} // namespace quorvan::ui
