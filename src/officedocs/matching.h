#pragma once

#include "officedocs/document.h"

#include <QHash>

// What the documents share of replacing: where the texts to replace lie. Not for use outside this library.
namespace quorvan::officedocs::detail {

struct Match {
    qsizetype position = 0;
    qsizetype length = 0;
    int replacement = 0; ///< Its index among the replacements.
};

/// The occurrences to replace in a text, letter case ignored, in order and never overlapping: the leftmost first and,
/// of two at one place, the longer. Empty texts are never found. Each replacement's own occurrences are sought from
/// the end of the last one. Built once for the many texts of a document, which it reads once each.
class MatchFinder {
public:
    explicit MatchFinder(const QList<Replacement>& replacements);

    QList<Match> operator()(QStringView text) const;

private:
    const QList<Replacement>& m_replacements;
    QHash<char16_t, QList<int>> m_byFirst; ///< By the case-folded first character.
    QList<int> m_anywhere;                 ///< Those that begin with half of a UTF-16 pair: tried at every place.
};

/// The same for one text.
QList<Match> findMatches(QStringView text, const QList<Replacement>& replacements);

/// The text with the matches replaced; counts each replacement's matches into `counts`.
QString applyMatches(QStringView text, const QList<Match>& matches, const QList<Replacement>& replacements,
                     QList<int>& counts);

/// Without the characters that XML 1.0 cannot carry: NUL, the other control characters but tab and line breaks,
/// lone halves of UTF-16 pairs, U+FFFE and U+FFFF.
QString xmlSafe(QStringView text);

} // namespace quorvan::officedocs::detail
