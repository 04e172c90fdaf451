#pragma once

#include "shared/messages.h"

#include <QDialog>

class QCheckBox;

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
    QLayout* createButtons(const messages::Message& message);

    QCheckBox* m_checkBox;
    int m_pressed = messages::Answer::dismissed;
};

} // namespace quorvan::ui
