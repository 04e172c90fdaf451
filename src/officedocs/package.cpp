/*
 * Reads an office file, a zip archive, into a list of named parts held in memory, lets callers
 * look up, replace and remove them, and packs the list into a new archive. It also parses and
 * writes the XML of parts and finds the namespace prefixes in use. Reading weighs the declared
 * sizes of the entries before it unpacks any, so the limits hold before the memory is taken.
 * libzip is reached only through the table that zip() loads on first use. Errors leave as
 * OfficeError, or as TooLarge for a size limit.
 */
#include "officedocs/package.h"

#include "officedocs/document.h"
#include "officedocs/matching.h"
#include "platform/library.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>

#include <zip.h>

#include <memory>

namespace quorvan::officedocs::detail {

namespace {

// A model is a few megabytes at most; more than this is a damaged file or one made to exhaust the memory.
constexpr zip_uint64_t MaxPartSize = 256u << 20;
// Bounds the sum of the unpacked parts, and also the size of a file that readBytes loads.
constexpr zip_uint64_t MaxTotalSize = 512u << 20;
// Tested before the entries are walked, so it bounds that walk and the list it builds.
constexpr zip_int64_t MaxParts = 10'000;
// The XML of a model's parts is read whole into memory, several times its size: a body or a sheet of a model is a
// few megabytes.
constexpr zip_uint64_t MaxXmlPartSize = 32u << 20;

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using ArchiveFile = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

[[noreturn]] void fail(const QString& what)
{
    throw OfficeError(what.toStdString());
}

/// A file refused for its size, the reason completing the message.
TooLarge tooLarge(const QString& why)
{
    return TooLarge(("O arquivo é grande demais para um modelo: " + why).toStdString());
}

/// A part that unpacks to more than its limit.
TooLarge partTooLarge(const QString& name, zip_uint64_t size, zip_uint64_t limit)
{
    return tooLarge(QString("a parte %1 tem %2 MB descompactada, e o limite é de %3 MB.")
                        .arg(name)
                        .arg(size >> 20)
                        .arg(limit >> 20));
}

/// Why a file could not be opened or written, in the user's words.
QString reasonOf(const QFileDevice& file)
{
    switch (file.error()) {
    case QFileDevice::PermissionsError:
        return QStringLiteral("não há permissão para isso.");
    case QFileDevice::ResourceError:
        return QStringLiteral("falta espaço no disco ou memória.");
    case QFileDevice::OpenError:
        return QStringLiteral("o arquivo não existe ou não pode ser aberto.");
    case QFileDevice::ReadError:
        return QStringLiteral("ocorreu um erro de leitura.");
    default:
        return QStringLiteral("ocorreu um erro de gravação.");
    }
}

/// What is wrong with a part's XML, in the user's words.
QString xmlFault(pugi::xml_parse_status status)
{
    switch (status) {
    // A parse can end well and still leave no root element, which parseXml refuses too, so this
    // status shares the wording.
    case pugi::status_ok:
    case pugi::status_no_document_element:
        return QStringLiteral("seu XML não tem elemento algum");
    case pugi::status_out_of_memory:
        return QStringLiteral("falta memória para ler seu XML");
    case pugi::status_bad_start_element:
    case pugi::status_bad_end_element:
    case pugi::status_unrecognized_tag:
        return QStringLiteral("seu XML tem uma marca malformada");
    case pugi::status_end_element_mismatch:
        return QStringLiteral("seu XML fecha uma marca que não abriu, ou termina antes de fechar uma");
    case pugi::status_bad_attribute:
        return QStringLiteral("seu XML tem um atributo malformado");
    case pugi::status_bad_pcdata:
    case pugi::status_bad_cdata:
        return QStringLiteral("seu XML tem um texto malformado");
    default:
        return QStringLiteral("não é um XML válido");
    }
}

/// libzip's functions, loaded the first time that an office file is read or written, since the start of the program
/// needs none of them. They are called through here alone, never by their own names.
struct ZipLibrary {
    // decltype only takes the type of each function from zip.h. It makes no reference that the
    // linker would have to resolve, so the program can start without the library.
    decltype(&zip_error_init) errorInit;
    decltype(&zip_error_fini) errorFini;
    decltype(&zip_source_buffer_create) sourceBufferCreate;
    decltype(&zip_open_from_source) openFromSource;
    decltype(&zip_source_free) sourceFree;
    decltype(&zip_get_num_entries) getNumEntries;
    decltype(&zip_stat_init) statInit;
    decltype(&zip_stat_index) statIndex;
    decltype(&zip_fopen_index) fopenIndex;
    decltype(&zip_fclose) fclose;
    decltype(&zip_fread) fread;
    decltype(&zip_discard) discard;
    decltype(&zip_source_keep) sourceKeep;
    decltype(&zip_source_buffer) sourceBuffer;
    decltype(&zip_file_add) fileAdd;
    decltype(&zip_set_file_compression) setFileCompression;
    decltype(&zip_close) close;
    decltype(&zip_source_open) sourceOpen;
    decltype(&zip_source_stat) sourceStat;
    decltype(&zip_source_read) sourceRead;
    decltype(&zip_source_close) sourceClose;
};

ZipLibrary load()
{
    try {
        // The table returned outlives this object, so the pointers taken from it must still hold
        // after its destructor has run. The number in the name stands for the library's binary
        // interface, which must match the zip.h compiled against.
        const platform::SharedLibrary library("libzip.so.4");
        ZipLibrary loaded{};
        library.take(loaded.errorInit, "zip_error_init");
        library.take(loaded.errorFini, "zip_error_fini");
        library.take(loaded.sourceBufferCreate, "zip_source_buffer_create");
        library.take(loaded.openFromSource, "zip_open_from_source");
        library.take(loaded.sourceFree, "zip_source_free");
        library.take(loaded.getNumEntries, "zip_get_num_entries");
        library.take(loaded.statInit, "zip_stat_init");
        library.take(loaded.statIndex, "zip_stat_index");
        library.take(loaded.fopenIndex, "zip_fopen_index");
        library.take(loaded.fclose, "zip_fclose");
        library.take(loaded.fread, "zip_fread");
        library.take(loaded.discard, "zip_discard");
        library.take(loaded.sourceKeep, "zip_source_keep");
        library.take(loaded.sourceBuffer, "zip_source_buffer");
        library.take(loaded.fileAdd, "zip_file_add");
        library.take(loaded.setFileCompression, "zip_set_file_compression");
        library.take(loaded.close, "zip_close");
        library.take(loaded.sourceOpen, "zip_source_open");
        library.take(loaded.sourceStat, "zip_source_stat");
        library.take(loaded.sourceRead, "zip_source_read");
        library.take(loaded.sourceClose, "zip_source_close");
        return loaded;
    } catch (const std::runtime_error& error) {
        // Whatever could not be loaded reaches the callers as the same OfficeError as a damaged
        // file, with the loader's own text.
        fail(QString::fromUtf8(error.what()));
    }
}

/// Throws OfficeError when the library cannot be loaded; the next call tries again.
const ZipLibrary& zip()
{
    // C++ runs this initialiser once even when threads arrive together, and counts it as not run
    // when it throws.
    static const ZipLibrary library = load();
    return library;
}

} // namespace

Package Package::read(const QByteArray& bytes)
{
    const ZipLibrary& library = zip();
    zip_error_t error;
    library.errorInit(&error);
    // The 0 leaves the memory with the caller: the source only borrows the bytes, which must
    // outlive the archive. They do, since the archive is local to this call.
    zip_source_t* source = library.sourceBufferCreate(bytes.constData(), bytes.size(), 0, &error);
    if (!source)
        fail("O arquivo não pôde ser lido.");
    // The archive is discarded rather than closed at the end, as nothing is to be written back.
    const Archive archive(library.openFromSource(source, ZIP_RDONLY, &error), library.discard);
    if (!archive) {
        // An archive that opens takes the source over; one that does not leaves it to be freed
        // here.
        library.sourceFree(source);
        library.errorFini(&error);
        fail("O arquivo não é um documento nem uma planilha: não é um arquivo compactado (zip).");
    }
    library.errorFini(&error);

    const zip_int64_t count = library.getNumEntries(archive.get(), 0);
    if (count < 0)
        fail("As partes do documento não puderam ser listadas: o arquivo está danificado.");
    if (count > MaxParts)
        throw tooLarge(QString("tem mais de %1 partes, o limite.")
                           .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(qlonglong(MaxParts))));
    // Every part is weighed before any is unpacked.
    QList<std::pair<zip_int64_t, zip_stat_t>> parts;
    zip_uint64_t total = 0;
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        library.statInit(&stat);
        // libzip flags which fields it could fill in, and an entry without a known name or size
        // cannot be weighed or stored.
        if (library.statIndex(archive.get(), index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)
            || !(stat.valid & ZIP_STAT_SIZE))
            fail("Uma parte do documento não pôde ser lida: o arquivo está danificado.");
        const QString name = QString::fromUtf8(stat.name);
        // The sum is tested after each entry. A declared size large enough to wrap it round would
        // still be far above the entry's own limit, tested next.
        total += stat.size;
        if (total > MaxTotalSize)
            throw tooLarge(QString("descompactado, passa de %1 MB, o limite.").arg(MaxTotalSize >> 20));
        // XML gets the lower limit because its parsed tree takes several times its size.
        // Relationship files end in .rels but are XML as well.
        const bool isXml = name.endsWith(".xml", Qt::CaseInsensitive) || name.endsWith(".rels", Qt::CaseInsensitive);
        if (const zip_uint64_t limit = isXml ? MaxXmlPartSize : MaxPartSize; stat.size > limit)
            throw partTooLarge(name, stat.size, limit);
        // A name that ends in a slash is a folder without content: it counts towards the limits
        // but does not become a part.
        if (!name.endsWith(u'/'))
            parts.append({index, stat});
    }
    Package package;
    for (const auto& [index, stat] : parts) {
        // The name points into memory of the archive, which is still open at this point.
        const QString name = QString::fromUtf8(stat.name);
        const ArchiveFile file(library.fopenIndex(archive.get(), index, 0), library.fclose);
        if (!file)
            fail("A parte " + name + " do documento não pôde ser lida: o arquivo está danificado.");
        // No more than the size weighed is read, whatever the part holds.
        QByteArray content(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
        // A failed read gives -1 and a part that ends early gives fewer bytes; neither equals the
        // declared size, so both are refused.
        if (library.fread(file.get(), content.data(), stat.size) != static_cast<zip_int64_t>(stat.size))
            fail("A parte " + name + " do documento está danificada: não tem o tamanho que o arquivo declara.");
        package.m_parts.append({name, std::move(content)});
    }
    return package;
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail("O arquivo " + path + " não pôde ser aberto: " + reasonOf(file));
    // Tested before anything is read, so a file past the limit is never loaded.
    if (file.size() > static_cast<qint64>(MaxTotalSize))
        throw tooLarge(QString("tem mais de %1 MB, o limite.").arg(MaxTotalSize >> 20));
    return file.readAll();
}

