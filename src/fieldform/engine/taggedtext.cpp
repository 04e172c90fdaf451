/*
 * Converts between a list of fields and one text of the form "<tag>value</tag>". taggedValue() and
 * writeTagged() lead to the text, readTagged() and valueFromTagged() back to typed values. Tags
 * are matched without regard to case, in both directions.
 */
#include "fieldform/engine/taggedtext.h"

#include "fieldform/engine/values.h"
#include "shared/formats.h"
#include "shared/text.h"

#include <QHash>
#include <QRegularExpression>

namespace quorvan::fieldform {

bool TaggedItem::is(const QString& name) const
{
    return tag.simplified().compare(name.simplified(), Qt::CaseInsensitive) == 0;
}

QList<TaggedItem> readTagged(const QString& text)
{
    constexpr auto options = QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption
                           | QRegularExpression::UseUnicodePropertiesOption;
    // The value ends at the first closing tag of the same name, so "<Cor>azul</cor>" gives "azul"
    // under "Cor". Values may span lines.
    static const QRegularExpression pair(R"(<([^<>/][^<>]*)>(.*?)</\1>)", options);
    static const QRegularExpression opening(R"(<([^<>/][^<>]*)>)");
    static const QRegularExpression closing(R"(</([^<>]*)>)");

    // Where each tag is closed last, by its name as TaggedItem::is() compares it.
    const auto nameOf = [](const QString& tag) { return tag.simplified().toCaseFolded(); };
    QHash<QString, qsizetype> lastClosed;
    // Matches come from left to right and insert() replaces, so the last position of each name
    // remains.
    for (const QRegularExpressionMatch& close : closing.globalMatch(text))
        lastClosed.insert(nameOf(close.captured(1)), close.capturedStart());

    QList<TaggedItem> items;
    // Between the items: a tag opened after its last closing tag holds nothing; one never closed is no item.
    const auto readGap = [&](qsizetype from, qsizetype to) {
        for (const QRegularExpressionMatch& open : opening.globalMatch(text.mid(from, to - from))) {
            const auto last = lastClosed.constFind(nameOf(open.captured(1)));
            // Positions are relative to the gap, hence the added start. In "</A><A>" the opening
            // tag follows the last closing one and gives an empty item; a lone "<A>" gives none.
            if (last != lastClosed.cend() && *last < from + open.capturedStart())
                items.append({open.captured(1), {}});
        }
    };
    qsizetype end = 0;
    for (const QRegularExpressionMatch& match : pair.globalMatch(text)) {
        readGap(end, match.capturedStart());
        items.append({match.captured(1), match.captured(2)});
        end = match.capturedEnd();
    }
    // The text after the last pair is a gap too, and without any pair it is the whole text.
    readGap(end, text.size());
    return items;
}

QString writeTagged(const QList<TaggedItem>& items)
{
    QString text;
    for (auto [tag, value] : items) {
        // Its own closing tag would end the value there, and what follows would pass for other fields.
        const QString closing = "</" + tag + '>';
        // A blank goes in after the "<": under "Cor", "a</Cor>b" becomes "a< /Cor>b". Moving past
        // the "<" lets the search go on to the next one. The loop changes a copy, not the caller's
        // item.
        for (qsizetype at = 0; (at = value.indexOf(closing, at, Qt::CaseInsensitive)) >= 0;)
            value.insert(++at, u' ');
        text += '<' + tag + '>' + value + closing;
    }
    return text;
}

QString taggedValue(const FieldValue& field, const QString& currency, TaggedAmount amounts)
{
    // Tested before null, so an empty check box goes through toBool() instead of giving no text.
    if (field.type == FieldType::CheckBox)
        return field.value.toBool() ? "Sim" : "Não";
    if (field.value.isNull())
        return {};
    // At least two decimals are kept. Where formatDecimal() gives "1.234,50", the grouping goes
    // first and leaves "1234,50" for a float; money then swaps the comma and becomes "1234.50".
    // Swapping first would lose the decimal mark.
    if (amounts == TaggedAmount::Plain && (field.type == FieldType::Money || field.type == FieldType::Float)
        && field.value.type() == db::Type::Decimal) {
        const Decimal amount = field.value.toDecimal().trimmed();
        const QString plain = formatDecimal(amount, std::max(2, amount.scale())).remove(u'.');
        return field.type == FieldType::Money ? QString(plain).replace(u',', u'.') : plain;
    }
    if (field.type == FieldType::Money && field.value.type() == db::Type::Decimal) {
        const Decimal amount = field.value.toDecimal().trimmed();
        const QString shown = formatDecimal(amount, std::max(2, amount.scale()));
        return currency.trimmed().isEmpty() ? shown : currency.trimmed() + u' ' + shown;
    }
    if (field.type == FieldType::Memo)
        return quebrasCrLf(field.text);
    // Percentages, combo boxes and lookups write their value, since the text they show is not what
    // is stored.
    const bool asShown = field.type != FieldType::Percent && field.type != FieldType::ComboBox && !isLookup(field.type);
    return asShown ? field.text : field.value.toString();
}

db::Value valueFromTagged(FieldType type, const QString& text)
{
    const QString value = limpaTexto(text);
    if (type == FieldType::CheckBox)
        return checkBoxValue(value, Truth::Sim);
    // Money is read with its own rule for the full stop, which may group thousands there; for the
    // other types it is the decimal mark.
    return typedValue(type, db::textOrNull(value),
                      type == FieldType::Money ? FullStop::ThousandsIfGrouped : FullStop::Decimal);
}

} // namespace quorvan::fieldform
