/*
 * Loads libcurl at run time and runs transfers over it, routed through an optional firewall and
 * proxy. Calls go through the table that curl() fills on first use. begin() resets the one reused
 * handle and applies the route; run() drives it through a multi handle, so that a stop request can
 * cut the wait short; perform() turns the outcome into a return or an exception. What a callback
 * threw waits in m_thrown and goes before the library's own result.
 */
#include "storage/curl.h"

#include "platform/library.h"

#include <QByteArrayList>
#include <QScopeGuard>
#include <QUrl>

namespace quorvan::storage {

namespace {

constexpr int usualHttpPort = 80;
constexpr int usualSocksPort = 1080;
constexpr long bufferSize = 512 << 10;
// The longest sleep between two checks for a stop; a stop request normally ends it sooner, through
// multiWakeup.
constexpr int longestWaitMs = 1000;

/// The host may have been typed as a whole address, with scheme and port.
QUrl urlOf(const Gateway& gateway, const QString& scheme, int usualPort)
{
    // Without the leading slashes QUrl would take a bare "proxy.local" for a path and report no
    // host.
    QUrl url(gateway.host.contains("://") ? gateway.host : "//" + gateway.host);
    if (url.host().isEmpty())
        throw Error(Error::Kind::Network, QString("'%1' não é um servidor de proxy válido.").arg(gateway.host));
    // Only a typed "https" survives, and only where "http" was asked for, so that an HTTP proxy
    // can itself be reached over TLS. A SOCKS scheme replaces whatever was typed.
    if (url.scheme() != "https" || scheme != "http")
        url.setScheme(scheme);
    // The separate port field wins, then a port typed in the host, then the usual one.
    // "proxy.local:3128" gives 3128 with port 0, and 8080 with port 8080.
    url.setPort(gateway.port != 0 ? gateway.port : url.port(usualPort));
    return url;
}

bool isNamed(const Firewall& firewall)
{
    return firewall.type != Firewall::Type::None && !firewall.gateway.host.isEmpty();
}

// Callers check isNamed() first, since an empty host throws. Any type but Tunnel and Socks4 ends
// up as "socks5h".
QUrl urlOf(const Firewall& firewall)
{
    if (firewall.type == Firewall::Type::Tunnel)
        return urlOf(firewall.gateway, "http", usualHttpPort);
    // With SOCKS 5 the firewall resolves the names, which a closed network may be unable to.
    return urlOf(firewall.gateway, firewall.type == Firewall::Type::Socks4 ? "socks4" : "socks5h", usualSocksPort);
}

unsigned long schemesOf(Proxy::Authentication authentication)
{
    switch (authentication) {
    case Proxy::Authentication::Basic:
        return CURLAUTH_BASIC;
    case Proxy::Authentication::Digest:
        return CURLAUTH_DIGEST;
    case Proxy::Authentication::Ntlm:
        return CURLAUTH_NTLM;
    case Proxy::Authentication::Negotiate:
        return CURLAUTH_NEGOTIATE;
    case Proxy::Authentication::Proprietary:
        // Lets the library choose among the schemes that the proxy offers.
        return CURLAUTH_ANY;
    case Proxy::Authentication::None:
        break;
    }
    return CURLAUTH_NONE;
}

void setServer(CURL* handle, CURLoption option, const QUrl& url)
{
    // The library copies string options, so the encoded temporary may die after the call. Lists
    // and the error buffer are not copied and must stay alive.
    setOption(handle, option, url.toEncoded().constData());
    setOption(handle, CURLOPT_NOPROXY, ""); // The system's exceptions are for the system's proxy.
}

void setLogin(CURL* handle, const Gateway& gateway)
{
    setOption(handle, CURLOPT_PROXYUSERNAME, gateway.user.toUtf8().constData());
    setOption(handle, CURLOPT_PROXYPASSWORD, gateway.password.toUtf8().constData());
}

void useFirewall(CURL* handle, const Firewall& firewall)
{
    if (isNamed(firewall))
        setServer(handle, CURLOPT_PROXY, urlOf(firewall));
    setOption(handle, CURLOPT_HTTPPROXYTUNNEL, long(firewall.type == Firewall::Type::Tunnel));
    if (!firewall.gateway.user.isEmpty())
        setLogin(handle, firewall.gateway);
}

void useProxy(CURL* handle, const Proxy& proxy)
{
    // With no host CURLOPT_PROXY stays unset, which leaves the choice to the system's settings.
    if (!proxy.gateway.host.isEmpty())
        setServer(handle, CURLOPT_PROXY, urlOf(proxy.gateway, "http", usualHttpPort));
    setOption(handle, CURLOPT_PROXYAUTH, schemesOf(proxy.authentication));
    // Negotiate uses the user's ticket, but is only tried when there is a login, even an empty one.
    const bool hasLogin = !proxy.gateway.user.isEmpty() || proxy.authentication == Proxy::Authentication::Negotiate;
    if (hasLogin && proxy.authentication != Proxy::Authentication::None)
        setLogin(handle, proxy.gateway);
}

/// The library keeps one login for both, and would hand the firewall's to the proxy. So where they differ its own
/// authentication is switched off, and the proxy's login goes in a header of ours, which only Basic allows.
CurlList passThroughSocks(CURL* handle, const Firewall& firewall, const Proxy& proxy)
{
    const auto loginOf = [](const Gateway& gateway) { return (gateway.user + ':' + gateway.password).toUtf8(); };
    const bool hasLogin = !firewall.gateway.user.isEmpty();
    QUrl url = urlOf(firewall);
    if (hasLogin) {
        // This login travels inside the pre-proxy's address, because the separate user and
        // password options belong to the proxy. toEncoded() escapes characters such as "@" that
        // would otherwise split the address.
        url.setUserName(firewall.gateway.user);
        url.setPassword(firewall.gateway.password);
    }
    setOption(handle, CURLOPT_PRE_PROXY, url.toEncoded().constData());
    if (!hasLogin || loginOf(firewall.gateway) == loginOf(proxy.gateway)
        || proxy.authentication == Proxy::Authentication::Negotiate)
        return curlList({});

    // Overrides what useProxy() set before, so this function has to run after it.
    setOption(handle, CURLOPT_PROXYAUTH, CURLAUTH_NONE);
    if (proxy.gateway.user.isEmpty() || proxy.authentication == Proxy::Authentication::None)
        return curlList({});
    // The other schemes answer a challenge from the proxy, which a header fixed in advance cannot
    // do.
    if (proxy.authentication != Proxy::Authentication::Basic)
        throw Error(Error::Kind::Network, "Com usuários diferentes no firewall e no proxy, use o esquema authBasic.");

    CurlList headers = curlList({"Proxy-Authorization: Basic " + loginOf(proxy.gateway).toBase64()});
    // The handle keeps only this pointer, so the list goes back to the caller, who holds it until
    // the transfer has ended.
    setOption(handle, CURLOPT_PROXYHEADER, headers.get());
    return headers;
}

CurlLibrary load()
{
    try {
        const platform::SharedLibrary library("libcurl.so.4");
        // Starts with every pointer null. A function added to CurlLibrary needs its own line
        // below, or calling it would go through a null pointer.
        CurlLibrary loaded{};
        library.take(loaded.globalInit, "curl_global_init");
        library.take(loaded.easyInit, "curl_easy_init");
        library.take(loaded.easyReset, "curl_easy_reset");
        library.take(loaded.easyCleanup, "curl_easy_cleanup");
        library.take(loaded.easySetopt, "curl_easy_setopt");
        library.take(loaded.easyStrerror, "curl_easy_strerror");
        library.take(loaded.multiInit, "curl_multi_init");
        library.take(loaded.multiCleanup, "curl_multi_cleanup");
        library.take(loaded.multiAddHandle, "curl_multi_add_handle");
        library.take(loaded.multiRemoveHandle, "curl_multi_remove_handle");
        library.take(loaded.multiPerform, "curl_multi_perform");
        library.take(loaded.multiPoll, "curl_multi_poll");
        library.take(loaded.multiWakeup, "curl_multi_wakeup");
        library.take(loaded.multiInfoRead, "curl_multi_info_read");
        library.take(loaded.slistAppend, "curl_slist_append");
        library.take(loaded.slistFreeAll, "curl_slist_free_all");
        library.take(loaded.mimeInit, "curl_mime_init");
        library.take(loaded.mimeFree, "curl_mime_free");
        library.take(loaded.mimeAddpart, "curl_mime_addpart");
        library.take(loaded.mimeData, "curl_mime_data");
        library.take(loaded.mimeFiledata, "curl_mime_filedata");
        library.take(loaded.mimeEncoder, "curl_mime_encoder");
        library.take(loaded.mimeHeaders, "curl_mime_headers");
        return loaded;
    } catch (const std::runtime_error& error) {
        throw Error(Error::Kind::Network, QString("Não foi possível iniciar o acesso à rede. %1").arg(error.what()));
    }
}

} // namespace

const CurlLibrary& curl()
{
    // A failed load leaves it uninitialised, so the next call tries again.
    static const CurlLibrary library = load();
    return library;
}

void throwWrongOptionType(CURLoption option)
{
    throw Error(Error::Kind::Other, QString("A opção %1 de rede recebeu um valor de outro tipo.").arg(int(option)));
}

void checkOptionSet(CURLoption option, CURLcode result)
{
    if (result != CURLE_OK)
        throw Error(Error::Kind::Other, QString("A biblioteca de rede recusou a opção %1 (%2).")
                                            .arg(QString::number(int(option)), curl().easyStrerror(result)));
}

// A named proxy comes first, with a SOCKS firewall placed in front of it; a Tunnel firewall would
// need the same option as the proxy and is not used then. An auto-detected proxy gives way to a
// named firewall.
CurlList applyNetworkSettings(CURL* handle, const NetworkSettings& network)
{
    const auto& [firewall, proxy] = network;

    // Left without a proxy, the library takes the system's: that is the auto-detection.
    if (!proxy.gateway.host.isEmpty() || (proxy.gateway.autoDetect && !isNamed(firewall))) {
        useProxy(handle, proxy);
        if (isNamed(firewall) && firewall.type != Firewall::Type::Tunnel)
            return passThroughSocks(handle, firewall, proxy);
    } else if (isNamed(firewall) || firewall.gateway.autoDetect) {
        useFirewall(handle, firewall);
    } else {
        setOption(handle, CURLOPT_PROXY, "");
    }
    return curlList({});
}

CurlList curlList(const QByteArrayList& lines)
{
    // Appending copies the line and returns the head of the list. No lines give a null list, which
    // CurlList never tries to free.
    curl_slist* list = nullptr;
    for (const QByteArray& line : lines)
        list = curl().slistAppend(list, line.constData());
    return CurlList(list);
}

Curl::Curl(NetworkSettings network)
    : m_network(std::move(network))
{
    // Runs once for the process; each later Curl checks the same stored result.
    static const CURLcode started = curl().globalInit(CURL_GLOBAL_DEFAULT);
    m_multi.reset(curl().multiInit());
    m_easy.reset(curl().easyInit());
    if (started != CURLE_OK || !m_multi || !m_easy)
        throw Error(Error::Kind::Network, "Não foi possível iniciar o acesso à rede.");
}

CURL* Curl::begin(const QByteArray& url, const Timeouts& timeouts)
{
    CURL* handle = m_easy.get();
    // Drops the options of the previous transfer but keeps open connections. Callers must
    // therefore set theirs after begin(), each time.
    curl().easyReset(handle);
    setOption(handle, CURLOPT_URL, url.constData());
    // Keeps the library from using signals for its timeouts, which would disturb a program with
    // several threads.
    setOption(handle, CURLOPT_NOSIGNAL, 1L);
    setOption(handle, CURLOPT_QUICK_EXIT, 1L); // Stopping does not wait for a name lookup.
    setOption(handle, CURLOPT_ERRORBUFFER, m_errorText);
    setOption(handle, CURLOPT_BUFFERSIZE, bufferSize);
    setOption(handle, CURLOPT_UPLOAD_BUFFERSIZE, bufferSize);
    setOption(handle, CURLOPT_CONNECTTIMEOUT, long(timeouts.connect.count()));
    setOption(handle, CURLOPT_TIMEOUT, long(timeouts.total.count()));
    // Works with the next option: with the default stall time, an average below 1 byte per second
    // for 60 seconds fails the transfer.
    setOption(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    setOption(handle, CURLOPT_LOW_SPEED_TIME, long(timeouts.stall.count()));
    // OpenSSL's own way to name other authorities, which the library's built-in path would override.
    if (const QByteArray authorities = qgetenv("SSL_CERT_FILE"); !authorities.isEmpty())
        setOption(handle, CURLOPT_CAINFO, authorities.constData());
    // The assignment frees the previous transfer's list, which the handle has not pointed to since
    // the reset above.
    m_proxyHeaders = applyNetworkSettings(handle, m_network);
    return handle;
}

void Curl::perform(const TransferControl& control)
{
    m_thrown = nullptr;
    const CURLcode result = run(control);
    // A callback that fails makes the library report a mere abort or write error, so the exception
    // behind it is thrown first.
    if (m_thrown)
        std::rethrow_exception(m_thrown);
    // An HTTP status such as 404 still counts as CURLE_OK here, unless the caller has set
    // CURLOPT_FAILONERROR.
    if (result != CURLE_OK) {
        throw Error(result == CURLE_LOGIN_DENIED ? Error::Kind::Denied : Error::Kind::Network,
                    QString("Falha na comunicação com o servidor: %1")
                        .arg(m_errorText[0] != '\0' ? m_errorText : curl().easyStrerror(result)));
    }
}

// On false the callback must return the value that makes the library abort; otherwise the transfer
// runs on and the exception surfaces only at its end.
bool Curl::guard(const std::function<void()>& work) noexcept
{
    try {
        work();
        return true;
    } catch (...) {
        m_thrown = std::current_exception();
        return false;
    }
}

CURLcode Curl::run(const TransferControl& control)
{
    CURLM* multi = m_multi.get();
    curl().multiAddHandle(multi, m_easy.get());
    // Also runs when a stop throws out of the loop, so the handle can be added again next time.
    // Being declared before the stop callback, it is destroyed after it.
    const auto detach = qScopeGuard([&] { curl().multiRemoveHandle(multi, m_easy.get()); });
    // May run on the thread that requests the stop. A wakeup sent before the poll starts makes
    // that poll return at once, so a stop just after the check below is not lost.
    const std::stop_callback wake(control.stop, [multi] { curl().multiWakeup(multi); });

    // Starts at 1 only to enter the loop. Once multiPerform reports 0 there is no further stop
    // check, so a transfer that has just finished counts as finished.
    for (int running = 1; running > 0;) {
        control.throwIfStopped();
        if (curl().multiPerform(multi, &running) != CURLM_OK
            || (running > 0 && curl().multiPoll(multi, nullptr, 0, longestWaitMs, nullptr) != CURLM_OK))
            return CURLE_FAILED_INIT;
    }
    int queued = 0;
    const CURLMsg* message = curl().multiInfoRead(multi, &queued);
    // The message belongs to the library and is gone once the handle is removed; the result is
    // copied out before the guard does that.
    return message ? message->data.result : CURLE_FAILED_INIT;
}

} // namespace quorvan::storage
