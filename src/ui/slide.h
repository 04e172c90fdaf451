#pragma once

class QStackedWidget;
class QWidget;

namespace quorvan::ui {

/// Makes the page the current one at once. A picture of the old page then slides off it, to the left when the new page
/// comes later in the stack; it takes no input, so nobody waits for it.
void slideTo(QStackedWidget* stack, QWidget* page);

} // namespace quorvan::ui
