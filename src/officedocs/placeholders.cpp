#include "officedocs/placeholders.h"

#include "officedocs/workbook.h"

#include "shared/extenso.h"
#include "shared/formats.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace quorvan::officedocs {

namespace {

enum class Keyword { Memo1, Memo2, Money1, Money2, Money3, Data1, Data2, DataHora1, DataHora2 };

constexpr std::pair<const char*, Keyword> KeywordNames[] = {
    {"MEMO1", Keyword::Memo1},   {"MEMO2", Keyword::Memo2},         {"MONEY1", Keyword::Money1},
    {"MONEY2", Keyword::Money2}, {"MONEY3", Keyword::Money3},       {"DATA1", Keyword::Data1},
    {"DATA2", Keyword::Data2},   {"DATAHORA1", Keyword::DataHora1}, {"DATAHORA2", Keyword::DataHora2},
};

std::optional<Keyword> keywordNamed(QStringView name)
{
    for (const auto& [text, keyword] : KeywordNames) {
        if (name == QLatin1StringView(text))
            return keyword;
    }
    return std::nullopt;
}

bool isMoney(Keyword keyword)
{
    return keyword == Keyword::Money1 || keyword == Keyword::Money2 || keyword == Keyword::Money3;
}

bool isMoment(Keyword keyword)
{
    return keyword >= Keyword::Data1;
}

struct Family {
    const char* prefix;
    std::initializer_list<Keyword> accepts;
};

const Family Families[] = {
    {"@<PROMPT", {Keyword::Memo1, Keyword::Memo2}},
    {"@<VLR", {Keyword::Money1, Keyword::Money2, Keyword::Money3}},
    {"@<CALENDARIO", {Keyword::Data1, Keyword::Data2, Keyword::DataHora1, Keyword::DataHora2}},
    {"@<COMBO", {Keyword::Memo1, Keyword::Memo2}},
};

constexpr int LastGroup = 10;

/// The keyword part as it is compared: trimmed, runs of blanks one blank, line breaks blanks.
QString normalised(const QString& part)
{
    QString text = part;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ').replace(u'\r', u' ');
    return text.simplified();
}

/// Placeholders are a few dozen characters long; a message shows no more of what follows a broken one.
QString excerpt(QStringView text)
{
    constexpr qsizetype Shown = 60;
    const QString shown = normalised(text.left(Shown).toString());
    return text.size() > Shown ? shown + QStringLiteral("...") : shown;
}

struct Refusal {
    QList<Notice> notices;
};

Refusal brokenModel(const QString& stretch)
{
    return {{{QStringLiteral("Repositorio"),
              QStringLiteral("O quorvan encontrou um erro no arquivo word!\nNão possivel alterar o trecho ") + stretch
                  + QStringLiteral("\nVerifique e tente novamente!")},
             {QStringLiteral("Aviso"), QStringLiteral("Erro ao criar o repositorio, tente novamente!")}}};
}

Refusal unreadable()
{
    return {{{QStringLiteral("Aviso"), QStringLiteral("Erro ao criar o repositorio, tente novamente!")}}};
}

const char* const Months[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                              "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};

QString longDate(QDate date)
{
    return date.toString(QStringLiteral("dd")) + QStringLiteral(" de ") + QString::fromUtf8(Months[date.month() - 1])
         + QStringLiteral(" de ") + date.toString(QStringLiteral("yyyy"));
}

QString formatAmount(Keyword keyword, db::Decimal amount)
{
    const db::Decimal cents = amount.rounded(2);
    switch (keyword) {
    case Keyword::Money1:
        return formatMoney(cents);
    case Keyword::Money2:
        return formatMoney(cents) + u'(' + extenso(cents) + u')';
    default:
        return extenso(cents);
    }
}

QString formatMoment(Keyword keyword, const QDateTime& moment)
{
    const QDate date = moment.date();
    switch (keyword) {
    case Keyword::Data1:
        return date.toString(QStringLiteral("dd/MM/yyyy"));
    case Keyword::Data2:
        return longDate(date);
    case Keyword::DataHora1:
        return moment.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    default:
        return longDate(date) + QStringLiteral(", às ") + moment.toString(QStringLiteral("HH:mm")) + u'h';
    }
}

QString formatText(Keyword keyword, const QString& text)
{
    return keyword == Keyword::Memo2 ? text.toUpper() : text;
}

/// A text column that holds an amount: in the users' form where it has a decimal comma, else in the server's.
std::optional<db::Decimal> amountOfText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.contains(u','))
        return parseDecimal(trimmed);
    return db::Decimal::fromString(trimmed);
}

