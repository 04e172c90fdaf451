/*
 * Delivers one message through libcurl's SMTP support. enviaSmtp checks the addresses, builds the
 * recipient and header lists, then opens the handle, attaches a MIME body and performs the
 * transfer. The two callbacks share a Dialogue, which carries the server's refusals out and the
 * progress and stop requests through. libcurl holds plain pointers to the lists, the body and the
 * Dialogue, so these locals must live until perform returns.
 */
#include "files/mail/smtp.h"

#include "storage/curl.h"

#include <QFile>
#include <QRegularExpression>

namespace quorvan::files {

namespace {

using storage::Error;
struct MimeFree {
    void operator()(curl_mime* mime) const { storage::curl().mimeFree(mime); }
};
using Mime = std::unique_ptr<curl_mime, MimeFree>;

/// Servers scan a large message before they answer.
constexpr storage::Timeouts timeouts{.stall = std::chrono::seconds(180)};

/// The library's least. It allocates twice this for every few lines of an attachment.
constexpr long uploadBuffer = 16 << 10;

/// What the library's callbacks work on.
struct Dialogue {
    storage::Curl& curl;
    const storage::TransferControl& control;
    QString refusal; ///< In the server's own words.
};

size_t onReply(char* data, size_t, size_t size, Dialogue* dialogue)
{
    // SMTP reply codes starting with 4 or 5 are refusals, so "550 mailbox unavailable" is kept and
    // "250 OK" is not. The buffer has no terminating zero, hence the explicit size.
    if (size > 0 && (data[0] == '4' || data[0] == '5'))
        dialogue->refusal += '\n' + QString::fromUtf8(data, qsizetype(size)).trimmed();
    // Any other count would make libcurl abort the transfer.
    return size;
}

int onProgress(Dialogue* dialogue, curl_off_t, curl_off_t, curl_off_t total, curl_off_t sent)
{
    // The work runs inside guard because a C++ exception must not unwind through libcurl's C
    // frames. A nonzero return aborts the transfer.
    return !dialogue->curl.guard([=] {
        if (total > 0)
            dialogue->control.report(sent, total);
        // With a total of 1000, a stop still counts at 999 bytes but not at 1000, when the server
        // may already be accepting the message. While the total is unknown, a stop counts too.
        if (total <= 0 || sent < total)
            dialogue->control.throwIfStopped();
    });
}

/// The account may come straight from the database, and addresses go into commands and headers as they are.
void checkAddresses(const ContaEmail& conta, const Envelope& envelope)
{
    if (!isServidor(conta.servidor))
        throw Error(Error::Kind::Other, "Servidor SMTP inválido: " + conta.servidor);
    // The sender is checked with the recipients, since it also goes into a command, MAIL FROM.
    for (const QString& endereco : envelope.destinatarios() + QStringList{conta.email}) {
        if (!isEndereco(endereco))
            throw Error(Error::Kind::Other, "Endereço de e-mail inválido: " + endereco);
    }
}

curl_mimepart* addPart(curl_mime* mime, const QByteArrayList& headers)
{
    curl_mimepart* part = storage::curl().mimeAddpart(mime);
    storage::curl().mimeEncoder(part, "base64");
    // The last argument gives the part ownership of the list, hence release(): freeing it here as
    // well would free it twice.
    storage::curl().mimeHeaders(part, storage::curlList(headers).release(), true);
    return part;
}

Mime bodyOf(CURL* handle, const MensagemSmtp& mensagem)
{
    static const QRegularExpression lineBreak("\r\n?|\n");
    Mime mime(storage::curl().mimeInit(handle));
    // SMTP lines end in CRLF. The pattern tries the pair first, so "a\r\nb" keeps one break
    // instead of getting two, and "a\nb" becomes "a\r\nb".
    const QByteArray text = QString(mensagem.texto).replace(lineBreak, "\r\n").toUtf8();
    // libcurl copies these bytes, so text may go out of scope before the transfer.
    storage::curl().mimeData(addPart(mime.get(), {"Content-Type: text/plain; charset=UTF-8"}), text.constData(),
                             text.size());
    for (const AnexoLocal& anexo : mensagem.anexos) {
        curl_mimepart* part = addPart(mime.get(), cabecalhosDoAnexo(anexo.nome));
        // Only the path is recorded here. The contents are read during the transfer, so the file
        // must stay in place until then.
        if (storage::curl().mimeFiledata(part, QFile::encodeName(anexo.caminho).constData()) != CURLE_OK)
            throw Error(Error::Kind::LocalFile, "Não foi possível ler o anexo " + anexo.nome);
    }
    return mime;
}

CURL* connectTo(storage::Curl& curl, const ContaEmail& conta)
{
    const QString url =
        QString("%1://%2:%3").arg(conta.tlsDireto ? "smtps" : "smtp", conta.servidor, QString::number(conta.porta));
    CURL* handle = curl.begin(url.toLatin1(), timeouts);
    // With plain "smtp" the connection starts unencrypted and must be upgraded. This option makes
    // the transfer fail if it can't be, before the password is sent.
    storage::setOption(handle, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    storage::setOption(handle, CURLOPT_UPLOAD_BUFFERSIZE, uploadBuffer);
    storage::setOption(handle, CURLOPT_FORBID_REUSE, 1L); // The goodbye is said while the callbacks' data still lives.
    // An account without a user name sends without logging in.
    if (!conta.usuario.isEmpty()) {
        // libcurl copies string options, so these temporaries may die at the end of the statement.
        storage::setOption(handle, CURLOPT_USERNAME, conta.usuario.toUtf8().constData());
        storage::setOption(handle, CURLOPT_PASSWORD, conta.senha.toUtf8().constData());
    }
    return handle;
}

QByteArray bracketed(const QString& endereco)
{
    return '<' + endereco.toLatin1() + '>';
}

} // namespace

void enviaSmtp(const ContaEmail& conta, const MensagemSmtp& mensagem, const storage::NetworkSettings& network,
               const storage::TransferControl& control)
{
    checkAddresses(conta, mensagem.envelope);
    QByteArrayList destinatarios;
    for (const QString& endereco : mensagem.envelope.destinatarios())
        destinatarios << bracketed(endereco);
    const storage::CurlList recipients = storage::curlList(destinatarios);
    const storage::CurlList headers = storage::curlList(cabecalhos(conta.nome, conta.email, mensagem.envelope));

    storage::Curl curl(network);
    Dialogue dialogue{curl, control};
    CURL* handle = connectTo(curl, conta);
    const Mime body = bodyOf(handle, mensagem);
    storage::setOption(handle, CURLOPT_MAIL_FROM, bracketed(conta.email).constData());
    storage::setOption(handle, CURLOPT_MAIL_RCPT, recipients.get());
    storage::setOption(handle, CURLOPT_HTTPHEADER, headers.get());
    storage::setOption(handle, CURLOPT_MIMEPOST, body.get());
    storage::setOption(handle, CURLOPT_HEADERFUNCTION, onReply);
    storage::setOption(handle, CURLOPT_HEADERDATA, &dialogue);
    storage::setOption(handle, CURLOPT_XFERINFOFUNCTION, onProgress);
    storage::setOption(handle, CURLOPT_XFERINFODATA, &dialogue);
    storage::setOption(handle, CURLOPT_NOPROGRESS, 0L);

    try {
        // Only the callback may stop it. Dropped from outside, the library ends the data as if it were complete, and
        // the server delivers half a message.
        curl.perform({});
    } catch (const Error& error) {
        // The kind is kept because envia tells a cancellation and a denied login apart by it.
        throw Error(error.kind(), error.message() + dialogue.refusal);
    }
}

} // namespace quorvan::files
