/*
 * Finds many texts in a single pass, letter case ignored, and puts others in their place within a
 * size limit. MatchFinder builds an Aho-Corasick automaton from the replacements and runs it over
 * a text; its matches come out in order and apart, as applyMatches needs them.
 * TextDocument::replaceEach finds, adds up the growth and only then applies, so an error leaves
 * its text as it was. Both sides are compared through caseFolded, which keeps lengths, so
 * positions in the folded text hold in the original.
 */
#include "officedocs/document.h"

#include "officedocs/matching.h"

#include <algorithm>
#include <string_view>

namespace quorvan::officedocs {

namespace detail {

QString caseFolded(QStringView text)
{
    QString folded(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(text[i], text[i + 1]);
            const char32_t fold = QChar::toCaseFolded(code);
            // A fold that needs only one unit would leave half of the pair unfilled and shift what
            // follows, so such a pair is kept as it is.
            const bool samePlane = QChar::requiresSurrogates(fold);
            folded[i] = samePlane ? QChar::highSurrogate(fold) : text[i];
            folded[i + 1] = samePlane ? QChar::lowSurrogate(fold) : text[i + 1];
            ++i;
        } else {
            folded[i] = text[i].isSurrogate() ? text[i] : text[i].toCaseFolded();
        }
    }
    return folded;
}

namespace {

// The view borrows the string's buffer and must not outlive it. Comparing views orders texts by
// their raw units, the order that the binary search in move() depends on.
std::u16string_view unitsOf(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())};
}

} // namespace

MatchFinder::MatchFinder(const QList<Replacement>& replacements)
{
    // A trie of the texts, with the failure links of a search for many texts at once. It is laid out breadth first,
    // the states below one state side by side in the order of their units, from the texts sorted: each state stands
    // for the texts of one range that share its path.
    QList<QString> texts;
    QList<int> order;
    // An empty text stays in the list, so that its indices remain those of the replacements, but
    // is left out of the order and so never gets a state.
    for (int index = 0; index < replacements.size(); ++index) {
        texts.append(caseFolded(replacements[index].what));
        if (!texts.back().isEmpty())
            order.append(index);
    }
    const QList<QString>& folded = texts;
    // The sort is stable, so equal texts keep the order in which they were given.
    std::ranges::stable_sort(order, [&](int a, int b) { return unitsOf(folded[a]) < unitsOf(folded[b]); });

    struct Pending {
        qsizetype from, to; ///< Of `order`.
        int depth;
    };
    // These two lists run parallel to m_states and m_units: one index means the same state in all
    // four. State 0 is the root, and its unit is only a filler that is never compared.
    QList<Pending> pending{{0, order.size(), 0}};
    QList<int> parents{0};
    m_states.append(State{});
    m_units.append(0);
    // The loop walks a list that it extends, until no state adds another. With "he" and "she", the
    // root gets h = 1 and s = 2, then come "he" = 3, "sh" = 4 and "she" = 5.
    for (int state = 0; state < m_states.size(); ++state) {
        // Copied rather than referenced, since the appends below may move the list.
        auto [from, to, depth] = pending[state];
        // The texts that end here come first; of two alike, the first replacement.
        if (from < to && folded[order[from]].size() == depth)
            m_states[state].replacement = order[from];
        while (from < to && folded[order[from]].size() == depth)
            ++from;
        m_states[state].firstChild = int(m_states.size());
        while (from < to) {
            const char16_t unit = folded[order[from]][depth].unicode();
            qsizetype end = from;
            while (end < to && folded[order[end]][depth].unicode() == unit)
                ++end;
            m_states.append(State{.length = depth + 1});
            m_units.append(unit);
            pending.append({from, end, depth + 1});
            parents.append(state);
            from = end;
        }
        m_states[state].children = int(m_states.size()) - m_states[state].firstChild;
    }

    // Breadth first, so that each state's failure is known before those of the states below it.
    for (int state = 1; state < m_states.size(); ++state) {
        const int parent = parents[state];
        // A state right below the root must fail to the root. Stepping from the root by its own
        // unit would find the state itself, and step() would then circle for ever.
        const int failure = parent == 0 ? 0 : step(m_states[parent].failure, m_units[state]);
        m_states[state].failure = failure;
        // This links only the states that end a text, so a search skips the others. In the example
        // above "she" fails to "he", which ends a text and becomes its output.
        m_states[state].output = m_states[failure].replacement >= 0 ? failure : m_states[failure].output;
    }
}

