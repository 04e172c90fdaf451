#include "case/rememberedtext.h"

#include "platform/paths.h"
#include "shared/background.h"
#include "shared/envelope.h"

#include <QDir>

#include <map>
#include <mutex>

namespace quorvan::cases {

struct RememberedText::Writes {
    QString path;
    std::mutex writing; ///< Held by the worker that writes, so that the newest text is written last.
    std::mutex state;   ///< Held only for a moment, by the main thread too.
    QString field;
    QString text;
    quint64 asked = 0;
    quint64 taken = 0; ///< By a worker.
    quint64 done = 0;  ///< On the disk, or failed.
};

namespace {

/// One for each file, kept on the main thread for as long as the program runs.
std::shared_ptr<RememberedText::Writes> writesTo(const QString& path)
{
    static std::map<QString, std::shared_ptr<RememberedText::Writes>> all;
    std::shared_ptr<RememberedText::Writes>& writes = all[path];
    if (!writes) {
        writes = std::make_shared<RememberedText::Writes>();
        writes->path = path;
    }
    return writes;
}

QString remembered(RememberedText::Writes& writes, const QString& field)
{
    {
        const std::scoped_lock lock(writes.state);
        if (writes.done < writes.asked && writes.field == field)
            return writes.text;
    }
    return readEnvelope(writes.path).value_or(EnvelopeRecord()).text(field);
}

} // namespace

RememberedText::RememberedText(const QString& fileName, QString field)
    : m_field(std::move(field))
    , m_writes(writesTo(QDir(platform::PastaTemporaria()).filePath(fileName)))
    , m_text(remembered(*m_writes, m_field))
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
    {
        const std::scoped_lock lock(m_writes->state);
        m_writes->field = m_field;
        m_writes->text = m_text;
        ++m_writes->asked;
    }
    // The disk may take long to hold it; a write started later takes the newest text, and one that finds nothing newer
    // to write leaves the file alone.
    background::run([writes = m_writes] {
        const std::scoped_lock writing(writes->writing);
        EnvelopeRecord record;
        {
            const std::scoped_lock lock(writes->state);
            if (writes->taken == writes->asked)
                return;
            writes->taken = writes->asked;
            record.setText(writes->field, writes->text);
        }
        writeEnvelope(writes->path, record);
        const std::scoped_lock lock(writes->state);
        writes->done = writes->taken;
    });
}

} // namespace quorvan::cases