bool Package::has(const QString& name) const
{
    return std::any_of(m_parts.begin(), m_parts.end(), [&](const auto& part) { return part.first == name; });
}

// The reference points into the list of parts, so it must not be kept across a setPart or
// removePart. Names are compared exactly, letter case included, and the first of two alike is
// returned.
const QByteArray& Package::part(const QString& name) const
{
    for (const auto& [partName, bytes] : m_parts) {
        if (partName == name)
            return bytes;
    }
    fail("Falta a parte " + name + " do documento.");
}

void Package::setPart(const QString& name, QByteArray bytes)
{
    for (auto& [partName, content] : m_parts) {
        if (partName == name) {
            // A part that is replaced keeps its place in the list, and so its place in the archive
            // that write() makes; a new one goes to the end.
            content = std::move(bytes);
            return;
        }
    }
    m_parts.append({name, std::move(bytes)});
}

void Package::removePart(const QString& name)
{
    // Unlike part() and setPart(), which stop at the first match, this takes out each part of that
    // name, and does nothing when there is none.
    m_parts.removeIf([&](const auto& part) { return part.first == name; });
}

QByteArray Package::write() const
{
    const ZipLibrary& library = zip();
    zip_error_t error;
    library.errorInit(&error);
    // A buffer source made from nothing serves as a file in memory, which grows as the archive is
    // written into it.
    zip_source_t* buffer = library.sourceBufferCreate(nullptr, 0, 0, &error);
    library.errorFini(&error);
    if (!buffer)
        fail("O documento não pôde ser gravado.");
    // Releases this function's own hold on the buffer on the ways out below, exceptions included.
    const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> keep(buffer, library.sourceFree);
    // Closing or discarding the archive gives up one hold on the buffer. Without this second one
    // the written bytes would be gone before they are read back below.
    library.sourceKeep(buffer);

    zip_t* archive = library.openFromSource(buffer, ZIP_TRUNCATE, nullptr);
    if (!archive)
        fail("O documento não pôde ser gravado.");
    for (const auto& [name, bytes] : m_parts) {
        // The content is borrowed and nothing is compressed yet: zip_close reads it, so the parts
        // must stay in place until then. They do, as this method does not change them.
        zip_source_t* content = library.sourceBuffer(archive, bytes.constData(), bytes.size(), 0);
        const zip_int64_t added =
            content ? library.fileAdd(archive, name.toUtf8().constData(), content, ZIP_FL_ENC_UTF_8) : -1;
        if (added < 0) {
            // A source passes to the archive only when it is added with success; otherwise it must
            // be freed here, before the archive is discarded.
            library.sourceFree(content);
            library.discard(archive);
            fail("A parte " + name + " do documento não pôde ser gravada.");
        }
        // The library's own default is the slowest level, several times the time of the fastest for a few percent less.
        library.setFileCompression(archive, static_cast<zip_uint64_t>(added), ZIP_CM_DEFLATE, 1);
    }
    if (library.close(archive) != 0) {
        // A close that fails leaves the archive open and still to be released, hence the discard.
        library.discard(archive);
        fail("O documento não pôde ser gravado.");
    }

    zip_stat_t stat;
    if (library.sourceOpen(buffer) != 0)
        fail("O documento não pôde ser gravado.");
    QByteArray bytes;
    // An unknown size or a short read leaves the bytes empty, the one sign of failure that is
    // tested once the source is closed.
    if (library.sourceStat(buffer, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)) {
        bytes.resize(static_cast<qsizetype>(stat.size));
        if (library.sourceRead(buffer, bytes.data(), stat.size) != static_cast<zip_int64_t>(stat.size))
            bytes.clear();
    }
    library.sourceClose(buffer);
    if (bytes.isEmpty())
        fail("O documento não pôde ser gravado.");
    return bytes;
}

