#pragma once

class QWidget;

namespace quorvan::ui {

/// Lets every text box inside the container, also one added later, take text dragged from other programs. The text is
/// tidied; it replaces that of a line edit and is appended to that of a memo. Dropped files are left to the container.
void registraDropTexto(QWidget* container);

} // namespace quorvan::ui