std::optional<QDateTime> momentOfText(const QString& text)
{
    const QString trimmed = text.trimmed();
    for (const QString& format : {QStringLiteral("dd/MM/yyyy HH:mm:ss"), QStringLiteral("dd/MM/yyyy HH:mm")}) {
        const QDateTime moment = QDateTime::fromString(trimmed, format);
        if (moment.isValid())
            return moment;
    }
    if (const std::optional<QDate> date = parseDate(trimmed))
        return QDateTime(*date, QTime(0, 0));
    const QDateTime server = QDateTime::fromString(trimmed, Qt::ISODate);
    return server.isValid() ? std::optional(server) : std::nullopt;
}

/// A data column's value as the keyword writes it; nothing when it cannot be read so.
std::optional<QString> formatData(Keyword keyword, const db::Value& value)
{
    if (value.isNull())
        return QString();
    if (isMoney(keyword)) {
        std::optional<db::Decimal> amount;
        if (value.type() == db::Type::Integer || value.type() == db::Type::Decimal)
            amount = value.toDecimal();
        else if (value.type() == db::Type::Text)
            amount = amountOfText(value.toString());
        return amount ? std::optional(formatAmount(keyword, *amount)) : std::nullopt;
    }
    if (isMoment(keyword)) {
        std::optional<QDateTime> moment;
        if (value.type() == db::Type::Date || value.type() == db::Type::DateTime)
            moment = QDateTime(value.toDate(), value.toTime().isValid() ? value.toTime() : QTime(0, 0));
        else if (value.type() == db::Type::Text)
            moment = momentOfText(value.toString());
        return moment ? std::optional(formatMoment(keyword, *moment)) : std::nullopt;
    }
    return formatText(keyword, value.type() == db::Type::Text ? value.toString() : displayText(value));
}

/// An answer of the prompt form as the keyword writes it; nothing when it cannot be read so. An empty answer writes
/// nothing.
std::optional<QString> formatAnswer(Keyword keyword, PromptKind kind, const QString& answer)
{
    if (answer.trimmed().isEmpty())
        return QString();
    if (isMoney(keyword)) {
        const std::optional<db::Decimal> amount = parseDecimal(answer);
        return amount ? std::optional(formatAmount(keyword, *amount)) : std::nullopt;
    }
    if (isMoment(keyword)) {
        std::optional<QDateTime> moment;
        if (kind == PromptKind::Date) {
            if (const std::optional<QDate> date = parseDate(answer.trimmed()))
                moment = QDateTime(*date, QTime(0, 0));
        } else {
            moment = momentOfText(answer);
        }
        return moment ? std::optional(formatMoment(keyword, *moment)) : std::nullopt;
    }
    return formatText(keyword, answer);
}

struct Slot {
    QString placeholder;
    Keyword keyword;
};

struct Group {
    Prompt prompt;
    QList<Slot> uses;
};

/// Whether no copy of the placeholder, letter case ignored, has been seen; it has now.
bool isNew(QSet<QString>& seen, const QString& placeholder)
{
    const qsizetype before = seen.size();
    seen.insert(placeholder.toCaseFolded());
    return seen.size() > before;
}

/// The family and group number of a prompt placeholder's opening ("@<PROMPT3|") at the place, and the place of its
/// caption; nothing where no opening stands there.
struct Opening {
    const Family* family = nullptr;
    int number = 0;
    qsizetype captionStart = 0;
};