int MatchFinder::move(int state, char16_t unit) const
{
    const State& here = m_states[state];
    const auto first = m_units.cbegin() + here.firstChild;
    const auto last = first + here.children;
    // The units of one state's children lie side by side in rising order, so a binary search finds
    // the child, and its place in m_units is the state's number.
    const auto found = std::lower_bound(first, last, unit);
    return found != last && *found == unit ? int(found - m_units.cbegin()) : -1;
}

int MatchFinder::step(int state, char16_t unit) const
{
    for (;;) {
        if (const int next = move(state, unit); next >= 0)
            return next;
        if (state == 0)
            return 0;
        // Each failure leads to a shorter ending of what was read, so the walk reaches the root,
        // where a unit that leads nowhere is dropped.
        state = m_states[state].failure;
    }
}

QList<Match> MatchFinder::operator()(QStringView text) const
{
    QList<Match> found;
    QHash<int, qsizetype> next; // Where each replacement found may be found again: only those found are kept.
    const QString folded = caseFolded(text);
    int state = 0;
    for (qsizetype at = 0; at < folded.size(); ++at) {
        state = step(state, folded[at].unicode());
        // A text may end here together with shorter ones inside it; the outputs lead through them
        // until -1 ends the chain.
        for (int ending = m_states[state].replacement >= 0 ? state : m_states[state].output; ending > 0;
             ending = m_states[ending].output) {
            const int index = m_states[ending].replacement;
            const qsizetype start = at + 1 - m_states[ending].length;
            // Keeps the occurrences of one replacement apart: "aa" in "aaaa" is found at 0 and 2,
            // while the one at 1 starts before 2 and is skipped.
            if (start >= next.value(index, 0)) {
                found.append({start, m_states[ending].length, index});
                next.insert(index, at + 1);
            }
        }
    }
    // Most texts hold none, and an empty list would allocate when it is sorted or walked.
    if (found.isEmpty())
        return found;
    // Of two at one place the longer.
    std::ranges::stable_sort(found, [](const Match& a, const Match& b) {
        return a.position != b.position ? a.position < b.position : a.length > b.length;
    });

    QList<Match> kept;
    qsizetype free = 0;
    for (const Match& match : std::as_const(found)) {
        // A match that starts inside the last one kept is dropped. In "she", the match "she" at 0
        // sets free to 3, and "he" at 1 falls away.
        if (match.position >= free) {
            kept.append(match);
            free = match.position + match.length;
        }
    }
    return kept;
}

Growth::Growth(qsizetype start)
    : m_total(start)
{
    // Adding nothing runs the check on the starting size, so a text already past the limit is
    // refused at once.
    add(0);
}

void Growth::add(qsizetype characters)
{
    // The number is negative where a replacement is shorter than its match. The limit is tested
    // after each step, not only on the final sum.
    m_total += characters;
    if (m_total > MaxFilledText)
        throw TooLarge(QString("O modelo preenchido teria mais de %1 milhões de caracteres, o limite de um documento.")
                           .arg(MaxFilledText >> 20)
                           .toStdString());
}

QList<Match> findMatches(QStringView text, const QList<Replacement>& replacements)
{
    return MatchFinder(replacements)(text);
}

// The matches must be in order and apart, with positions in this very text, and counts must
// already hold an entry for each replacement.
QString applyMatches(QStringView text, const QList<Match>& matches, const QList<Replacement>& replacements,
                     QList<int>& counts)
{
    QString result;
    qsizetype from = 0;
    for (const Match& match : matches) {
        result += text.mid(from, match.position - from);
        result += replacements[match.replacement].with;
        ++counts[match.replacement];
        from = match.position + match.length;
    }
    result += text.mid(from);
    return result;
}

QString xmlSafe(QStringView text)
{
    QString safe;
    safe.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Valid pairs are copied whole here, so a surrogate that reaches the test below stands
        // alone and is dropped.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            safe += c;
            safe += text[++i];
            continue;
        }
        const char16_t u = c.unicode();
        const bool allowed = u == u'\t' || u == u'\n' || u == u'\r' || (u >= 0x20 && !c.isSurrogate() && u < 0xFFFE);
        if (allowed)
            safe += c;
    }
    return safe;
}

} // namespace detail

QList<int> TextDocument::replaceEach(const QList<Replacement>& replacements)
{
    QList<int> counts(replacements.size(), 0);
    const QList<detail::Match> matches = detail::findMatches(m_text, replacements);
    detail::Growth growth(m_text.size());
    for (const detail::Match& match : matches)
        growth.add(replacements[match.replacement].with.size() - match.length);
    // The last chance to stop, while m_text is still unchanged.
    throwIfStopped();
    m_text = detail::applyMatches(m_text, matches, replacements, counts);
    return counts;
}

} // namespace quorvan::officedocs
