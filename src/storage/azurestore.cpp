/*
 * Carries out the store's operations as Blob service requests, through clients made for the call,
 * so that the const methods share only the account and the page size. A small file goes up in one
 * request; a larger one is cut into blocks that BlockStager sends from several threads, and it
 * becomes visible when upload() commits their list. Downloads are committed only after their
 * length and headers have been checked. Copies run inside the service and are polled by
 * awaitCopy(), and listings are followed page by page through readPage().
 */
#include "storage/azurestore.h"

#include "storage/localfile.h"
#include "storage/names.h"

#include "platform/files.h"

#include <QLocale>
#include <QUuid>
#include <QXmlStreamReader>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace quorvan::storage {

namespace {

using namespace std::chrono_literals;

// Also the largest file that goes up in a single request. A file of 20 MiB makes three blocks of
// 8, 8 and 4 MiB.
constexpr qint64 blockSize = 8 << 20;
constexpr auto copyPollInterval = 300ms;

QByteArray contentTypeOf(const BlobId& blob)
{
    return platform::contentTypeOf(blob.name);
}

QDateTime fromHttpDate(const QString& text)
{
    // Qt's RFC 2822 format expects a numeric offset, so the zone's name is replaced by one.
    return QDateTime::fromString(QString(text).replace("GMT", "+0000"), Qt::RFC2822Date).toUTC();
}

/// Sends the file's next block as the body of the request.
void sendBlock(AzureClient& client, AzureRequest& request, SourceFile& file, const TransferControl& control)
{
    const qint64 before = file.position();
    file.read(request.body, blockSize);
    qint64 furthest = 0; // A block that is sent again does not set the progress back.
    const auto progress = [&](qint64 sent, qint64) {
        if (sent > furthest)
            control.report(before + (furthest = sent), file.size());
    };
    client.sendCreatingContainer(request, {progress, control.stop});
}

/// Sends a whole file as blocks, a few at once, since the service takes a while over each. They stay unseen until
/// their list, the result, is committed. Each sender holds one block in memory.
class BlockStager {
public:
    // Holds references, so account, blob and file must outlive the stager.
    BlockStager(const AzureAccount& account, const BlobId& blob, const SourceFile& file)
        : m_account(account)
        , m_blob(blob)
        , m_file(file)
    {
        // Random, so that two uploads of one name cannot mix their blocks.
        for (qint64 offset = 0; offset < file.size(); offset += blockSize)
            m_ids << QUuid::createUuid().toByteArray(QUuid::Id128).toBase64();
    }

    QByteArray stage(const TransferControl& control)
    {
        // A stop by the caller and a failure of one sender both end in m_abort, the only signal
        // that the senders watch.
        const std::stop_callback forward(control.stop, [this] { m_abort.request_stop(); });
        {
            // The inner block joins the senders before m_error is read. The lock is declared after
            // them and so is released first; otherwise the join could wait for a sender that waits
            // for the mutex.
            std::vector<std::jthread> senders;
            for (qsizetype i = 0; i < std::min<qsizetype>(blocksInFlight, m_ids.size()); ++i)
                senders.emplace_back([this] { send(); });
            std::unique_lock lock(m_mutex);
            for (qint64 reported = 0; m_finished < senders.size();) {
                // m_sent changes outside the mutex, so a notification can slip by between the test
                // and the wait; the timeout limits the delay to one interval.
                m_changed.wait_for(lock, progressInterval,
                                   [&] { return m_finished == senders.size() || m_sent != reported; });
                // The caller's progress function runs unlocked: it could hold up the senders, and
                // fail() takes the same mutex.
                lock.unlock();
                report(control, reported = m_sent);
                lock.lock();
            }
        }
        if (m_error)
            std::rethrow_exception(m_error);
        m_file.checkUnchanged(); // Each block was whole, but the file may have changed behind those already sent.

        // The blocks are listed in file order, whichever arrived first.
        QByteArray list = R"(<?xml version="1.0" encoding="utf-8"?><BlockList>)";
        for (const QByteArray& id : std::as_const(m_ids))
            list += "<Latest>" + id + "</Latest>";
        return list + "</BlockList>";
    }

private:
    void report(const TransferControl& control, qint64 sent)
    {
        // An exception that left here would wait in the senders' destructors while they sent the
        // rest of the file. fail() stops them, and stage() rethrows once they are done.
        try {
            control.report(sent, m_file.size());
        } catch (...) {
            fail();
        }
    }

    /// Keeps the first failure, since the others may only have been caused by it, and stops the senders.
    void fail()
    {
        const std::scoped_lock lock(m_mutex);
        if (!m_error)
            m_error = std::current_exception();
        m_abort.request_stop();
    }

