#include "files/mail/headers.h"

#include "platform/files.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QUuid>

namespace quorvan::files {

namespace {

constexpr char fold[] = "\r\n ";

// Bytes of text for one line, which then stays within 76 characters once it is encoded.
constexpr int encodedWordBytes = 39;
constexpr int parameterBytes = 18;

QString oneLine(QString text)
{
    static const QRegularExpression breaks(R"([\p{Cc}\p{Zl}\p{Zp}]+)");
    return text.replace(breaks, " ").trimmed();
}

/// The text as UTF-8, cut between characters.
QByteArrayList pieces(const QString& text, int most)
{
    const QByteArray bytes = oneLine(text).toUtf8();
    QByteArrayList result;
    for (qsizetype start = 0; start < bytes.size();) {
        qsizetype end = std::min(start + most, bytes.size());
        while (end < bytes.size() && (bytes[end] & 0xC0) == 0x80)
            --end;
        result << bytes.mid(start, end - start);
        start = end;
    }
    return result;
}

/// RFC 2047.
QByteArray encodedWords(const QString& text)
{
    QByteArrayList words;
    for (const QByteArray& piece : pieces(text, encodedWordBytes))
        words << "=?UTF-8?B?" + piece.toBase64() + "?=";
    return words.join(fold);
}

/// Whether it can stand in a header, also between quotes, as it is.
bool isPlain(const QString& text)
{
    static const QRegularExpression plain(R"(\A[A-Za-z0-9 .,:;()_-]{0,60}\z)");
    return plain.match(text).hasMatch();
}

/// RFC 2231.
QByteArray parameter(const QByteArray& name, const QString& value)
{
    if (isPlain(value))
        return fold + name + "=\"" + value.toLatin1() + '"';
    QByteArrayList sections;
    for (const QByteArray& piece : pieces(value, parameterBytes)) {
        sections << fold + name + '*' + QByteArray::number(sections.size())
                        + "*=" + (sections.isEmpty() ? "UTF-8''" : "") + piece.toPercentEncoding();
    }
    return sections.join(';');
}

QByteArray addressList(const QStringList& addresses)
{
    return addresses.join(QString(',') + fold).toLatin1();
}

} // namespace

QStringList Envelope::destinatarios() const
{
    QStringList todos = para + cc + cco;
    todos.removeDuplicates();
    return todos;
}

bool isEndereco(const QString& texto)
{
    static const QRegularExpression endereco(
        R"(\A([A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)(\.(?1))*@[A-Za-z0-9-]+(\.[A-Za-z0-9-]+)+\z)");
    constexpr int longest = 254;
    return texto.size() <= longest && endereco.match(texto).hasMatch();
}

QStringList separaEnderecos(const QString& digitado)
{
    static const QRegularExpression item(R"((?:"[^"]*"|[^,;])+)");
    static const QRegularExpression comNome(R"(\A(?:"[^"]*"|[^<>@"])*<([^<>]+)>\z)");
    QStringList enderecos;
    for (const QRegularExpressionMatch& match : item.globalMatch(digitado)) {
        const QString texto = match.captured().trimmed();
        if (const QRegularExpressionMatch nomeado = comNome.match(texto); nomeado.hasMatch())
            enderecos << nomeado.captured(1).trimmed();
        else if (!texto.isEmpty())
            enderecos << texto;
    }
    return enderecos;
}

QByteArrayList cabecalhos(const QString& nome, const QString& remetente, const Envelope& envelope)
{
    const QByteArray exibido = isPlain(nome) ? '"' + nome.toLatin1() + '"' : encodedWords(nome);
    QByteArrayList linhas{
        "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1(),
        "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::Id128) + '@' + remetente.section('@', -1).toLatin1()
            + '>',
        "From: " + (oneLine(nome).isEmpty() ? QByteArray() : exibido + fold) + '<' + remetente.toLatin1() + '>',
        "To: " + (envelope.para.isEmpty() ? "undisclosed-recipients:;" : addressList(envelope.para)),
        "Subject: " + (isPlain(envelope.assunto) ? envelope.assunto.toLatin1() : encodedWords(envelope.assunto)),
    };
    if (!envelope.cc.isEmpty())
        linhas << "Cc: " + addressList(envelope.cc);
    return linhas;
}

QByteArrayList cabecalhosDoAnexo(const QString& nome)
{
    QByteArray tipo = platform::contentTypeOf(nome);
    // These may not be Base64-encoded, and servers would look into them.
    if (tipo.startsWith("message/") || tipo.startsWith("multipart/"))
        tipo = "application/octet-stream";
    // Older mail programs read the name only from here, and as encoded words rather than RFC 2231 sections.
    const QByteArray antigo = '"' + (isPlain(nome) ? nome.toLatin1() : encodedWords(nome)) + '"';
    return {"Content-Type: " + tipo + ';' + fold + "name=" + antigo,
            "Content-Disposition: attachment;" + parameter("filename", nome)};
}

} // namespace quorvan::files
