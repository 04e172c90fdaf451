#pragma once

class QTextDocument;

namespace quorvan::ui {

/// Before it breaks a word that is wider than its line, Qt looks for a blank up to the end of the word, again for
/// each line: a megabyte without one takes minutes to lay out. While the document holds such a run its lines break
/// anywhere, which is what word wrapping does to that run anyway; other texts keep their words whole.
void wrapUnbrokenRunsAnywhere(QTextDocument* document);

} // namespace quorvan::ui