    void send()
    {
        try {
            AzureClient client(m_account);
            AzureRequest request{.method = "PUT", .target = m_blob, .query = {{"comp", "block"}}};
            // The shared counter hands each block to one sender. The stop is tested first, so no
            // index is taken after it.
            for (qsizetype index; !m_abort.stop_requested() && (index = m_next++) < m_ids.size();) {
                request.query["blockid"] = m_ids[index];
                m_file.readAt(request.body, index * blockSize, blockSize);
                qint64 furthest = 0; // A block that is sent again does not set the progress back.
                const auto progress = [&](qint64 sent, qint64) {
                    if (sent > furthest) {
                        // Adds only what is new: reports of 100, 250, then 80 and 300 after a
                        // restart add 100, 150, 0 and 50.
                        m_sent += sent - std::exchange(furthest, sent);
                        m_changed.notify_all();
                    }
                };
                client.sendCreatingContainer(request, {progress, m_abort.get_token()});
            }
        } catch (...) {
            // An exception that escaped the thread would end the program.
            fail();
        }
        // Reached after a failure too, because stage() waits until every sender is counted.
        const std::scoped_lock lock(m_mutex);
        ++m_finished;
        m_changed.notify_all();
    }

    static constexpr qsizetype blocksInFlight = 3;
    static constexpr auto progressInterval = 50ms;

    const AzureAccount& m_account;
    const BlobId& m_blob;
    const SourceFile& m_file;
    QByteArrayList m_ids;
    std::atomic<qsizetype> m_next = 0;
    std::atomic<qint64> m_sent = 0;
    std::stop_source m_abort;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    size_t m_finished = 0;
    std::exception_ptr m_error;
};

void pause(const std::stop_token& stop)
{
    // Nobody else knows this mutex, and the condition is never true, so the wait ends by time or
    // by a stop.
    std::mutex mutex;
    std::unique_lock lock(mutex);
    std::condition_variable_any().wait_for(lock, stop, copyPollInterval, [] { return false; });
}

/// Follows a copy that the service makes in its own time, and gives its last state.
HttpResponse awaitCopy(AzureClient& client, const BlobId& to, HttpResponse state, const TransferControl& control)
{
    while (state.headers.value("x-ms-copy-status") == "pending") {
        pause(control.stop);
        if (control.stop.stop_requested()) {
            // Both requests go without the control, whose stop has already been requested and
            // could cut them off as well.
            client.send({.method = "PUT",
                         .target = to,
                         .query = {{"comp", "copy"}, {"copyid", state.headers.value("x-ms-copy-id")}},
                         .headers = {{"x-ms-copy-action", "abort"}}});
            client.send({.method = "DELETE", .target = to}); // An aborted copy leaves an empty blob.
            control.throwIfStopped();
        }
        state = client.send({.method = "HEAD", .target = to});
        if (const QByteArrayList bytes = state.headers.value("x-ms-copy-progress").split('/'); bytes.size() == 2)
            control.report(bytes[0].toLongLong(), bytes[1].toLongLong());
    }
    return state;
}

/// Adds a page's blobs or containers to the list, and gives the marker of the next page.
QString readPage(const QByteArray& page, QList<BlobInfo>& entries)
{
    QXmlStreamReader xml(page);
    // Another root element, such as that of a gateway's HTML page, must count as an error and not
    // as an empty list.
    if (!xml.readNextStartElement() || xml.name() != u"EnumerationResults")
        xml.raiseError();

    QString nextMarker;
    BlobInfo entry;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && (xml.name() == u"Blob" || xml.name() == u"Container"))
            entries << std::exchange(entry, {});
        else if (!xml.isStartElement())
            continue;
        else if (xml.name() == u"Name")
            entry.name = xml.readElementText();
        else if (xml.name() == u"Content-Length")
            entry.size = xml.readElementText().toLongLong();
        else if (xml.name() == u"Last-Modified")
            entry.modified = fromHttpDate(xml.readElementText());
        else if (xml.name() == u"NextMarker")
            nextMarker = xml.readElementText();
    }
    if (xml.hasError())
        throw Error(Error::Kind::Other, "A lista enviada pelo armazenamento não pôde ser lida.");
    return nextMarker;
}

} // namespace

AzureStore::AzureStore(AzureAccount account, int pageSize)
    : m_account(std::move(account))
    , m_pageSize(pageSize)
{
}

void AzureStore::upload(const QString& localFile, const BlobId& blob, const TransferControl& control) const
{
    checkBlob(blob);
    SourceFile file(localFile);
    AzureClient client(m_account);
    // The content type belongs to the request that makes the blob visible, be it the single one or
    // the list; the blocks carry none.
    AzureRequest request{.method = "PUT", .target = blob, .headers = {{"x-ms-blob-content-type", contentTypeOf(blob)}}};
    if (file.size() <= blockSize) {
        request.headers["x-ms-blob-type"] = "BlockBlob";
        sendBlock(client, request, file, control);
    } else {
        request.query["comp"] = "blocklist";
        request.body = BlockStager(m_account, blob, file).stage(control);
        // Senders that stop between two blocks leave no error behind, so stage() can return a list
        // whose blocks were not all sent.
        control.throwIfStopped();
        // Plain send() is enough here, since sending the blocks has already created a missing
        // container.
        client.send(request); // Not to be stopped half-way: the caller could not know whether the blob exists.
    }
    control.report(file.size(), file.size());
}

