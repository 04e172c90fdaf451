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

} // namespace quorvan::test
