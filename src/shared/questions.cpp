/*
 * Writes a routine's log and asks the closing questions, such as whether to view that log. The
 * questions share one helper that remembers an answer in a small file when the user ticks the box,
 * and later takes it from there without asking.
 */
#include "shared/questions.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "shared/envelope.h"
#include "shared/messages.h"
#include "shared/opening.h"
#include "shared/temptree.h"
#include "shared/text.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryFile>

namespace quorvan {

namespace {

/// The answers as their files hold them.
constexpr int sim = 100;
constexpr int nao = 101;

bool askOrRecall(const QString& filePrefix, const QString& origin, const QString& instruction, const QString& question)
{
    // One file for each pair of prefix and origin: "LOGMESSAGE" with "Caso" is kept as
    // LOGMESSAGECaso.inf, in the field resultMSGCaso.
    const QString path = tempFolder(TempFolder::LogMessage) + '/' + safePathComponent(filePrefix + origin + ".inf");
    const QString field = "resultMSG" + origin;
    // The file's existence alone suppresses the question. Only 100 is a yes; 101 or another number
    // is a no.
    if (QFile::exists(path))
        return readEnvelope(path).value_or(EnvelopeRecord()).integer(field) == sim;

    const messages::Answer answer =
        messages::show({.icon = messages::Icon::Question,
                        .caption = messages::caption("Aviso"),
                        .instruction = instruction,
                        .text = question,
                        .buttons = {"sim", "Não"},
                        .checkBox = "Lembrar-me desta opção (válido enquanto durar a seção)"});
    // A dismissed box gives -1 and is a no, which is remembered as 101 if the box was ticked.
    const bool yes = answer.button == 0;
    if (answer.checked) {
        EnvelopeRecord record;
        record.setInteger(field, yes ? sim : nao);
        writeEnvelope(path, record);
    }
    return yes;
}

} // namespace

std::optional<QString> gravaLogProcesso(const QString& texto, const QString& formatoData, const QString& modulo)
{
    // The formatted time becomes part of the file name, so formatoData must yield only characters
    // that a file name may hold.
    const QString quando = QDateTime::currentDateTime().toString(formatoData);
    const QDir pasta(platform::PastaTemporaria());
    const QString caminho = pasta.filePath("Quorvan - Log-" + modulo + quando + ".txt");
    // Whole or not at all, under its name; a log to read now needs no wait for the disk, which a busy one makes long.
    QTemporaryFile file(pasta.filePath("Quorvan - Log-XXXXXX.part"));
    const QByteArray bytes = quebrasCrLf(texto + '\n').toUtf8();
    // write() is compared with the size in bytes, after the line breaks and UTF-8 are settled, so
    // a short write counts as a failure and is never committed.
    if (file.open() && file.write(bytes) == bytes.size()
        && platform::commitFile(file, caminho, platform::Durability::ThisRun)) {
        // Otherwise the temporary file's destructor would delete the log. On failure the removal
        // stays on, which clears the partial file.
        file.setAutoRemove(false);
        return caminho;
    }
    // The warning carries the whole text, so the user can still read what could not be stored.
    messages::warn("Aviso", "Não foi possível gravar o log:\n" + texto);
    return std::nullopt;
}

void rotinamensagemLOG(const QString& caminhoArquivolog, const QString& modoOrigem)
{
    if (askOrRecall("LOGMESSAGE", modoOrigem, "Rotina concluida.", "Deseja visualizar o log?"))
        abreComPrograma(caminhoArquivolog);
}

bool rotinaMensagemAttGrid(const QString& modoOrigem)
{
    return askOrRecall(
        "GRIDATTMESSAGE", modoOrigem, "Rotina concluida.",
        "Deseja Atualizar as Informações?\nLembre-se, os campos serão atualizados e os grupos fechados.");
}

bool rotinaMensagemAttNovoProcesso(const QString& modoOrigem)
{
    return askOrRecall("GRIDATTMESSAGE", modoOrigem, "Processo cadastrado com sucesso.",
                       "Deseja consultar o processo?");
}

} // namespace quorvan
