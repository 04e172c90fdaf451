#include "officedocs/document.h"

#include "officedocs/matching.h"

#include <algorithm>

namespace quorvan::officedocs {

namespace detail {

MatchFinder::MatchFinder(const QList<Replacement>& replacements)
    : m_replacements(replacements)
{
    for (int index = 0; index < replacements.size(); ++index) {
        const QString& what = replacements[index].what;
        if (what.isEmpty())
            continue;
        if (what.front().isSurrogate())
            m_anywhere.append(index);
        else
            m_byFirst[what.front().toCaseFolded().unicode()].append(index);
    }
}

QList<Match> MatchFinder::operator()(QStringView text) const
{
    QList<Match> found;
    QList<qsizetype> next(m_replacements.size(), 0);
    const auto tryAt = [&](qsizetype at, int index) {
        const QString& what = m_replacements[index].what;
        if (at >= next[index] && text.size() - at >= what.size()
            && text.mid(at, what.size()).compare(what, Qt::CaseInsensitive) == 0) {
            found.append({at, what.size(), index});
            next[index] = at + what.size();
        }
    };
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (const auto same = m_byFirst.constFind(text[at].toCaseFolded().unicode()); same != m_byFirst.cend()) {
            for (const int index : *same)
                tryAt(at, index);
        }
        for (const int index : m_anywhere)
            tryAt(at, index);
    }
    // Already by place; of two at one place the longer, and of two as long the first replacement.
    std::ranges::stable_sort(found, [](const Match& a, const Match& b) {
        return a.position != b.position ? a.position < b.position : a.length > b.length;
    });

    QList<Match> kept;
    qsizetype free = 0;
    for (const Match& match : found) {
        if (match.position >= free) {
            kept.append(match);
            free = match.position + match.length;
        }
    }
    return kept;
}

QList<Match> findMatches(QStringView text, const QList<Replacement>& replacements)
{
    return MatchFinder(replacements)(text);
}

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
    m_text = detail::applyMatches(m_text, detail::findMatches(m_text, replacements), replacements, counts);
    return counts;
}

} // namespace quorvan::officedocs
