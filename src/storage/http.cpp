/*
 * Sends one HTTP request at a time through libcurl and gathers its answer. send() keeps an
 * Exchange on its stack and gives its address to the callbacks, which hand it header lines, body
 * pieces and upload counts. Exceptions must not cross libcurl's C code, so the callbacks run their
 * work inside guard() and abort the transfer when it fails.
 */
#include "storage/http.h"

#include <QByteArrayList>

namespace quorvan::storage {

namespace {

constexpr long maxRedirects = 5;

/// One request on its way: what the library's callbacks work on.
struct Exchange {
    Curl& curl;
    const HttpRequest& request;
    const TransferControl& control;
    HttpResponse response;
    // Bytes reported so far, of the request's body if it has one, otherwise of the answer's.
    qint64 moved = 0;

    // Each status line starts the response afresh: "HTTP/1.1 404 Not Found" gives 404 and drops
    // earlier headers. A repeated header keeps its last value, and the blank closing line has no
    // colon and is ignored.
    void takeHeader(const QByteArray& line)
    {
        // A proxy's answers and redirections come before the one that counts.
        if (line.startsWith("HTTP/"))
            response = {.status = line.simplified().split(' ').value(1).toInt()};
        else if (const qsizetype colon = line.indexOf(':'); colon > 0)
            response.headers.insert(line.left(colon).toLower(), line.mid(colon + 1).trimmed());
    }

    void takeBody(QByteArrayView piece)
    {
        control.throwIfStopped();
        // An error answer is kept in memory even when there is a sink, so the sink never receives
        // an error page as content.
        if (request.sink && response.ok())
            request.sink(piece);
        else if (response.body.append(piece).size() > request.maxBodySize)
            throw Error(Error::Kind::Other, "A resposta do servidor é grande demais.");

        if (request.body.isEmpty() && response.ok())
            control.report(moved += piece.size(), response.headers.value("content-length").toLongLong());
    }

    void takeSent(qint64 sent)
    {
        // libcurl also calls when nothing has moved: counts of 0, 500, 500 and 900 give two
        // reports, 500 and 900.
        if (sent > moved)
            control.report(moved = sent, request.body.size());
    }
};

// The unnamed size is always 1 in libcurl, so the last one is the byte count. The data has no
// closing zero.
size_t onHeader(char* data, size_t, size_t size, Exchange* exchange)
{
    return exchange->curl.guard([=] { exchange->takeHeader({data, qsizetype(size)}); }) ? size : CURL_WRITEFUNC_ERROR;
}

size_t onBody(char* data, size_t, size_t size, Exchange* exchange)
{
    return exchange->curl.guard([=] { exchange->takeBody({data, qsizetype(size)}); }) ? size : CURL_WRITEFUNC_ERROR;
}

int onProgress(Exchange* exchange, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent)
{
    // Zero lets the transfer go on, hence the negation.
    return !exchange->curl.guard([=] { exchange->takeSent(sent); });
}

CurlList headerLines(const HttpRequest& request)
{
    // A name without a value keeps the library from adding that header itself.
    QMap<QByteArray, QByteArray> headers{{"content-type", {}}, {"expect", {}}};
    // Lower case makes a caller's Content-Type replace the empty entry above instead of standing
    // beside it.
    for (const auto& [name, value] : request.headers.asKeyValueRange())
        headers.insert(name.toLower(), value);

    QByteArrayList lines;
    for (const auto& [name, value] : headers.asKeyValueRange()) {
        lines << name + ": " + value;
        // A line break inside a value would begin another header line.
        if (lines.last().contains('\r') || lines.last().contains('\n'))
            throw Error(Error::Kind::Other, "Cabeçalho HTTP inválido: " + name);
    }
    return curlList(lines);
}

void setMethod(CURL* handle, const HttpRequest& request)
{
    // As a custom method, HEAD would leave libcurl waiting for a body that never comes.
    if (request.method == "HEAD")
        setOption(handle, CURLOPT_NOBODY, 1L);
    else if (request.method != "GET" && request.method != "POST")
        setOption(handle, CURLOPT_CUSTOMREQUEST, request.method.constData());

    if (request.method == "POST" || request.method == "PUT") {
        // With the size given, the body may contain zero bytes. libcurl does not copy it, so the
        // request must outlive the transfer.
        setOption(handle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
        setOption(handle, CURLOPT_POSTFIELDS, request.body.constData());
    }
}

} // namespace

HttpClient::HttpClient(const NetworkSettings& network)
    : m_curl(network)
{
}

HttpResponse HttpClient::send(const HttpRequest& request, const TransferControl& control)
{
    Exchange exchange{m_curl, request, control};
    // Must live until perform() returns, because libcurl keeps only the pointer.
    const CurlList headers = headerLines(request);

    CURL* handle = m_curl.begin(request.url.toEncoded(), request.timeouts);
    setMethod(handle, request);
    setOption(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    setOption(handle, CURLOPT_USERAGENT, "Quorvan");
    setOption(handle, CURLOPT_FOLLOWLOCATION, long(request.followRedirects));
    // Matters only when the request asks to follow; otherwise a 302 is itself the answer.
    setOption(handle, CURLOPT_MAXREDIRS, maxRedirects);
    setOption(handle, CURLOPT_HTTPHEADER, headers.get());
    setOption(handle, CURLOPT_HEADERFUNCTION, onHeader);
    setOption(handle, CURLOPT_HEADERDATA, &exchange);
    setOption(handle, CURLOPT_WRITEFUNCTION, onBody);
    setOption(handle, CURLOPT_WRITEDATA, &exchange);
    setOption(handle, CURLOPT_XFERINFOFUNCTION, onProgress);
    setOption(handle, CURLOPT_XFERINFODATA, &exchange);
    // Without this libcurl never calls onProgress().
    setOption(handle, CURLOPT_NOPROGRESS, 0L);

    m_curl.perform(control);
    return std::move(exchange.response);
}

} // namespace quorvan::storage