void Package::writeFile(const QString& path, platform::Durability durability) const
{
    // Packed before any file is created, so an error in packing leaves nothing on the disk.
    const QByteArray bytes = write();
    // Created in the destination's own folder, hence on the same file system, which a plain rename
    // requires. The destination is not touched while the bytes are being written.
    QTemporaryFile file(QFileInfo(path).absoluteDir().filePath(".XXXXXX.part"));
    if (!file.open() || file.write(bytes) != bytes.size() || !platform::commitFile(file, path, durability))
        fail("O arquivo " + path + " não pôde ser gravado: " + reasonOf(file));
    // Reached only on success. After an error the removal stays on, and the destructor deletes the
    // unfinished file.
    file.setAutoRemove(false);
}

void parseXml(pugi::xml_document& document, const QByteArray& bytes, const QString& partName)
{
    // Whatever its name says: a relationship may name any part as a sheet or the shared strings.
    if (static_cast<zip_uint64_t>(bytes.size()) > MaxXmlPartSize)
        throw partTooLarge(partName, static_cast<zip_uint64_t>(bytes.size()), MaxXmlPartSize);
    // The default flags would drop text made only of white space, such as a lone space between two
    // words, and would lose the declaration, which xmlBytes needs to see. load_buffer works on its
    // own copy, so the bytes need not outlive the call.
    const pugi::xml_parse_result result = document.load_buffer(
        bytes.constData(), static_cast<size_t>(bytes.size()),
        pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_declaration, pugi::encoding_auto);
    if (!result || !document.document_element())
        fail(QString("A parte %1 do documento está danificada: %2 (posição %3).")
                 .arg(partName, xmlFault(result.status))
                 .arg(result.offset));
}