std::optional<Opening> openingAt(QStringView text, qsizetype at)
{
    for (const Family& family : Families) {
        const QLatin1StringView prefix(family.prefix);
        if (!text.mid(at).startsWith(prefix))
            continue;
        qsizetype digits = at + prefix.size();
        qsizetype end = digits;
        while (end < text.size() && end - digits < 3 && text[end] >= u'0' && text[end] <= u'9')
            ++end;
        const QStringView number = text.mid(digits, end - digits);
        // The number as it is written: no leading zero.
        if (number.isEmpty() || end >= text.size() || text[end] != u'|' || (number.size() > 1 && number[0] == u'0'))
            continue;
        const int value = number.toInt();
        if (value > LastGroup)
            continue;
        return Opening{&family, value, end + 1};
    }
    return std::nullopt;
}

/// Collects the prompt groups of the text, in the order of the families and then of the group numbers, each group's
/// placeholders in the order found. The text is read once: a placeholder is read from its opening to its end, and the
/// text that follows it is read next; a copy of one already read (letter case ignored) adds nothing.
std::variant<QList<Group>, Refusal> collectGroups(const QString& text)
{
    QMap<std::pair<int, int>, Group> byFamily; // By (family's place, number).
    QSet<QString> seen;
    for (qsizetype at = text.indexOf(QStringLiteral("@<")); at >= 0; at = text.indexOf(QStringLiteral("@<"), at)) {
        const std::optional<Opening> opening = openingAt(text, at);
        if (!opening) {
            ++at;
            continue;
        }
        const Family& family = *opening->family;
        const QString prefix = QString::fromLatin1(family.prefix);
        const qsizetype captionStart = opening->captionStart;
        const qsizetype captionEnd = text.indexOf(QStringLiteral("><"), captionStart);
        // A placeholder's end before its caption's: the keyword is missing, and the caption would run on over the text
        // that follows.
        const qsizetype earlierEnd = text.indexOf(QStringLiteral(">@"), captionStart);
        if (captionEnd < 0 || (earlierEnd >= 0 && earlierEnd < captionEnd))
            return brokenModel(excerpt(QStringView(text).mid(at)));
        const qsizetype partEnd = text.indexOf(QStringLiteral(">@"), captionEnd + 1);
        if (partEnd < 0)
            return brokenModel(excerpt(QStringView(text).mid(at)));
        const QString placeholder = text.mid(at, partEnd + 2 - at);
        const qsizetype start = at;
        at = partEnd + 2;
        if (!isNew(seen, placeholder))
            continue;

        const QString part = normalised(text.mid(captionEnd + 1, partEnd + 1 - captionEnd - 1));
        const std::optional<Keyword> keyword = part.startsWith(u'<') && part.endsWith(u'>')
                                                 ? keywordNamed(QStringView(part).mid(1).chopped(1))
                                                 : std::nullopt;
        if (!keyword || std::find(family.accepts.begin(), family.accepts.end(), *keyword) == family.accepts.end())
            return brokenModel(excerpt(part + u'@'));

        QString caption = text.mid(captionStart, captionEnd - captionStart).remove(u'>');
        QStringList choices;
        if (prefix == u"@<COMBO") {
            QStringList pieces;
            for (const QString& piece : caption.split(u'|')) {
                const QString kept = QStringView(piece).trimmed().isEmpty() ? QString() : piece.trimmed();
                if (!kept.isEmpty())
                    pieces.append(kept);
            }
            if (pieces.size() < 2)
                return brokenModel(excerpt(QStringView(text).mid(start, placeholder.size())));
            caption = pieces.takeFirst();
            choices = pieces;
        }

        const std::pair<int, int> key{int(opening->family - Families), opening->number};
        const bool first = !byFamily.contains(key);
        Group& group = byFamily[key];
        if (first) {
            group.prompt.family = prefix;
            group.prompt.group = opening->number;
        }
        // A list's label and choices are those of its first placeholder; a question's caption, its last.
        if (prefix != u"@<COMBO" || first)
            group.prompt.caption = caption;
        if (prefix == u"@<COMBO" && first)
            group.prompt.choices = choices;
        group.prompt.kind = prefix == u"@<PROMPT"      ? PromptKind::Text
                          : prefix == u"@<VLR"         ? PromptKind::Amount
                          : prefix == u"@<COMBO"       ? PromptKind::Choice
                          : *keyword <= Keyword::Data2 ? PromptKind::Date
                                                       : PromptKind::DateTime;
        group.prompt.placeholders.append(placeholder);
        group.uses.append({placeholder, *keyword});
    }
    return QList<Group>(byFamily.begin(), byFamily.end());
}

