#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;

namespace quorvan::ui {

enum class WindowButtons { Close, MinimizeClose, All };

/// The buttons at the top right of a borderless window; they act on whatever window holds them.
QWidget* windowButtons(WindowButtons buttons);

/// Lets the user drag the window by that widget.
void dragWindowBy(QWidget* handle);

/// The heading of a borderless window.
class TitleBar : public QWidget {
    Q_OBJECT

public:
    explicit TitleBar(WindowButtons buttons);

    void setTitle(const QString& title);

    /// Puts a window's own control between the title and the buttons.
    void addWidget(QWidget* widget, int stretch = 0);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    WindowButtons m_buttons;
    QLabel* m_title;
    QHBoxLayout* m_extras;
};

} // namespace quorvan::ui
