#pragma once

#include <QObject>
#include <QPointer>
#include <QScrollBar>

class QScrollArea;
class QWidget;

namespace quorvan::ui {

/// Makes a row of controls that scrolls sideways between docked arrows (ui::ScrollArrows) show each control whole or
/// not at all: one that the row's ends or its arrows would cut is left out until a step of the arrows, the focus or
/// reveal() brings it in whole. The controls are the direct children of the area's content, which should be set.
/// The area carries the properties "wholeControls" and "keepsRevealed", by which a check of the look finds such rows.
class WholeControls : public QObject {
    Q_OBJECT

public:
    /// What a row keeps in view as it narrows: its last controls, as the area places them, or the control that
    /// reveal() showed last, as a row's chosen tab.
    enum class Keeps { Placement, Revealed };

    explicit WholeControls(QScrollArea* area, Keeps keeps = Keeps::Placement);

    /// The next control beyond that end comes in whole; a separator comes with the control beyond it.
    void step(int direction);

    /// Scrolls until the control stands whole, clear of the arrows.
    void reveal(const QWidget* control);

    /// Leaves out what the row's ends or arrows would now cut; for an area that resizes its content itself.
    void leaveOutCut();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::pair<int, int> clearSpan() const;
    QList<QWidget*> shownControls() const;

    QPointer<QWidget> m_content;
    QPointer<QWidget> m_viewport;
    QPointer<QScrollBar> m_bar; ///< Gone before this while the area is taken down.
    Keeps m_keeps;
    QPointer<const QWidget> m_revealed;
};

} // namespace quorvan::ui
