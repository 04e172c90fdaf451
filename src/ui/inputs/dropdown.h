#pragma once

class QComboBox;
class QEvent;
class QString;

namespace quorvan::ui {

/// What the wheel does over a drop-down list.
enum class Wheel {
    Scrolls, ///< The form scrolls, so that scrolling over the list changes no choice.
    Chooses, ///< It steps through the list's items, as a plain combo box does.
};

/// A drop-down list whose width follows no item, which makes its list only as it first drops down.
QComboBox* dropDown(const QString& objectName, Wheel wheel = Wheel::Scrolls);

/// Has the box's list, each time it drops down, as wide as its widest item, however narrow the box: a box that shares
/// its row shows its items whole. A drop-down box still makes its list only then.
void showItemsWhole(QComboBox* box);

/// Has the box take typed text as well as a chosen item, completing it from the items, as an editable combo box
/// does. Made editable the usual way, a box makes its list at once; made so here, a drop-down box still makes it only
/// as it first drops down.
void takeTypedText(QComboBox* box);

/// Whether the event tells a drop-down box that is yet to be styled, and has made no list yet, of another style: as it
/// is first given a parent, and again at each move of its tree. The box would make its list for nothing to choose its
/// item delegate, which it chooses anyway as it makes the list; it is styled only as it is first shown or measured.
bool isEarlyStyleChange(const QComboBox* box, const QEvent* event);

/// Has the box pass over such changes until it is styled. Widgets laid out by these shorthands (ui::row, ui::column,
/// ui::captioned) get it as they join their layout.
void passEarlyStyleChanges(QComboBox* box);

} // namespace quorvan::ui