QByteArray xmlBytes(const pugi::xml_document& document)
{
    // pugixml hands over its output in pieces, which are gathered here in order.
    struct Writer : pugi::xml_writer {
        QByteArray bytes;
        void write(const void* data, size_t size) override
        {
            bytes.append(static_cast<const char*>(data), static_cast<qsizetype>(size));
        }
    } writer;
    // pugixml adds a declaration of its own where the document has none. One that was read is a
    // node of the document and is written with the others, so the flag only holds back the added
    // one.
    const bool declared = document.first_child().type() == pugi::node_declaration;
    // Raw output adds no indentation or line breaks, which could otherwise be read back as text of
    // the document.
    document.save(writer, "", pugi::format_raw | (declared ? pugi::format_no_declaration : 0), pugi::encoding_utf8);
    return writer.bytes;
}

QLatin1StringView localName(const pugi::xml_node& node)
{
    // "w:p" gives "p", and a name without a colon is returned whole. The view points into the
    // node's own name, so it holds only while the node exists and keeps that name.
    const QLatin1StringView name(node.name());
    const qsizetype colon = name.indexOf(u':');
    return colon < 0 ? name : name.mid(colon + 1);
}

namespace {

/// The prefix in scope at the element that is bound to the namespace, by XML's rules: the declarations of the element
/// and of its ancestors, the nearest of each prefix hiding the farther ones.
std::optional<QByteArray> boundPrefix(const pugi::xml_node& element, const char* uri, bool forAttribute)
{
    // Holds each prefix met on the way up, whatever namespace it is bound to.
    QSet<QByteArray> hidden;
    for (pugi::xml_node node = element; node && node.type() == pugi::node_element; node = node.parent()) {
        for (const pugi::xml_attribute& attribute : node.attributes()) {
            const QByteArray name(attribute.name());
            if (name != "xmlns" && !name.startsWith("xmlns:"))
                continue;
            // The colon is part of the result, so callers can put it straight before a name:
            // "xmlns:w" gives "w:", and the default "xmlns" gives an empty text that works the
            // same way.
            const QByteArray prefix = name == "xmlns" ? QByteArray() : name.mid(6) + ':';
            if (hidden.contains(prefix))
                continue;
            // Noted before the namespace is compared: if an inner element binds "r" to something
            // else, an outer "r" bound to the wanted one is out of reach and must not be returned.
            hidden.insert(prefix);
            // An attribute without a prefix is in no namespace, whatever the default one.
            if (qstrcmp(attribute.value(), uri) == 0 && !(forAttribute && prefix.isEmpty()))
                return prefix;
        }
    }
    return std::nullopt;
}

} // namespace

QByteArray prefixOf(const pugi::xml_node& element, const char* uri)
{
    // An empty prefix is a valid answer here, the default namespace; only the lack of any binding
    // throws.
    if (const std::optional<QByteArray> prefix = boundPrefix(element, uri, false))
        return *prefix;
    fail(QString("O documento não está no formato esperado: seu XML não usa o espaço de nomes ") + uri + ".");
}

QByteArray attributePrefixOf(const pugi::xml_node& element, const char* uri)
{
    // Empty can only mean that no prefix is bound, since boundPrefix never returns an empty one
    // for attributes. Callers have to test for it before they build a name.
    return boundPrefix(element, uri, true).value_or(QByteArray());
}

QString textOf(const pugi::xml_node& node)
{
    // Gives the first text directly inside the element, not that of its children, and an empty
    // string when there is none.
    return QString::fromUtf8(node.text().get());
}

void setText(pugi::xml_node node, const QString& text)
{
    // The text passes as a C string, which a NUL would cut short; xmlSafe drops it along with the
    // rest that XML cannot carry. The node is a handle, so the document itself changes although it
    // is passed by value.
    node.text().set(xmlSafe(text).toUtf8().constData());
}

} // namespace quorvan::officedocs::detail
