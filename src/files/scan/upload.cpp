/*
 * Takes a scan's images to the user's destination as PDF files. uploadFileScanner() moves the
 * images to the job's folder and starts a job, whose work is prepara(): convert, check sizes,
 * delete the images. When the job ends, its result decides the way on: to the inbox for a case
 * registration, else to the type chooser, or on failure to opening what the user has to reduce.
 * The Lote is copied into the job, while the request travels in the callback.
 */
#include "files/scan/upload.h"

#include "files/downloads.h"
#include "files/inbox.h"
#include "files/queries.h"
#include "files/scan/imagepdf.h"
#include "files/typeprompt.h"
#include "shared/messages.h"
#include "shared/session.h"
#include "shared/temptree.h"
#include "shared/text.h"

#include <QDir>
#include <QUuid>

namespace quorvan::files {

namespace {

using Destino = Digitalizar::Destino;

constexpr char topic[] = "Scanner";

/// One scan's files, in a folder that no other job uses.
struct Lote {
    // Holds the moved images and the PDF files made of them.
    QDir pasta;
    QStringList imagens; ///< An entry is empty where the answer named no file of the image folder.
    // All images go into one PDF; otherwise each makes its own.
    bool continuo = true;
    // False only for a continuous scan that goes to a record, whose single file can be called
    // "PDFSCAN.pdf".
    bool nomesUnicos = true;
};

// Moves each listed image into the job's folder. The result has one entry for each listed one, in
// the same order, so that a refused image still counts and fails at its own position in the
// conversion.
QStringList recolheImagens(const QStringList& listadas, const QDir& destino)
{
    const QString pastaDeImagens = QDir(tempFolder(TempFolder::ImagensScanner)).canonicalPath();
    QStringList recolhidas;
    for (const QString& listada : listadas) {
        const QFileInfo imagem(listada);
        const QString recolhida = destino.filePath(imagem.fileName());
        // Only a plain file directly in the image folder passes; canonical paths keep ".." and
        // linked folders from hiding another place. The move comes last, so a refused file stays
        // where it is. A name listed twice fails the second time, as the file is gone by then.
        const bool aceita = imagem.isFile() && !imagem.isSymLink() && imagem.canonicalPath() == pastaDeImagens
                         && QFile::rename(listada, recolhida);
        recolhidas << (aceita ? recolhida : QString());
    }
    return recolhidas;
}

QString nomeDoPdf(const Lote& lote)
{
    return lote.pasta.filePath(lote.nomesUnicos ? QUuid::createUuid().toString(QUuid::Id128).toUpper() + ".pdf"
                                                : "PDFSCAN.pdf");
}

QStringList converte(TtaskAcoes& task, const Lote& lote)
{
    QStringList pdfs;
    std::optional<ImagePdf> pdf;
    for (qsizetype i = 0; i < lote.imagens.size(); ++i) {
        const QString posicao = QString("%1 de %2").arg(i + 1).arg(lote.imagens.size());
        task.step("Conversão de Imagem", "Convertendo Imagem para pdf " + posicao + '.');
        task.attempt({"Erro ao converter o arquivo pdf " + posicao + '!', topic}, [&] {
            if (!pdf)
                pdf.emplace();
            pdf->addPage(lote.imagens[i]);
        });
        // Three images of a continuous scan give one PDF, written after the third; otherwise each
        // turn writes one.
        if (!lote.continuo || i + 1 == lote.imagens.size()) {
            // The name is fixed before the attempt, so the path that is written is the one
            // returned.
            pdfs << nomeDoPdf(lote);
            task.attempt({"Erro ao criar o arquivo pdf, tente novamente!", topic}, [&] { pdf->write(pdfs.last()); });
            // The next image then starts an empty document.
            pdf.reset();
        }
    }
    return pdfs;
}

/// Done with the PDF files. When one is too large it has failed, and `caminho` is what the user was promised to see.
Result prepara(TtaskAcoes& task, const Lote& lote)
{
    const QStringList pdfs = converte(task, lote);
    qint64 limite = 0;
    task.attempt({"Não foi possível acessar o banco de dados para verificação do tamanho de arquivo!", topic},
                 [&] { limite = limiteDoPdf(*Session::current().pool()->acquire()); });
    // Comes before the images are deleted, so a job stopped by now keeps them.
    task.control().throwIfStopped();

    // They are many times the size of their PDF files.
    for (const QString& imagem : lote.imagens)
        QFile::remove(imagem);

    // A file of exactly the limit passes. With a limit of 0, every file that has content is too
    // large.
    const auto grande =
        std::ranges::find_if(pdfs, [&](const QString& pdf) { return TamanhoArquivoBytes(pdf) > limite; });
    if (grande == pdfs.end())
        return {.nomes = pdfs};
    const QString motivo = "Arquivo Deve ser menor que " + TamanhoArquivoFormatado(limite)
                         + "\nTamanho Atual do arquivo é " + TamanhoArquivoFormatado(TamanhoArquivoBytes(*grande));
    messages::warn("Aviso",
                   motivo + "\n\n"
                       + (lote.continuo ? "O arquivo será aberto, tente diminuir o tamanho e faça o envio manualmente."
                                        : "A pasta com o(s) arquivo(s) será aberta, tente diminuir o(s) tamanho(s) e "
                                          "faça o envio manualmente."));
    // No names are returned, so even the files that were small enough go no further.
    return {.kind = Result::Kind::Failed, .caminho = lote.continuo ? *grande : lote.pasta.path(), .motivo = motivo};
}

// A public answer is sent without a user, any other with the code of the user who scanned it.
void enviaParaCadastro(const Digitalizar& pedido, const RespostaScanner& resposta, const QStringList& pdfs)
{
    // The files' names are unique already.
    const ModoUpload modo{resposta.publico ? std::nullopt : std::optional(resposta.codUser), false};
    UploadFileFormCadastro(pdfs, modo, digidocumento, {&transfers(), [enviado = pedido.enviado](const Result& result) {
                                                           enviado(fimDoEnvio(result));
                                                       }});
}

/// The paper may have been put away by now, so the user is shown the files rather than losing them.
void avisaEditorFechado(const QString& pdf)
{
    messages::warn(topic, "A janela que pediu a digitalização foi fechada, e o documento não foi anexado.\n\n"
                          "A pasta com o(s) arquivo(s) será aberta, faça o envio manualmente.");
    abreArquivoLocal(QFileInfo(pdf).path());
}

void perguntaTipos(const Digitalizar& pedido, const QStringList& pdfs, QObject* opener)
{
    PedidoTpArquivo pergunta{.origem = {pedido.tabela, pedido.codigo, pedido.codTipo, pedido.nomeTipo, pedido.modulo},
                             .arquivos = pdfs};
    if (pedido.destino == Destino::Editor) {
        // The callback tests false once the editor that asked is gone, and there is no use in
        // asking for types then.
        if (!pedido.escolhido)
            return avisaEditorFechado(pdfs.value(0));
        pergunta.modo = PedidoTpArquivo::Modo::InfoInserir;
        // The editor gets the file through the callback, so the chooser is given the record as one
        // not saved yet.
        pergunta.origem.codigo = 0;
        // It can also close while the chooser is open.
        const auto entrega = [escolhido = pedido.escolhido,
                              avisado = std::make_shared<bool>()](const QString& pdf, const TipoEscolhido& tipo) {
            // Tested again for each file. The flag is shared by the copies of this callback, so
            // several PDFs lead to one warning and one opened folder.
            if (escolhido)
                escolhido({pdf, tipo.codigo, tipo.nome, tipo.substitui});
            else if (!std::exchange(*avisado, true))
                avisaEditorFechado(pdf);
        };
        pergunta.escolhido = {&transfers(), entrega};
    } else if (pedido.enviado) {
        // A record's own files: its window hears of each one that goes, as it starts and as it ends.
        pergunta.escolhido = {&transfers(), [enviado = pedido.enviado](const QString&, const TipoEscolhido&) {
                                  enviado({.arquivos = 1});
                              }};
        pergunta.enviado = {&transfers(),
                            [enviado = pedido.enviado](const Result& result) { enviado(fimDoEnvio(result)); }};
    }
    msgTpArquivo(pergunta, opener);
}

} // namespace

void uploadFileScanner(const Digitalizar& pedido, const RespostaScanner& resposta, QObject* opener)
{
    // Only the folder of this path is sure to be used: nomeDoPdf() decides the file's name in it.
    const QString reservado = freshTempPath(TempFolder::ArqConvert, "PDFSCAN.pdf");
    if (reservado.isEmpty())
        return messages::warn(topic, "Erro ao criar o arquivo pdf, tente novamente!");

    Lote lote{.pasta = QFileInfo(reservado).dir(), .continuo = resposta.modo == ModoArquivo::Continuo};
    lote.imagens = recolheImagens(resposta.arquivos, lote.pasta);
    lote.nomesUnicos = !lote.continuo || pedido.destino != Destino::Registro;

    // Runs after the job, when the opener may be gone; the QPointer is null by then.
    const auto entrega = [pedido, resposta, opener = QPointer(opener)](const Result& result) {
        if (result && pedido.destino == Destino::Cadastro)
            return enviaParaCadastro(pedido, resposta, result.nomes);
        if (result)
            return perguntaTipos(pedido, result.nomes, opener);
        // The registration was told below how many files to expect, so it must hear of a failure
        // too.
        if (pedido.destino == Destino::Cadastro)
            pedido.enviado(fimDoEnvio(result));
        // Set when a PDF was too large: the file itself for a continuous scan, else the folder.
        if (!result.caminho.isEmpty())
            abreArquivoLocal(result.caminho);
    };
    if (pedido.destino == Destino::Cadastro) {
        const qsizetype imagens = lote.imagens.size();
        // Announces the PDF files to come, not the images: five images count as 1 in a continuous
        // scan and as 5 otherwise, and none as 0.
        pedido.enviado({.arquivos = lote.continuo ? std::min<qsizetype>(imagens, 1) : imagens});
    }
    transfers().start({.title = "Conversão de Imagem",
                       .routine = "Convertendo Imagem para pdf",
                       .work = [lote](TtaskAcoes& task) { return prepara(task, lote); }},
                      {&transfers(), entrega});
}

} // namespace quorvan::files
