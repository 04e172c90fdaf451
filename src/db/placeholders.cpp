#include "db/placeholders.h"

#include <QRegularExpression>

namespace quorvan::db {

namespace {

constexpr QStringView columnPrefix = u"COLUMN_";

/// Matches each placeholder, with its name as capture "name"; whatever may hide an "@" is skipped whole: strings,
/// strings with backslash escapes (E'...'), dollar-quoted bodies under any tag ($$, $body$, $a_1$), quoted names and
/// comments. A "[" after a name, a bracket or a "?" opens a subscript, not a quoted name, and a "$" after a name or a
/// "?" opens no dollar-quoted body, also where a placeholder that was bound stood.
QRegularExpressionMatchIterator placeholdersIn(const QString& sql)
{
    static const QRegularExpression pattern(
        R"re((?: (?<![\w$]) [eE] ' (?: [^'\\]++ | \\. | '' )*+ '?
               | '[^']*+'? | "[^"]*+"? | --[^\n]*+
               | (?<comment> /\* (?: [^/*]++ | (?&comment) | (?!\*/). )*+ (?:\*/)? )
               | (?<![\w$?]) (?<tag> \$ (?: [\p{L}_] \w*+ )? \$ ) .*? \k<tag>
               | (?<![\w\])?]) \[ [^\]]*+ \]
               | @@\w*+
             ) (*SKIP)(*FAIL)
           | @ (?<name> [\p{L}_]\w*+ ))re",
        QRegularExpression::ExtendedPatternSyntaxOption | QRegularExpression::DotMatchesEverythingOption
            | QRegularExpression::UseUnicodePropertiesOption);
    return pattern.globalMatch(sql);
}

} // namespace

Placeholders& Placeholders::set(const QString& name, Value value)
{
    m_values.insert(name.toUpper(), std::move(value));
    return *this;
}

Placeholders& Placeholders::setColumns(ColumnSource source)
{
    m_columns = std::move(source);
    return *this;
}

std::optional<Value> Placeholders::valueOf(const QString& name) const
{
    if (const auto found = m_values.constFind(name.toUpper()); found != m_values.cend())
        return *found;
    if (name.startsWith(columnPrefix, Qt::CaseInsensitive))
        return m_columns ? m_columns(name.mid(columnPrefix.size())) : Value();
    return std::nullopt;
}

Statement Placeholders::bind(const QString& sql) const
{
    Statement statement{.supplied = true};
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : placeholdersIn(sql)) {
        if (const std::optional<Value> value = valueOf(match.captured("name"))) {
            statement.sql += sql.mid(copied, match.capturedStart() - copied) + u'?';
            statement.values.append(*value);
            copied = match.capturedEnd();
        }
    }
    statement.sql += sql.mid(copied);
    return statement;
}

QStringList Placeholders::namesIn(const QString& sql)
{
    QStringList names;
    for (const QRegularExpressionMatch& match : placeholdersIn(sql)) {
        if (const QString name = match.captured("name"); !names.contains(name, Qt::CaseInsensitive))
            names.append(name);
    }
    return names;
}

QStringList Placeholders::columnsIn(const QString& sql)
{
    QStringList columns;
    for (const QString& name : namesIn(sql)) {
        if (name.startsWith(columnPrefix, Qt::CaseInsensitive))
            columns.append(name.mid(columnPrefix.size()));
    }
    return columns;
}

} // namespace quorvan::db
