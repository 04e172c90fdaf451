#include "officedocs/package.h"

#include "officedocs/document.h"
#include "officedocs/matching.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <zip.h>

#include <memory>

namespace quorvan::officedocs::detail {

namespace {

// A model is a few megabytes at most; more than this is a damaged file or one made to exhaust the memory.
constexpr zip_uint64_t MaxPartSize = 256u << 20;
constexpr zip_uint64_t MaxTotalSize = 512u << 20;
constexpr zip_int64_t MaxParts = 10'000;

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using ArchiveFile = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

[[noreturn]] void fail(const QString& what)
{
    throw OfficeError(what.toStdString());
}

} // namespace

Package Package::read(const QByteArray& bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.constData(), bytes.size(), 0, &error);
    if (!source)
        fail("The file cannot be read");
    const Archive archive(zip_open_from_source(source, ZIP_RDONLY, &error), zip_discard);
    if (!archive) {
        zip_source_free(source);
        zip_error_fini(&error);
        fail("The file is no office document: it is no zip archive");
    }
    zip_error_fini(&error);

    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0 || count > MaxParts)
        fail("The office document has too many parts");
    Package package;
    zip_uint64_t total = 0;
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.get(), index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)
            || !(stat.valid & ZIP_STAT_SIZE))
            fail("A part of the office document cannot be read");
        total += stat.size;
        if (stat.size > MaxPartSize || total > MaxTotalSize)
            fail("The office document is too large");
        const QString name = QString::fromUtf8(stat.name);
        if (name.endsWith(u'/'))
            continue;
        const ArchiveFile file(zip_fopen_index(archive.get(), index, 0), zip_fclose);
        if (!file)
            fail("The part " + name + " cannot be read");
        QByteArray content(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
        if (zip_fread(file.get(), content.data(), stat.size) != static_cast<zip_int64_t>(stat.size))
            fail("The part " + name + " is damaged");
        package.m_parts.append({name, std::move(content)});
    }
    return package;
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail("The file " + path + " cannot be opened: " + file.errorString());
    if (file.size() > static_cast<qint64>(MaxTotalSize))
        fail("The office document is too large");
    return file.readAll();
}

bool Package::has(const QString& name) const
{
    return std::any_of(m_parts.begin(), m_parts.end(), [&](const auto& part) { return part.first == name; });
}

const QByteArray& Package::part(const QString& name) const
{
    for (const auto& [partName, bytes] : m_parts) {
        if (partName == name)
            return bytes;
    }
    fail("The office document has no part " + name);
}

void Package::setPart(const QString& name, QByteArray bytes)
{
    for (auto& [partName, content] : m_parts) {
        if (partName == name) {
            content = std::move(bytes);
            return;
        }
    }
    m_parts.append({name, std::move(bytes)});
}

void Package::removePart(const QString& name)
{
    m_parts.removeIf([&](const auto& part) { return part.first == name; });
}

QByteArray Package::write() const
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_error_fini(&error);
    if (!buffer)
        fail("The office document cannot be written");
    const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> keep(buffer, zip_source_free);
    zip_source_keep(buffer);

    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, nullptr);
    if (!archive)
        fail("The office document cannot be written");
    for (const auto& [name, bytes] : m_parts) {
        zip_source_t* content = zip_source_buffer(archive, bytes.constData(), bytes.size(), 0);
        const zip_int64_t added =
            content ? zip_file_add(archive, name.toUtf8().constData(), content, ZIP_FL_ENC_UTF_8) : -1;
        if (added < 0) {
            zip_source_free(content);
            zip_discard(archive);
            fail("The part " + name + " cannot be written");
        }
        // The library's own default is the slowest level, several times the time of the fastest for a few percent less.
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(added), ZIP_CM_DEFLATE, 1);
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        fail("The office document cannot be written");
    }

    zip_stat_t stat;
    if (zip_source_open(buffer) != 0)
        fail("The office document cannot be written");
    QByteArray bytes;
    if (zip_source_stat(buffer, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)) {
        bytes.resize(static_cast<qsizetype>(stat.size));
        if (zip_source_read(buffer, bytes.data(), stat.size) != static_cast<zip_int64_t>(stat.size))
            bytes.clear();
    }
    zip_source_close(buffer);
    if (bytes.isEmpty())
        fail("The office document cannot be written");
    return bytes;
}

void Package::writeFile(const QString& path, platform::Durability durability) const
{
    const QByteArray bytes = write();
    QTemporaryFile file(QFileInfo(path).absoluteDir().filePath(".XXXXXX.part"));
    if (!file.open() || file.write(bytes) != bytes.size() || !platform::commitFile(file, path, durability))
        fail("The file " + path + " cannot be written: " + file.errorString());
    file.setAutoRemove(false);
}

void parseXml(pugi::xml_document& document, const QByteArray& bytes, const QString& partName)
{
    const pugi::xml_parse_result result = document.load_buffer(
        bytes.constData(), static_cast<size_t>(bytes.size()),
        pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_declaration, pugi::encoding_auto);
    if (!result || !document.document_element())
        fail("The part " + partName + " is no well-formed XML: " + QString::fromUtf8(result.description()));
}

QByteArray xmlBytes(const pugi::xml_document& document)
{
    struct Writer : pugi::xml_writer {
        QByteArray bytes;
        void write(const void* data, size_t size) override
        {
            bytes.append(static_cast<const char*>(data), static_cast<qsizetype>(size));
        }
    } writer;
    const bool declared = document.first_child().type() == pugi::node_declaration;
    document.save(writer, "", pugi::format_raw | (declared ? pugi::format_no_declaration : 0), pugi::encoding_utf8);
    return writer.bytes;
}

QLatin1StringView localName(const pugi::xml_node& node)
{
    const QLatin1StringView name(node.name());
    const qsizetype colon = name.indexOf(u':');
    return colon < 0 ? name : name.mid(colon + 1);
}

QByteArray prefixOf(const pugi::xml_node& root, const char* uri)
{
    for (const pugi::xml_attribute& attribute : root.attributes()) {
        const QByteArray name(attribute.name());
        if (qstrcmp(attribute.value(), uri) != 0)
            continue;
        if (name == "xmlns")
            return {};
        if (name.startsWith("xmlns:"))
            return name.mid(6) + ':';
    }
    fail(QString("The document's XML does not use the namespace ") + uri);
}

QString textOf(const pugi::xml_node& node)
{
    return QString::fromUtf8(node.text().get());
}

void setText(pugi::xml_node node, const QString& text)
{
    node.text().set(xmlSafe(text).toUtf8().constData());
}

} // namespace quorvan::officedocs::detail