void AzureStore::download(const BlobId& blob, const QString& localFile, const TransferControl& control,
                          Durability durability) const
{
    checkBlob(blob);
    TargetFile file(localFile, {}, durability);
    const HttpResponse response = AzureClient(m_account).send(
        {.target = blob, .sink = [&](QByteArrayView piece) { file.write(piece); }}, control);

    // Without the service's own headers, this is some gateway's page and not the blob.
    const QByteArray length = response.headers.value("content-length", QByteArray::number(file.size()));
    if (length.toLongLong() != file.size() || !response.headers.contains("x-ms-blob-type"))
        throw Error(Error::Kind::Network, QString("O arquivo %1 não chegou por inteiro.").arg(blob.name));
    control.throwIfStopped();
    file.commit();
    control.report(file.size(), file.size());
}

void AzureStore::copy(const BlobId& from, const BlobId& to, const TransferControl& control) const
{
    checkBlob(to);
    const std::optional<BlobInfo> source = info(from);
    if (!source)
        throw blobNotFound(from);

    AzureClient client(m_account);
    const HttpResponse started = client.sendCreatingContainer(
        {.method = "PUT", .target = to, .headers = {{"x-ms-copy-source", m_account.addressOf(from)}}},
        {.stop = control.stop});
    const HttpResponse ended = awaitCopy(client, to, started, control);
    if (ended.headers.value("x-ms-copy-status") != "success") {
        throw Error(Error::Kind::Other, QString("A cópia do arquivo %1 falhou. %2")
                                            .arg(from.name, ended.headers.value("x-ms-copy-status-description")));
    }
    control.report(source->size, source->size);
}

void AzureStore::remove(const BlobId& blob) const
{
    checkBlob(blob);
    AzureClient(m_account).send({.method = "DELETE", .target = blob});
}

std::optional<BlobInfo> AzureStore::info(const BlobId& blob) const
{
    checkBlob(blob);
    try {
        const auto headers = AzureClient(m_account).send({.method = "HEAD", .target = blob}).headers;
        return BlobInfo{blob.name, headers["content-length"].toLongLong(), fromHttpDate(headers["last-modified"])};
    } catch (const Error& error) {
        // Only a missing blob or container is an empty answer; a refusal or a network failure goes
        // on to the caller, who must not take it for absence.
        if (error.kind() == Error::Kind::BlobNotFound || error.kind() == Error::Kind::ContainerNotFound)
            return {};
        throw;
    }
}

QList<BlobInfo> AzureStore::list(const QString& container, const QString& prefix) const
{
    checkContainer(container);
    AzureRequest request{.target = {container}, .query = {{"restype", "container"}}};
    if (!prefix.isEmpty())
        request.query["prefix"] = prefix.toUtf8();
    return listAllPages(request);
}

QStringList AzureStore::containers() const
{
    QStringList names;
    // A request without a target addresses the account itself, whose pages list containers in
    // place of blobs.
    for (const BlobInfo& container : listAllPages({}))
        names << container.name;
    return names;
}

QString AzureStore::address(const BlobId& blob) const
{
    checkBlob(blob);
    return m_account.addressOf(blob);
}

std::optional<BlobId> AzureStore::blobAt(const QString& address) const
{
    const QUrl url(address.trimmed());
    const QUrl& own = m_account.endpoint;
    // The closing slash keeps an endpoint path "/acc" from matching "/acc2/x"; what follows it is
    // container and name.
    const QString base = own.path(QUrl::FullyDecoded) + '/';
    const QString path = url.path(QUrl::FullyDecoded);
    if (url.scheme() == own.scheme() && url.host() == own.host() && url.port() == own.port() && path.startsWith(base))
        return blobAtPath(path.mid(base.size()));
    // Qualified, because the bare name would find this method again.
    return storage::blobAt(address);
}

QList<BlobInfo> AzureStore::listAllPages(AzureRequest request) const
{
    AzureClient client(m_account);
    request.query["comp"] = "list";
    request.query["maxresults"] = QByteArray::number(m_pageSize);

    QList<BlobInfo> entries;
    // The right side is evaluated before the marker entry is created, so the first request carries
    // none. An empty marker means the last page: twelve entries at a page size of five take at
    // least three requests.
    do
        request.query["marker"] = readPage(client.send(request).body, entries).toUtf8();
    while (!request.query["marker"].isEmpty());
    return entries;
}

} // namespace quorvan::storage
