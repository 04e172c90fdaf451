#pragma once

namespace quorvan::ui {

/// After Tab, Shift+Tab or a shortcut has moved the focus, the control that has it shows a ring of the accent colour
/// along its edge, in every window and on every kind of control, whatever the style sheet gives its border. A click
/// puts the ring away, since the pointer shows where the user is; focus that a window moves itself keeps what the
/// last move of the user showed. Made once, by applyTheme().
void showFocusRingAfterKeys();

} // namespace quorvan::ui
