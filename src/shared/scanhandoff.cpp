/*
 * Passes a scan request one way and its result the other through two envelope files in the Logs
 * temp folder. Each file has a function that writes it and one that reads it back, and the two
 * must agree on keys and formats. The origin of the scan travels in both files and is read by one
 * shared function. A reader returns nothing when the envelope cannot be read, and the result's
 * reader also when its content is not a finished answer.
 */
#include "shared/scanhandoff.h"

#include "shared/envelope.h"
#include "shared/installation.h"
#include "shared/temptree.h"

// The keys' odd spellings are part of the files' format.
namespace quorvan {

namespace {

// Put before the host on writing and removed on reading, so the two sides must share it.
constexpr QLatin1String serverPrefix("Server=tcp:");

/// Both files spell these keys alike but for their case, which does not count.
OrigemScanner origemDe(const EnvelopeRecord& record)
{
    // Both files are read through here, so a field added to the origin has to be written by both
    // gravaPedidoScanner() and gravaRespostaScanner().
    return {.pastaBlob = record.text("PastaBlob"),
            .modulo = record.text("Modulo"),
            .tabelaOrigem = record.text("TabelaOrigem"),
            .tipoOrigem = record.text("TipoOrigem"),
            .formOrigem = record.text("FormOrigem"),
            .frameOrigem = record.text("FrameOrigem"),
            .codOrigem = record.integer("CodOrigem"),
            .codTpOrigem = record.integer("CodTpOrigem")};
}

} // namespace

QString arquivoPedidoScanner()
{
    return tempFolder(TempFolder::Logs) + "/VarScanner.inf";
}

bool gravaPedidoScanner(const PedidoScanner& pedido)
{
    const db::Parameters& database = pedido.database;
    EnvelopeRecord record;
    // Host "srv" with port "1433" becomes "Server=tcp:srv,1433". Without a port the comma is left
    // out too, and the reader then gets an empty port.
    record.setText("Server", serverPrefix + database.host + (database.port.isEmpty() ? "" : ',' + database.port));
    record.setText("DataBase", database.database);
    record.setText("UserName", database.user);
    // Written with setSecret(), so it has to be read with secret() and not with text().
    record.setSecret("PassWord", database.password);
    record.setInteger("COD_USER", pedido.codUser);
    record.setText("Apelido", pedido.apelido);
    record.setText("PastaBlob", pedido.origem.pastaBlob);
    record.setText("TabelaORigem", pedido.origem.tabelaOrigem);
    record.setText("TipoOrigem", pedido.origem.tipoOrigem);
    record.setInteger("codOrigem", pedido.origem.codOrigem);
    record.setInteger("codTPOrigem", pedido.origem.codTpOrigem);
    record.setText("Modulo", pedido.origem.modulo);
    record.setText("formOrigem", pedido.origem.formOrigem);
    record.setText("frameOrigem", pedido.origem.frameOrigem);
    return writeEnvelope(arquivoPedidoScanner(), record);
}

std::optional<PedidoScanner> lePedidoScanner()
{
    const std::optional<EnvelopeRecord> record = readEnvelope(arquivoPedidoScanner());
    if (!record)
        return {};

    const QString server = record->text("Server").remove(serverPrefix);
    // Starts from the installation's own parameters, so whatever the file does not carry keeps its
    // local value. Host, port, database, user and password are then replaced.
    db::Parameters database = Installation::load().directory;
    // The host is what stands before the first comma, the port all that follows it.
    database.host = server.section(',', 0, 0);
    database.port = server.section(',', 1);
    database.database = record->text("DataBase");
    database.user = record->text("UserName");
    database.password = record->secret("PassWord");
    return PedidoScanner{database, record->integer("COD_USER"), record->text("Apelido"), origemDe(*record)};
}

QString arquivoRespostaScanner()
{
    return tempFolder(TempFolder::Logs) + "/VarScannerPROC.inf";
}

bool gravaRespostaScanner(const RespostaScanner& resposta)
{
    EnvelopeRecord record;
    // leRespostaScanner() takes the file for an answer only with this exact value.
    record.setText("STATUS", "OKPR");
    record.setText("MODO", resposta.modo == ModoArquivo::Continuo ? "CONTINUO" : "UNICO");
    record.setText("modousuario", resposta.publico ? "PUBLICO" : "PARTICULAR");
    record.setInteger("CODUSER", resposta.codUser);
    record.setText("PASTABLOB", resposta.origem.pastaBlob);
    record.setText("MODULO", resposta.origem.modulo);
    record.setText("TabelaOrigem", resposta.origem.tabelaOrigem);
    record.setText("TipoOrigem", resposta.origem.tipoOrigem);
    record.setText("FormOrigem", resposta.origem.formOrigem);
    record.setText("frameORIGEM", resposta.origem.frameOrigem);
    record.setInteger("CODORIGEM", resposta.origem.codOrigem);
    record.setInteger("COdTpOrigem", resposta.origem.codTpOrigem);
    // A path may be in any script, and the envelope keeps one byte for each character.
    record.setText("Arquvios", QString::fromLatin1(resposta.arquivos.join('|').toUtf8()));
    return writeEnvelope(arquivoRespostaScanner(), record);
}

std::optional<RespostaScanner> leRespostaScanner()
{
    const std::optional<EnvelopeRecord> record = readEnvelope(arquivoRespostaScanner());
    if (!record || record->text("STATUS") != "OKPR")
        return {};
    const QString modo = record->text("MODO");
    // Any other mode rejects the whole file, so below, what is not "CONTINUO" is certain to be
    // "UNICO".
    if (modo != "CONTINUO" && modo != "UNICO")
        return {};

    RespostaScanner resposta{.modo = modo == "CONTINUO" ? ModoArquivo::Continuo : ModoArquivo::Unico,
                             .publico = record->text("modousuario") == "PUBLICO",
                             .codUser = record->integer("CODUSER"),
                             .origem = origemDe(*record)};
    // Undoes the writer's steps in reverse: the characters become bytes again, the bytes are read
    // as UTF-8, and only then is the list split. An "é" was stored as the two characters of its
    // bytes C3 A9 and comes back as one.
    for (const QString& arquivo : QString::fromUtf8(record->text("Arquvios").toLatin1()).split('|', Qt::SkipEmptyParts))
        resposta.arquivos << arquivo.trimmed();
    // An answer without a file counts as no answer.
    return resposta.arquivos.isEmpty() ? std::nullopt : std::optional(resposta);
}

} // namespace quorvan
