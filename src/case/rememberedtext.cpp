#include "case/rememberedtext.h"

#include "platform/paths.h"
#include "shared/envelope.h"

#include <QDir>

namespace quorvan::cases {

RememberedText::RememberedText(const QString& fileName, QString field)
    : m_path(QDir(platform::PastaTemporaria()).filePath(fileName))
    , m_field(std::move(field))
    , m_text(readEnvelope(m_path).value_or(EnvelopeRecord()).text(m_field))
    , m_written(m_text)
{
    m_delay.setSingleShot(true);
    m_delay.setInterval(std::chrono::seconds(1));
    m_delay.callOnTimeout([this] { flush(); });
}

void RememberedText::setText(const QString& text)
{
    m_text = text;
    m_delay.start();
}

void RememberedText::flush()
{
    if (std::exchange(m_written, m_text) == m_text)
        return;
    EnvelopeRecord record;
    record.setText(m_field, m_text);
    writeEnvelope(m_path, record);
}

} // namespace quorvan::cases
