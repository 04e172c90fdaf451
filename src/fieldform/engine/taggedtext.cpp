#include "fieldform/engine/taggedtext.h"

#include "fieldform/engine/values.h"
#include "shared/formats.h"

#include <QRegularExpression>

namespace quorvan::fieldform {

bool TaggedItem::is(const QString& name) const
{
    return tag.simplified().compare(name.simplified(), Qt::CaseInsensitive) == 0;
}

QList<TaggedItem> readTagged(const QString& text)
{
    static const QRegularExpression pair(R"(<([^<>/][^<>]*)>(.*?)</\1>)",
                                         QRegularExpression::CaseInsensitiveOption
                                             | QRegularExpression::DotMatchesEverythingOption
                                             | QRegularExpression::UseUnicodePropertiesOption);
    QList<TaggedItem> items;
    for (const QRegularExpressionMatch& match : pair.globalMatch(text))
        items.append({match.captured(1), match.captured(2)});
    return items;
}

QString writeTagged(const QList<TaggedItem>& items)
{
    QString text;
    for (auto [tag, value] : items) {
        // Its own closing tag would end the value there, and what follows would pass for other fields.
        const QString closing = "</" + tag + '>';
        for (qsizetype at = 0; (at = value.indexOf(closing, at, Qt::CaseInsensitive)) >= 0;)
            value.insert(++at, u' ');
        text += '<' + tag + '>' + value + closing;
    }
    return text;
}

QString taggedValue(const FieldValue& field)
{
    if (field.type == FieldType::CheckBox)
        return field.value.toBool() ? "Sim" : "Não";
    if (field.value.isNull())
        return {};
    if (field.type == FieldType::Money && field.value.type() == db::Type::Decimal) {
        const Decimal amount = field.value.toDecimal().trimmed();
        return formatDecimal(amount, std::max(2, amount.scale()));
    }
    const bool asShown = field.type != FieldType::Percent && field.type != FieldType::ComboBox && !isLookup(field.type);
    return asShown ? field.text : field.value.toString();
}

db::Value valueFromTagged(FieldType type, const QString& text)
{
    return typedValue(type, db::textOrNull(text.trimmed()),
                      type == FieldType::Money ? FullStop::ThousandsIfGrouped : FullStop::Decimal);
}

} // namespace quorvan::fieldform
