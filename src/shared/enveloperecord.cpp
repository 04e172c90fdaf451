#include "shared/envelope.h"

#include "platform/secrets.h"

namespace quorvan {

namespace {

using Value = EnvelopeRecord::Value;

struct ValueWriter {
    QString operator()(std::monostate) const { return "X=;"; }
    QString operator()(bool value) const { return value ? "B=T;" : "B=;"; }
    QString operator()(int value) const { return value == 0 ? "I=;" : QString("I=%1;").arg(value); }

    QString operator()(const QString& value) const
    {
        return value.isEmpty() ? "S=;" : "S=" + QString::number(value.size()) + '"' + value + "\";";
    }
};

/// Takes the pieces of a record's text from its front. Once one is not as expected, it has failed for good.
class Reader {
public:
    explicit Reader(QStringView code)
        : m_rest(code)
    {
    }

    bool failed() const { return m_failed; }
    bool atEnd() const { return m_rest.isEmpty(); }

    int header()
    {
        require(until('=') == u"RE");
        const int count = number(';');
        require(count >= 0);
        return count;
    }

    QString name() { return QString::fromUtf8(until(':').toLatin1()); }

    Value value()
    {
        const QStringView type = until('=');
        if (type == u"S")
            return text();
        if (type == u"I")
            return number(';');

        const QStringView content = until(';');
        if (type == u"B" && (content.isEmpty() || content == u"T"))
            return !content.isEmpty();
        require(type == u"X" && content.isEmpty());
        return {};
    }

private:
    void require(bool condition) { m_failed |= !condition; }

    QStringView take(qsizetype length)
    {
        require(length >= 0 && length <= m_rest.size());
        if (m_failed)
            return {};
        return std::exchange(m_rest, m_rest.sliced(length)).first(length);
    }

    QStringView until(QChar end)
    {
        const QStringView piece = take(m_rest.indexOf(end));
        take(1);
        return piece;
    }

    int number(QChar end)
    {
        const QStringView digits = until(end);
        bool valid = true;
        const int result = digits.isEmpty() ? 0 : digits.toInt(&valid);
        require(valid);
        return result;
    }

    QString text()
    {
        if (m_rest.startsWith(';'))
            return until(';').toString();
        const QStringView content = take(number('"'));
        require(take(2) == u"\";");
        return content.toString();
    }

    QStringView m_rest;
    bool m_failed = false;
};

} // namespace

qsizetype EnvelopeRecord::indexOf(const QString& name) const
{
    const auto named = [&name](const auto& field) { return field.first.compare(name, Qt::CaseInsensitive) == 0; };
    const auto field = std::ranges::find_if(m_fields, named);
    return field == m_fields.end() ? -1 : field - m_fields.begin();
}

void EnvelopeRecord::set(const QString& name, const Value& value)
{
    if (const qsizetype index = indexOf(name); index >= 0)
        m_fields[index].second = value;
    else
        m_fields.emplaceBack(name, value);
}

template <typename T>
T EnvelopeRecord::get(const QString& name) const
{
    const qsizetype index = indexOf(name);
    const T* value = index < 0 ? nullptr : std::get_if<T>(&m_fields[index].second);
    return value ? *value : T();
}

void EnvelopeRecord::setSecret(const QString& name, const QString& value)
{
    setText(name, platform::protect(value));
}

QString EnvelopeRecord::text(const QString& name) const
{
    return get<QString>(name);
}

int EnvelopeRecord::integer(const QString& name) const
{
    return get<int>(name);
}

bool EnvelopeRecord::boolean(const QString& name) const
{
    return get<bool>(name);
}

QString EnvelopeRecord::secret(const QString& name) const
{
    return platform::unprotect(text(name));
}

QString EnvelopeRecord::toCode() const
{
    QString code = QString("RE=%1;").arg(m_fields.size());
    for (const auto& [name, value] : m_fields)
        code += QString::fromLatin1(name.toUtf8()) + ':' + std::visit(ValueWriter(), value);
    return code;
}

std::optional<EnvelopeRecord> EnvelopeRecord::fromCode(const QString& code)
{
    Reader reader(code);
    EnvelopeRecord record;
    for (int left = reader.header(); left > 0 && !reader.failed(); --left) {
        const QString name = reader.name();
        record.set(name, reader.value());
    }
    return !reader.failed() && reader.atEnd() ? std::optional(record) : std::nullopt;
}

} // namespace quorvan
