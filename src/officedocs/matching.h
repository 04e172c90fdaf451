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
/// the end of the last one. Built once for the many texts of a document, which it reads once each, in a time that
/// grows with the text and the occurrences, whatever the number of replacements.
class MatchFinder {
public:
    explicit MatchFinder(const QList<Replacement>& replacements);

    QList<Match> operator()(QStringView text) const;

private:
    struct State {
        int failure = 0;
        int replacement = -1; ///< The first replacement whose text ends here.
        int length = 0;
        int output = -1; ///< The nearest state down the failures that ends a replacement's text.
        int firstChild = 0;
        int children = 0;
    };
    int move(int state, char16_t unit) const; ///< The state below by the unit, or -1.
    int step(int state, char16_t unit) const;

    QList<State> m_states;
    QList<char16_t> m_units; ///< The case-folded UTF-16 unit that leads into each state.
};

/// Letter case folded as the comparison of texts folds it, each character keeping its length in UTF-16.
QString caseFolded(QStringView text);

/// Keeps what replacements add to a document within MaxFilledText: the document's own text, then each occurrence's
/// growth. Throws TooLarge past it.
class Growth {
public:
    explicit Growth(qsizetype start = 0);
    void add(qsizetype characters);

private:
    qsizetype m_total;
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
