#pragma once

#include <QString>

namespace quorvan::test {

/// The text of a document (.docx, .doc, .odt...) as the office suite reads it, converted by the suite itself in a
/// profile of its own. Fails the test when the suite cannot read it.
QString documentText(const QString& path);

} // namespace quorvan::test
