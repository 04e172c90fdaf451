#pragma once

class QStackedWidget;
class QWidget;

namespace quorvan::ui {

/// Makes the page the current one at once. Only the last stretch of the old page is seen sliding off, to the left when
/// the new page comes later in the stack: that tells the direction, and the new page can be read from its first paint.
void slideTo(QStackedWidget* stack, QWidget* page);

} // namespace quorvan::ui
