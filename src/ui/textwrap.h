#pragma once

class QTextDocument;

namespace quorvan::ui {

/// Before it breaks a word that is wider than its line, Qt looks for a blank up to the end of the word, again for
/// each line: a megabyte without one takes minutes to lay out. While the document holds such a run its lines break
/// anywhere, which is what word wrapping does to that run anyway; other texts keep their words whole.
void wrapUnbrokenRunsAnywhere(QTextDocument* document);

/// Breaks lines only at blanks where the text then fits its width, and inside the words only where it does not.
/// Qt's own mode breaks inside words as soon as a table's column could be narrower so ("Responsá|vel" beside a wide
/// value). Where the widths that a table's markup gives its columns, such as labels 180 pixels wide, leave its words
/// too little room, the columns take the room that their words need instead; a word wider than the whole line would
/// scroll the view sideways if kept whole. Asked again whenever the text or its width has changed; a document of
/// unbroken runs keeps breaking anywhere.
void fitWords(QTextDocument* document);

} // namespace quorvan::ui
