/*
 * Sends mail with enviaSmtp to a test SmtpServer and compares what the server received with what
 * was asked for. failureOf turns the outcome into text, so a test expects "" for a message that
 * went out and part of the error's wording for one that did not. The server's own record then
 * shows whether a login or a message got through. Address parsing is checked on its own, without a
 * server.
 */
#include "files/mail/smtp.h"
#include "support/files.h"
#include "support/smtpserver.h"
#include "support/test.h"

#include <QJsonArray>

using namespace quorvan;
using namespace quorvan::files;
using Kind = test::SmtpServer::Kind;

namespace {

/// The error's text; empty when the message was sent.
QString failureOf(const ContaEmail& conta, const MensagemSmtp& mensagem, const storage::TransferControl& control = {})
{
    // Only storage::Error becomes text; an exception of another type leaves the function and fails
    // the test.
    try {
        enviaSmtp(conta, mensagem, {}, control);
        return {};
    } catch (const storage::Error& error) {
        return error.message();
    }
}

} // namespace

class Smtp : public QObject {
    Q_OBJECT

private slots:
    void readsAddresses()
    {
        // Commas and semicolons both separate, but not a comma inside quotes, and empty parts are
        // dropped. The last part has no separator between its two addresses and is kept whole, not
        // split by guesswork.
        QCOMPARE(separaEnderecos(R"( a@b.br;; "Sá, Ana" <ana@c.br>, Rui <rui@d.br> ;x@e.br Rui <y@e.br>)"),
                 QStringList({"a@b.br", "ana@c.br", "rui@d.br", "x@e.br Rui <y@e.br>"}));
        QVERIFY(isEndereco("luiza.d'avila+x@a-b.adv.br"));
        // A line break or a > matters most here, since either would end the address early inside
        // an SMTP command.
        for (const char* wrong : {"", "a@b", "a b@c.br", "a..b@c.br", "a@b.br\n", "a@b.br>", "joão@c.br"})
            QVERIFY2(!isEndereco(wrong), wrong);
    }

    void noTextStartsAHeader()
    {
        const test::SmtpServer server(Kind::Tls);
        const QTemporaryDir folder;
        ContaEmail conta = server.account();
        conta.nome = "Ana\"\r\nX-Evil: 1";
        // Twelve repeats make 203 UTF-16 units, too long for one header line, with an emoji
        // outside the basic plane and text that resembles an encoded word. Trimmed so that no
        // space at the end blurs the comparison.
        const QString longo = QString("Ação nº 😀 =?x?= ").repeated(12).trimmed();
        // The body holds a line with a lone dot, which ends a message in SMTP unless it is
        // escaped; QUIT would then be read as a command.
        const MensagemSmtp mensagem{{.cco = {"a@b.example"}, .assunto = longo + "\r\nBcc: c@d.example"},
                                    "um\n.\nQUIT",
                                    {{longo + "\"\r\nX: 1.eml", test::writeFile(folder.filePath("empty"), "")}}};
        QCOMPARE(failureOf(conta, mensagem), "");
        QVERIFY(failureOf(conta, {{.para = {"a@b.example>\r\nRCPT TO:<c@d.example"}}}).contains("inválido"));

        // The message with the malformed recipient never arrived, so this is the first one alone.
        QCOMPARE(server.messages().size(), 1);
        const QJsonObject received = server.messages().first();
        QCOMPARE(received["recipients"].toString(), "a@b.example");
        // The full list of headers: neither the line breaks in the name nor those in the subject
        // started a new one, and the blind copy's recipient is not revealed.
        QCOMPARE(received["headers"].toObject().keys().join(' '),
                 "content-type date from message-id mime-version subject to");
        // A line break turns into one space, so the words after it stay in the subject as plain
        // text.
        QCOMPARE(received["headers"]["subject"].toString(), longo + " Bcc: c@d.example");
        QCOMPARE(received["files"].toObject().keys(), {longo + "\" X: 1.eml"});
        QCOMPARE(received["typeNames"].toArray(), QJsonArray({longo + "\" X: 1.eml"}));
        QCOMPARE(received["text"].toString(), "um\r\n.\r\nQUIT");
        QVERIFY(received["wellFormed"].toBool());
    }

    void tellsNothingToAServerItCannotTrust()
    {
        const std::pair<Kind, const char*> cases[] = {
            {Kind::UnknownAuthority, "certificate"}, {Kind::OtherName, "certificate"}, {Kind::Unencrypted, "STARTTLS"}};
        for (const auto& [kind, reason] : cases) {
            const test::SmtpServer server(kind);
            const QString failure = failureOf(server.account(), {{.para = {"a@b.example"}}});
            QVERIFY2(failure.contains(reason), qPrintable(failure));
            // The refusal has to come before the login, or the password would already have been
            // sent.
            QVERIFY(!server.sawLogin());
        }
    }

    void aCancelDeliversAllOrNothing()
    {
        const test::SmtpServer server;
        const QTemporaryDir folder;
        const MensagemSmtp mensagem{.envelope = {.para = {"a@b.example"}},
                                    .anexos = {{"a.pdf", test::writeFile(folder.filePath("a"), {1 << 20, 'x'})}}};
        const auto cancelAt = [&](double share) {
            // A new source for each call, so the first cancel does not carry over to the second
            // send.
            std::stop_source stop;
            const auto progress = [&](qint64 done, qint64 total) {
                // With 0.3 the stop is requested at the first report of 30 percent or more, with 1
                // only when all is done.
                if (done >= share * total)
                    stop.request_stop();
            };
            return failureOf(server.account(), mensagem, {progress, stop.get_token()});
        };
        QCOMPARE(cancelAt(0.3), "A transferência foi cancelada.");
        // A cancel at the very end comes too late to hold the message back, so it is reported as
        // sent, which it was.
        QCOMPARE(cancelAt(1), "");
        // One message from two attempts: the cancelled one left nothing behind on the server.
        QCOMPARE(server.messages().size(), 1);
        QCOMPARE(server.messages().first()["typeNames"].toArray(), QJsonArray({"a.pdf"}));
    }
};

QUORVAN_TEST_MAIN(Smtp)
#include "tst_smtp.moc"
