#include "files/mail/smtp.h"

#include "storage/curl.h"

#include <QFile>
#include <QRegularExpression>

namespace quorvan::files {

namespace {

using storage::Error;
using Mime = std::unique_ptr<curl_mime, decltype(&curl_mime_free)>;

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
    if (size > 0 && (data[0] == '4' || data[0] == '5'))
        dialogue->refusal += '\n' + QString::fromUtf8(data, qsizetype(size)).trimmed();
    return size;
}

int onProgress(Dialogue* dialogue, curl_off_t, curl_off_t, curl_off_t total, curl_off_t sent)
{
    return !dialogue->curl.guard([=] {
        if (total > 0)
            dialogue->control.report(sent, total);
        if (total <= 0 || sent < total)
            dialogue->control.throwIfStopped();
    });
}

/// The account may come straight from the database, and addresses go into commands and headers as they are.
void checkAddresses(const ContaEmail& conta, const Envelope& envelope)
{
    if (!isServidor(conta.servidor))
        throw Error(Error::Kind::Other, "Servidor SMTP inválido: " + conta.servidor);
    for (const QString& endereco : envelope.destinatarios() + QStringList{conta.email}) {
        if (!isEndereco(endereco))
            throw Error(Error::Kind::Other, "Endereço de e-mail inválido: " + endereco);
    }
}

curl_mimepart* addPart(curl_mime* mime, const QByteArrayList& headers)
{
    curl_mimepart* part = curl_mime_addpart(mime);
    curl_mime_encoder(part, "base64");
    curl_mime_headers(part, storage::curlList(headers).release(), true);
    return part;
}

Mime bodyOf(CURL* handle, const MensagemSmtp& mensagem)
{
    static const QRegularExpression lineBreak("\r\n?|\n");
    Mime mime(curl_mime_init(handle), curl_mime_free);
    const QByteArray text = QString(mensagem.texto).replace(lineBreak, "\r\n").toUtf8();
    curl_mime_data(addPart(mime.get(), {"Content-Type: text/plain; charset=UTF-8"}), text.constData(), text.size());
    for (const AnexoLocal& anexo : mensagem.anexos) {
        curl_mimepart* part = addPart(mime.get(), cabecalhosDoAnexo(anexo.nome));
        if (curl_mime_filedata(part, QFile::encodeName(anexo.caminho).constData()) != CURLE_OK)
            throw Error(Error::Kind::LocalFile, "Não foi possível ler o anexo " + anexo.nome);
    }
    return mime;
}

CURL* connectTo(storage::Curl& curl, const ContaEmail& conta)
{
    const QString url =
        QString("%1://%2:%3").arg(conta.tlsDireto ? "smtps" : "smtp", conta.servidor, QString::number(conta.porta));
    CURL* handle = curl.begin(url.toLatin1(), timeouts);
    curl_easy_setopt(handle, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(handle, CURLOPT_UPLOAD_BUFFERSIZE, uploadBuffer);
    curl_easy_setopt(handle, CURLOPT_FORBID_REUSE, 1L); // The goodbye is said while the callbacks' data still lives.
    if (!conta.usuario.isEmpty()) {
        curl_easy_setopt(handle, CURLOPT_USERNAME, conta.usuario.toUtf8().constData());
        curl_easy_setopt(handle, CURLOPT_PASSWORD, conta.senha.toUtf8().constData());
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
    curl_easy_setopt(handle, CURLOPT_MAIL_FROM, bracketed(conta.email).constData());
    curl_easy_setopt(handle, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(handle, CURLOPT_MIMEPOST, body.get());
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, onReply);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &dialogue);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &dialogue);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);

    try {
        // Only the callback may stop it. Dropped from outside, the library ends the data as if it were complete, and
        // the server delivers half a message.
        curl.perform({});
    } catch (const Error& error) {
        throw Error(error.kind(), error.message() + dialogue.refusal);
    }
}

} // namespace quorvan::files