/// The data placeholders of the text with their values, and the text without them, in which the prompts are sought.
/// The text is read once: at each "<" the longest marker that ends there begins a placeholder, which is read to its
/// end, and the text that follows it is read next; a copy of one already read (letter case ignored) adds nothing.
std::variant<std::pair<QList<Replacement>, QString>, Refusal>
dataReplacements(const QString& text, const QStringList& variables, const QList<db::Value>& data, MissingColumn missing)
{
    // Of two markers, the longer: "SOBRENOME" rather than the "NOME" that ends it. Of two alike, the first.
    // Looked up by views of the text, so that trying a length at each "<" makes no copy of it.
    const auto view = [](QStringView text) { return std::u16string_view(text.utf16(), size_t(text.size())); };
    std::unordered_map<std::u16string_view, int> byMarker;
    QList<qsizetype> lengths;
    for (int index = 0; index < variables.size(); ++index) {
        if (variables[index].isEmpty() || !byMarker.try_emplace(view(variables[index]), index).second)
            continue;
        if (!lengths.contains(variables[index].size()))
            lengths.append(variables[index].size());
    }
    std::ranges::sort(lengths, std::greater<>());

    QList<Replacement> replacements;
    QSet<QString> seen;
    QString rest;
    qsizetype kept = 0; // What the rest has taken of the text.
    qsizetype free = 0; // Where a marker may begin.
    for (qsizetype entry = text.indexOf(u'<'); entry >= 0; entry = text.indexOf(u'<', std::max(entry + 1, free))) {
        int index = -1;
        qsizetype at = 0;
        for (const qsizetype length : lengths) {
            if (entry - length < free)
                continue;
            if (const auto found = byMarker.find(view(QStringView(text).mid(entry - length, length)));
                found != byMarker.end()) {
                index = found->second;
                at = entry - length;
                break;
            }
        }
        if (index < 0)
            continue;
        if (index >= data.size()) {
            if (missing == MissingColumn::Refuse)
                return unreadable();
            free = entry + 1;
            continue;
        }
        const qsizetype partStart = entry + 1;
        const qsizetype partEnd = text.indexOf(QStringLiteral(">@"), partStart);
        if (partEnd < 0)
            return brokenModel(excerpt(QStringView(text).mid(partStart)));
        const QString part = normalised(text.mid(partStart, partEnd + 1 - partStart));
        const std::optional<Keyword> keyword =
            part.endsWith(u'>') ? keywordNamed(QStringView(part).chopped(1)) : std::nullopt;
        if (!keyword)
            return brokenModel(excerpt(part + u'@'));
        const QString placeholder = text.mid(at, partEnd + 2 - at);
        if (isNew(seen, placeholder)) {
            const std::optional<QString> value = formatData(*keyword, data[index]);
            if (!value)
                return unreadable();
            replacements.append({placeholder, *value});
        }
        rest += QStringView(text).mid(kept, at - kept);
        kept = partEnd + 2;
        free = kept;
    }
    rest += QStringView(text).mid(kept);
    return std::pair(replacements, rest);
}

} // namespace

QString Prompt::key() const
{
    return family + QString::number(group) + u'|' + caption;
}

QByteArray Answers::toJson() const
{
    QJsonObject answers;
    for (auto it = byPrompt.begin(); it != byPrompt.end(); ++it)
        answers.insert(it.key(), it.value());
    return QJsonDocument(QJsonObject{{QStringLiteral("answers"), answers}}).toJson(QJsonDocument::Compact);
}

std::optional<Answers> Answers::fromJson(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()
        || !document.object().value(QStringLiteral("answers")).isObject())
        return std::nullopt;
    Answers answers;
    const QJsonObject stored = document.object().value(QStringLiteral("answers")).toObject();
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        if (!it.value().isString())
            return std::nullopt;
        answers.byPrompt.insert(it.key(), it.value().toString());
    }
    return answers;
}

