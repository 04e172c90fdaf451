#include "shared/envelope.h"

#include "platform/files.h"
#include "shared/installation.h"

#include <QFile>
#include <QtEndian>

#include <numeric>

namespace quorvan {

namespace {

constexpr QByteArrayView mark = "@DOV@";
constexpr qsizetype trailerSize = sizeof(qint32) + mark.size();

/// One byte for each character: its own code, else its Windows-1252 code, else a question mark.
QByteArray reduce(const QString& text)
{
    // The characters of the codes 128 to 159; blanks stand for the unassigned ones.
    constexpr QStringView windows1252 = u"€ ‚ƒ„…†‡ˆ‰Š‹Œ Ž  ‘’“”•–—˜™š›œ žŸ";
    static_assert(windows1252.size() == 32);

    QByteArray bytes;
    for (const QChar character : text) {
        if (character.unicode() <= 0xFF)
            bytes += character.toLatin1();
        else if (const qsizetype index = windows1252.indexOf(character); index >= 0)
            bytes += char(0x80 + index);
        else
            bytes += '?';
    }
    return bytes;
}

/// The masks of one file. Each depends on the key and on every plain byte before it.
class MaskStream {
public:
    explicit MaskStream(const QByteArray& key)
        : m_key(key.begin(), key.end())
        , m_value(fold(std::accumulate(m_key.begin(), m_key.end(), 0)))
        , m_escape(m_value + int(m_key.size()))
    {
        avoidZeroMask();
    }

    quint8 mask() const { return quint8((m_value >> 8) ^ m_value); }

    void step(quint8 plain)
    {
        m_value = fold(((plain & 0x0F) + 1) * m_value + (plain & 0xF0) + m_key[m_position]);
        m_position = (m_position + 1) % m_key.size();
        avoidZeroMask();
    }

private:
    static int fold(int value) { return (value & 0xFFFF) + (value >> 16); }

    void avoidZeroMask()
    {
        if (mask() == 0)
            m_value += m_escape;
    }

    std::vector<quint8> m_key;
    int m_value;
    int m_escape;
    size_t m_position = 0;
};

enum class Input { Plain, Scrambled };

QByteArray applyMasks(QByteArray bytes, Input input, const QString& key)
{
    if (key.isEmpty())
        return bytes;

    MaskStream masks(reduce(key));
    for (char& byte : bytes) {
        const char masked = char(byte ^ masks.mask());
        masks.step(input == Input::Plain ? byte : masked);
        byte = masked;
    }
    return bytes;
}

} // namespace

QByteArray sealEnvelope(const EnvelopeRecord& record, const QString& key)
{
    QByteArray bytes = applyMasks(reduce(record.toCode()), Input::Plain, key);
    char length[sizeof(qint32)];
    qToLittleEndian(qint32(bytes.size()), length);
    return bytes.append(length, sizeof length).append(mark);
}

std::optional<EnvelopeRecord> openEnvelope(const QByteArray& bytes, const QString& key)
{
    const qsizetype length = bytes.size() - trailerSize;
    if (length < 0 || !bytes.endsWith(mark) || qFromLittleEndian<qint32>(bytes.constData() + length) != length)
        return {};
    return EnvelopeRecord::fromCode(QString::fromLatin1(applyMasks(bytes.left(length), Input::Scrambled, key)));
}

bool writeEnvelope(const QString& path, const EnvelopeRecord& record)
{
    return platform::writePrivateFile(path, sealEnvelope(record, Installation::load().envelopeKey));
}

std::optional<EnvelopeRecord> readEnvelope(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return openEnvelope(file.readAll(), Installation::load().envelopeKey);
}

} // namespace quorvan
