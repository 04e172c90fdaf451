#pragma once

#include <QApplication>
#include <QString>

namespace quorvan::test {

/// The screen as the user sees it, once its slides have ended: its free area, dark, with the windows painted where they
/// stand and the active one, or the one named, in front. Saved as NAME.png among the screenshots.
void screenshotScreen(const QString& name, QWidget* front = QApplication::activeWindow());

/// Part of that control of a row that scrolls sideways, as a command of a bar or a tab of a case, shows, and the rest
/// is cut by the row's ends or hidden under its arrows.
bool showsInPart(const QWidget* control);

/// The window stands within the screen's free area, and its close button is whole, on the screen and not scrolled away;
/// every visible bar of commands is whole and shows its chosen mode, where its commands are modes of which one is
/// chosen, or else its last command; no command, tab or marker of a row that scrolls sideways shows only in part.
/// Fails the current test otherwise.
void verifyFits(const QString& name);

/// Among the visible controls that layouts place, no two side by side overlap and none stands beyond its parent,
/// except within what scrolls; the text of a label, a button or a box that cannot be edited shows whole, unless the
/// label elides it.
/// Fails the current test otherwise.
void verifyLaidOut(const QString& name);
void verifyLaidOut(QWidget* window);

/// Nothing asks for more room than it was given: neither the window's body nor a part of it scrolls sideways, but a
/// row of controls that shows each whole or not at all, every chip stands whole at the width that it asks for, a card's
/// labels show whole, and neither a card nor a pane of HTML breaks a line inside a word that a line can hold whole; a
/// card breaks a longer one after a dash or a slash of its own. Fails the current test otherwise.
void verifyNothingCut(QWidget* window);

/// The window's body scrolls only where no list or area inside it scrolls up and down too: two bars, one within the
/// other, leave the inner one little room. Fails the current test otherwise.
void verifyScrollsOnce(QWidget* window);

/// The files below a form's fields take at most half of its body, or follow the fields in their scroll. Fails the
/// current test otherwise.
void verifyFilesLeaveRoom(QWidget* window);

/// The accent's ring along each of the control's four edges, as the user sees it after Tab.
bool showsFocusRing(QWidget* control);

/// Tab and Shift+Tab, pressed as the user does from the control that has the focus, reach every visible and enabled
/// control of the window that takes the focus from the keyboard, and never leave the window; each control that a press
/// reaches shows the focus ring. Fails the current test otherwise.
void verifyKeyboardReach(const QString& name);
void verifyKeyboardReach(QWidget* window);

} // namespace quorvan::test