std::optional<QList<Prompt>> collectPrompts(const QString& text)
{
    const auto collected = collectGroups(text);
    if (std::holds_alternative<Refusal>(collected))
        return std::nullopt;
    QList<Prompt> prompts;
    for (const Group& group : std::get<QList<Group>>(collected))
        prompts.append(group.prompt);
    return prompts;
}

FillResult fillPlaceholders(PlainTextDocument& document, const QStringList& variables, const QList<db::Value>& data,
                            const Answers& known, const AskPrompts& ask, MissingColumn missing)
{
    const auto refused = [](const Refusal& refusal) {
        return FillResult{.outcome = FillResult::Outcome::Refused, .notices = refusal.notices};
    };
    const auto tooLarge = [&](const TooLarge& error) {
        return refused({{{QStringLiteral("Aviso"), QString::fromStdString(error.what())}}});
    };

    QString text;
    try {
        text = document.plainText();
    } catch (const Stopped&) {
        return {.outcome = FillResult::Outcome::Cancelled};
    } catch (const TooLarge& error) {
        return tooLarge(error);
    }
    const auto fromData = dataReplacements(text, variables, data, missing);
    if (const Refusal* refusal = std::get_if<Refusal>(&fromData))
        return refused(*refusal);
    QList<Replacement> replacements = std::get<0>(fromData).first;

    const auto collected = collectGroups(std::get<0>(fromData).second);
    if (const Refusal* refusal = std::get_if<Refusal>(&collected))
        return refused(*refusal);
    const QList<Group>& groups = std::get<QList<Group>>(collected);

    Answers answers = known;
    QList<Prompt> unanswered;
    for (const Group& group : groups) {
        if (!answers.byPrompt.contains(group.prompt.key()))
            unanswered.append(group.prompt);
    }
    // Writes the replacements, and tells the first one that the document refuses.
    const auto replace = [&](const QList<Replacement>& all) -> std::optional<FillResult> {
        if (all.isEmpty())
            return std::nullopt;
        QList<int> counts;
        try {
            counts = document.replaceEach(all);
        } catch (const Stopped&) {
            return FillResult{.outcome = FillResult::Outcome::Cancelled};
        } catch (const TooLarge& error) {
            return tooLarge(error);
        } catch (const CellTooLong& error) {
            return refused({{{QStringLiteral("Aviso"), error.message()}}});
        } catch (const OfficeError&) {
            return refused(unreadable());
        }
        // A placeholder that the text shows but the document cannot change as one piece, such as one that runs over
        // two paragraphs, would be left in the document.
        for (int i = 0; i < all.size(); ++i) {
            if (counts.value(i) == 0)
                return refused(brokenModel(excerpt(all[i].what)));
        }
        return std::nullopt;
    };

    if (!unanswered.isEmpty()) {
        const std::optional<QStringList> given = ask(unanswered);
        if (!given) {
            // Left at the prompt form: the copy keeps the record's data, and its prompts as they stood.
            if (std::optional<FillResult> failed = replace(replacements))
                return *failed;
            return {.outcome = FillResult::Outcome::Cancelled, .dataFilled = true};
        }
        if (given->size() != unanswered.size())
            return refused(unreadable());
        for (int i = 0; i < unanswered.size(); ++i)
            answers.byPrompt.insert(unanswered[i].key(), given->at(i));
    }

    for (const Group& group : groups) {
        const QString& answer = answers.byPrompt.value(group.prompt.key());
        for (const Slot& slot : group.uses) {
            const std::optional<QString> value = formatAnswer(slot.keyword, group.prompt.kind, answer);
            if (!value)
                return refused({{{QStringLiteral("Aviso"), group.prompt.caption + QStringLiteral(" invalida.")}}});
            replacements.append({slot.placeholder, *value});
        }
    }

    // A model without placeholders is not read again.
    if (std::optional<FillResult> failed = replace(replacements))
        return *failed;
    return {.outcome = FillResult::Outcome::Filled, .answers = answers};
}

} // namespace quorvan::officedocs
