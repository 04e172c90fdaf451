#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QToolButton;

namespace quorvan::ui {

/// The controls of that row, at its right while they have the room. Where they have not, as on a small screen, they
/// scroll sideways between arrows of that role and tint instead of widening the window, and the last ones show. Each
/// shows whole or not at all, and an arrow steps one whole control. Given its parent, the row is styled where it stays;
/// the arrows are made the first time the controls lack the room.
QWidget* sidewaysRow(QLayout* row, const char* arrowRole, QColor arrowTint, QWidget* parent = nullptr);

/// The blue bar of commands along the bottom of a window or tab. Commands stand at the right, in the order added.
class CommandBar : public QWidget {
    Q_OBJECT

public:
    /// What the bar keeps in sight where its commands do not all fit.
    enum class Keeps {
        Last,   ///< Its last commands, the ones most used.
        Chosen, ///< Its chosen mode, the checked one of commands in an exclusive group; its last commands while none
                ///< shows.
    };

    /// Given its parent, the bar and its commands are styled where they stay. A bar that ends a window's body stays in
    /// the window itself.
    explicit CommandBar(const QString& objectName, QWidget* parent = nullptr, Keeps keeps = Keeps::Last);

    /// While one command of the bar runs, the others and itself do nothing, so a double click acts once.
    /// What the action throws is reported to the user.
    QToolButton* addCommand(const QString& objectName, const QString& iconName, const QString& caption,
                            std::function<void()> action);
    void addSeparator();

    /// Puts a control at the left end.
    void addLeading(QWidget* widget);

private:
    /// The checked command of an exclusive group, shown, if there is one.
    QToolButton* chosen() const;

    QHBoxLayout* m_leading;
    QHBoxLayout* m_commands;
    std::function<void()> m_keepChosen; ///< Brings the chosen mode into sight, for a bar that keeps it there.
    bool m_running = false;
};

} // namespace quorvan::ui
