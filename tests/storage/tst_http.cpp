/*
 * Runs HttpClient against test::FakeServer objects whose handlers play a server, a proxy or a
 * firewall. A firewall handler first lets the client through and then answers as the server behind
 * it, on the same connection. Tests check the client's result and, through heard(), the bytes it
 * sent. Names under .invalid never resolve, so a request to one succeeds only when a gateway takes
 * the name as it is. The last test needs no server and checks setOption() on a curl handle.
 */
#include "failure.h"
#include "storage/http.h"
#include "support/fakeserver.h"
#include "support/test.h"

#include <QDeadlineTimer>

using namespace quorvan;
using namespace quorvan::storage;
using namespace std::chrono_literals;
using enum Error::Kind;
using Peer = test::FakeServer::Peer;

namespace {

void serve(Peer& peer)
{
    peer.readRequest();
    peer.answer("200 OK", {}, "served");
}

// Waits for a word the client does not send, which holds the connection open without an answer.
void staySilent(Peer& peer)
{
    peer.readUntil("never");
}

// The server's half of a SOCKS 5 handshake with user and password. Any login is let in; the tests
// look for it in heard(). The target must come as a host name, since that is the form that starts
// with a length byte.
void admitSocks5(Peer& peer)
{
    // Reads a length byte and then that many bytes. The appended zero stands in when the first
    // read brings nothing, so at(0) has a byte to look at.
    const auto counted = [&peer] { return peer.read(peer.read(1).append('\0').at(0)); };
    peer.read(1);
    counted();
    peer.write("\5\2"); // Asks for the login.
    peer.read(1);
    counted();
    counted();
    // The length is given because a zero byte would otherwise end the literal.
    peer.write({"\1\0", 2});
    // Version, command, reserved byte and address type; the host and a two-byte port follow.
    peer.read(4);
    counted();
    peer.read(2);
    // Success, then an IPv4 address and a port of zeros: 4 + 4 + 2 = 10 bytes.
    peer.write({"\5\0\0\1\0\0\0\0\0\0", 10});
}

/// Lets the client through as the firewall would, then answers in the place of the server behind it.
void actAsFirewall(Firewall::Type type, Peer& peer)
{
    if (type == Firewall::Type::Tunnel) {
        peer.readRequest();
        peer.write("HTTP/1.1 200 Connected\r\n\r\n");
    } else if (type == Firewall::Type::Socks4) {
        // Version, command, two bytes of port and four of address. The user follows, ended by a
        // zero byte.
        peer.read(8);
        peer.readUntil({1, '\0'});
        peer.write({"\0\x5A\0\0\0\0\0\0", 8});
    } else {
        admitSocks5(peer);
    }
    serve(peer);
}

// The password holds '@' and ':', which would split wrongly if the login were pasted into a URL.
// In a Basic login the user ends at the first colon, so the later one stays in the password.
Gateway gatewayAt(const test::FakeServer& server)
{
    return {.host = "127.0.0.1", .port = server.port(), .user = "ana", .password = "p@ss:1"};
}

QByteArray fetch(const NetworkSettings& network, const QString& url = "http://blobs.invalid/a")
{
    return HttpClient(network).send({.url = url}).body;
}

const QByteArray basicLogin = "Proxy-Authorization: Basic " + QByteArray("ana:p@ss:1").toBase64();

} // namespace

class HttpTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test row, failed ones too, so no later test inherits the proxy set in
    // usesTheSystemProxyOnlyWhenAsked().
    void cleanup() { qunsetenv("http_proxy"); }

    void passesTheFirewall_data()
    {
        QTest::addColumn<Firewall::Type>("type");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QByteArrayList>("expected");
        QTest::newRow("tunnel") << Firewall::Type::Tunnel << "blobs.invalid"
                                << QByteArrayList{"CONNECT blobs.invalid:80", basicLogin};
        QTest::newRow("SOCKS 4") << Firewall::Type::Socks4 << "10.1.2.3" << QByteArrayList{"\12\1\2\3ana"};
        // User, password and host each follow their length in octal: \15 is 13, the length of
        // blobs.invalid, which shows that the name went out unresolved.
        QTest::newRow("SOCKS 5") << Firewall::Type::Socks5 << "blobs.invalid"
                                 << QByteArrayList{"\3ana\6p@ss:1", "\15blobs.invalid"};
    }

    void passesTheFirewall()
    {
        QFETCH(Firewall::Type, type);
        QFETCH(QString, host);
        QFETCH(QByteArrayList, expected);
        const test::FakeServer firewall([type](Peer& peer) { actAsFirewall(type, peer); });
        QCOMPARE(fetch({.firewall = {type, gatewayAt(firewall)}}, "http://" + host + "/a"), "served");
        // A bare path after GET shows that the request was written for the server itself; a proxy
        // would get the whole URL.
        for (const QByteArray& piece : expected << "GET /a ")
            QVERIFY2(firewall.heard().contains(piece), firewall.heard().toPercentEncoding(" :/"));
    }

    void logsInAtTheProxy_data()
    {
        using enum Proxy::Authentication;
        QTest::addColumn<Proxy::Authentication>("authentication");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("basic") << Basic << basicLogin;
        QTest::newRow("digest") << Digest << QByteArray("Proxy-Authorization: Digest username=\"ana\"");
        // The proxy below offers only Digest, so that is what must be chosen.
        QTest::newRow("what is offered") << Proprietary << QByteArray("Proxy-Authorization: Digest");
        QTest::newRow("NTLM") << Ntlm << QByteArray("Proxy-Authorization: NTLM ");
        // Empty text is found in anything, so for this row the 407 status is the real check.
        QTest::newRow("none") << None << QByteArray();
    }

    void logsInAtTheProxy()
    {
        QFETCH(Proxy::Authentication, authentication);
        QFETCH(QByteArray, expected);
        const test::FakeServer proxy([](Peer& peer) {
            // Digest needs the nonce from the first 407, so one connection may bring several
            // requests; the loop ends when a read comes back empty. Any login at all gets 200, so
            // the test judges only its form.
            for (QByteArray request; !(request = peer.readRequest()).isEmpty();) {
                if (request.contains("Proxy-Authorization"))
                    peer.answer("200 OK");
                else
                    peer.answer("407 Who", "Proxy-Authenticate: Digest realm=\"r\", nonce=\"n\"\r\n");
            }
        });
        HttpClient client({.proxy = {authentication, gatewayAt(proxy)}});
        QCOMPARE(client.send({.url = QUrl("http://blobs.invalid/a")}).status, expected.isEmpty() ? 407 : 200);
        QVERIFY(proxy.heard().startsWith("GET http://blobs.invalid/a "));
        QVERIFY(proxy.heard().contains(expected));
    }

    void reachesTheProxyThroughTheFirewall()
    {
        const test::FakeServer firewall([](Peer& peer) { actAsFirewall(Firewall::Type::Socks5, peer); });
        const Gateway proxy{.host = "proxy.invalid", .port = 3128, .user = "bia", .password = "outra"};
        // Authentication stays at its default here, and serve() asks for no login, so the proxy's
        // must be sent unasked.
        QCOMPARE(fetch({{Firewall::Type::Socks5, gatewayAt(firewall)}, {.gateway = proxy}}), "served");
        for (const QByteArray& piece :
             QByteArrayList{"\3ana\6p@ss:1", "\15proxy.invalid", "GET http://blobs.invalid/a ",
                            QByteArray("bia:outra").toBase64()})
            QVERIFY2(firewall.heard().contains(piece), firewall.heard().toPercentEncoding(" :/"));
        QVERIFY(!firewall.heard().contains(basicLogin));
    }

    void usesTheSystemProxyOnlyWhenAsked()
    {
        const test::FakeServer server(serve);
        qputenv("http_proxy", server.url().toEncoded());
        QCOMPARE(fetch({.proxy = {.gateway = {.autoDetect = true}}}), "served");
        QCOMPARE(fetch({.firewall = {.gateway = {.autoDetect = true}}}), "served");

        // An exemption for the local machine would let the next request go direct even if
        // http_proxy were obeyed, and the check would prove nothing.
        qunsetenv("no_proxy");
        qunsetenv("NO_PROXY");
        fetch({}, server.url("/direct").toString());
        // http_proxy names this same server, so it hears the request either way; only the bare
        // path tells a direct one.
        QVERIFY(server.heard().contains("GET /direct "));
    }

    void givesUpOnASilentServer()
    {
        const test::FakeServer server(staySilent);
        QCOMPARE(failureOf([&] { HttpClient({}).send({.url = server.url(), .timeouts = {.stall = 1s}}); }), Network);
    }

    void stopsWhileWaiting()
    {
        std::stop_source source;
        const test::FakeServer server([&](Peer& peer) {
            peer.readRequest();
            // Comes once the request has arrived, so the client is by then waiting for an answer.
            source.request_stop();
            staySilent(peer);
        });
        // libcurl calls its progress function only about once a second on an idle transfer, so a
        // stop noticed there alone could come too late.
        const QDeadlineTimer soon(900ms);
        QCOMPARE(failureOf([&] { HttpClient({}).send({.url = server.url()}, {.stop = source.get_token()}); }),
                 Cancelled);
        QVERIFY(!soon.hasExpired());
    }

    void distrustsTheOtherSide()
    {
        const test::FakeServer target(serve);
        const test::FakeServer server([&](Peer& peer) {
            const QByteArray place =
                peer.readRequest().contains("/file") ? "file:///etc/passwd" : target.url().toEncoded();
            peer.answer("302 Found", "Location: " + place + "\r\n");
        });
        const auto send = [](const HttpRequest& request) { return HttpClient({}).send(request); };
        // Unless asked to follow, the client hands back the redirect itself.
        QCOMPARE(send({.url = server.url()}).status, 302);
        QCOMPARE(send({.url = server.url(), .followRedirects = true}).body, "served");
        QCOMPARE(failureOf([&] { send({.url = server.url("/file"), .followRedirects = true}); }), Network);
        // "served" has 6 bytes, over the limit of 3.
        QCOMPARE(failureOf([&] { send({.url = target.url(), .maxBodySize = 3}); }), Other);
        // Sent as it stands, the line break would turn one header into two.
        QCOMPARE(failureOf([&] { send({.url = target.url(), .headers = {{"a", "b\r\nc: d"}}}); }), Other);
    }

    /// A value of the wrong width would be read as garbage by the library, so it never gets there.
    void setsAnOptionOnlyWithAValueOfItsTypeAndThatTheLibraryTakes()
    {
        Curl curl({});
        CURL* handle = curl.begin("http://blobs.invalid/a", {});
        // The + in the calls below turns this into a plain function pointer. No transfer runs, so
        // it is not called.
        const auto onBody = [](char*, size_t, size_t size, void*) { return size; };
        // Plain ints go to an option that takes a long and, next, to one that takes a curl_off_t,
        // so setOption() has to convert them.
        QCOMPARE(failureOf([&] { setOption(handle, CURLOPT_MAXREDIRS, 3); }), std::nullopt);
        QCOMPARE(failureOf([&] { setOption(handle, CURLOPT_POSTFIELDSIZE_LARGE, 7); }), std::nullopt);
        QCOMPARE(failureOf([&] { setOption(handle, CURLOPT_USERAGENT, "Quorvan"); }), std::nullopt);
        QCOMPARE(failureOf([&] { setOption(handle, CURLOPT_WRITEDATA, nullptr); }), std::nullopt);
        QCOMPARE(failureOf([&] { setOption(handle, CURLOPT_WRITEFUNCTION, +onBody); }), std::nullopt);

        QCOMPARE(failureOf([&] { setOption(handle, CURLOPT_MAXREDIRS, "3"); }), Other);
        QCOMPARE(failureOf([&] { setOption(handle, CURLOPT_USERAGENT, 1L); }), Other);
        // Data pointers and function pointers must not stand in for each other, in either
        // direction.
        QCOMPARE(failureOf([&] { setOption(handle, CURLOPT_WRITEFUNCTION, handle); }), Other);
        QCOMPARE(failureOf([&] { setOption(handle, CURLOPT_WRITEDATA, +onBody); }), Other);
        // Of the right type, but refused: the transfer would not be the one asked for.
        QCOMPARE(failureOf([&] { setOption(handle, CURLOPT_USE_SSL, 99L); }), Other);
        // One unknown name is enough for the whole list to be refused.
        QCOMPARE(failureOf([&] { setOption(handle, CURLOPT_PROTOCOLS_STR, "http,gopherish"); }), Other);
    }
};

QUORVAN_TEST_MAIN(HttpTest)
#include "tst_http.moc"
