#include "shared/backgroundfile.h"

#include "shared/background.h"

#include <QFile>

#include <map>

namespace quorvan::background {

std::optional<QByteArray> OrderedFile::readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

std::shared_ptr<OrderedFile> OrderedFile::of(const QString& path, Write write, Read read)
{
    // Kept for as long as the program runs, since a write may still be on its way when the last user lets go of it.
    static std::mutex guard;
    static std::map<QString, std::shared_ptr<OrderedFile>> all;
    const std::scoped_lock lock(guard);
    std::shared_ptr<OrderedFile>& file = all[path];
    if (!file)
        file = std::make_shared<OrderedFile>(path, std::move(write), std::move(read));
    return file;
}

OrderedFile::OrderedFile(QString path, Write write, Read read)
    : m_path(std::move(path))
    , m_write(std::move(write))
    , m_read(std::move(read))
{
}

void OrderedFile::write(std::optional<QByteArray> bytes)
{
    ask(std::move(bytes));
    run([file = shared_from_this()] { file->flush(); });
}

void OrderedFile::ask(std::optional<QByteArray> bytes)
{
    const std::scoped_lock lock(m_state);
    m_newest = std::move(bytes);
    ++m_asked;
}

bool OrderedFile::flush()
{
    const std::scoped_lock writing(m_writing);
    std::optional<QByteArray> bytes;
    {
        const std::scoped_lock lock(m_state);
        if (m_taken == m_asked)
            return m_stood;
        m_taken = m_asked;
        bytes = m_newest;
    }
    const bool stood = bytes ? m_write(m_path, *bytes) : QFile::remove(m_path) || !QFile::exists(m_path);
    const std::scoped_lock lock(m_state);
    m_done = m_taken;
    m_stood = stood;
    return stood;
}

std::optional<QByteArray> OrderedFile::read() const
{
    {
        const std::scoped_lock lock(m_state);
        if (m_done < m_asked)
            return m_newest;
    }
    return m_read(m_path);
}

} // namespace quorvan::background
