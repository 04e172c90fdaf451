#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;

namespace quorvan::ui {

enum class WindowButtons { Close, MinimizeClose, All };

/// The buttons at the top right of a borderless window; they act on whatever window holds them. Given its parent, they
/// are styled where they stay.
QWidget* windowButtons(WindowButtons buttons, QWidget* parent = nullptr);

/// Lets the user drag the window by that widget.
void dragWindowBy(QWidget* handle);

/// The heading of a borderless window.
class TitleBar : public QWidget {
    Q_OBJECT

public:
    /// Given its parent, it is styled where it stays.
    explicit TitleBar(WindowButtons buttons, QWidget* parent = nullptr);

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
