#pragma once

#include <QApplication>
#include <QString>

namespace quorvan::test {

/// The screen as the user sees it: its free area, dark, with the windows painted where they stand and the active one,
/// or the one named, in front. Saved as NAME.png among the screenshots.
void screenshotScreen(const QString& name, QWidget* front = QApplication::activeWindow());

/// The window stands within the screen's free area, and its close button is whole, on the screen and not scrolled away;
/// every visible bar of commands is whole and shows its last command. Fails the current test otherwise.
void verifyFits(const QString& name);

/// No two visible controls that the same layout places overlap, none stands beyond its parent, and no one-line caption
/// of a label or a button is cut, in the window and in all it holds. What lies in a scrolled viewport moves by design
/// and is left out, as are controls placed by hand over others (arrows, overlays). Fails the current test otherwise.
void verifyLaidOut(QWidget* window);

/// Tab from the focused control round the window: every visible control that takes the focus by Tab is reached, and
/// the round comes back to where it began. Fails the current test otherwise.
void verifyTabOrder(QWidget* window);

} // namespace quorvan::test
