/*
 * Keeps a text in memory and carries it to an envelope file and back. The constructor reads the
 * file; setText() changes only the memory and starts a timer, and flush(), called by the timer or
 * the destructor, hands the record to the file. m_written is the text last read or sent, which
 * spares writes that would change nothing.
 */
#include "case/rememberedtext.h"

#include "platform/paths.h"
#include "shared/backgroundfile.h"
#include "shared/envelope.h"

#include <QDir>

namespace quorvan::cases {

namespace {

/// The file is an envelope; what is asked of it is the record's code, sealed on the worker that writes it.
std::shared_ptr<background::OrderedFile> envelopeFile(const QString& path)
{
    return background::OrderedFile::of(
        path,
        [](const QString& path, const QByteArray& code) {
            return writeEnvelope(path, EnvelopeRecord::fromCode(QString::fromUtf8(code)).value_or(EnvelopeRecord()));
        },
        [](const QString& path) -> std::optional<QByteArray> {
            if (const std::optional<EnvelopeRecord> record = readEnvelope(path))
                return record->toCode().toUtf8();
            return std::nullopt;
        });
}

// A missing or unreadable file gives an empty text, not an error.
QString remembered(const background::OrderedFile& file, const QString& field)
{
    const std::optional<QByteArray> code = file.read();
    if (!code)
        return {};
    return EnvelopeRecord::fromCode(QString::fromUtf8(*code)).value_or(EnvelopeRecord()).text(field);
}

} // namespace

// The members are initialised in the order of their declaration, and each needs those before it:
// the text is read through m_file and m_field, and m_written copies m_text.
RememberedText::RememberedText(const QString& fileName, QString field)
    : m_field(std::move(field))
    , m_file(envelopeFile(QDir(platform::PastaTemporaria()).filePath(fileName)))
    , m_text(remembered(*m_file, m_field))
    , m_written(m_text)
{
    m_delay.setSingleShot(true);
    m_delay.setInterval(std::chrono::seconds(1));
    m_delay.callOnTimeout([this] { flush(); });
}

void RememberedText::setText(const QString& text)
{
    m_text = text;
    // Starting a running timer begins its second anew, so steady typing is written once, after it
    // pauses.
    m_delay.start();
}

void RememberedText::flush()
{
    // The exchange notes the text as written and compares the one before it: "a" changed to "ab"
    // and back within the second writes nothing.
    if (std::exchange(m_written, m_text) == m_text)
        return;
    EnvelopeRecord record;
    record.setText(m_field, m_text);
    m_file->write(record.toCode().toUtf8());
}

} // namespace quorvan::cases
