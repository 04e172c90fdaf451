/*
 * Makes one PDF out of the sheets of several financial entries and opens it when the job is done.
 * For each entry the job reads the HTML from the database, prints it to a numbered file and stamps
 * that file; the sheets are then joined in the order of the request. geraFicha() makes a single
 * sheet and also serves the deposit guide job.
 */
#include "documents/entrysheets.h"

#include "documents/pdfpages.h"
#include "documents/queries.h"
#include "files/downloads.h"
#include "officedocs/stamp.h"
#include "shared/background.h"
#include "shared/session.h"
#include "shared/temptree.h"
#include "ui/html/printing.h"

#include <QDir>
#include <QPdfWriter>

namespace quorvan::documents {

namespace {

constexpr char erroFicha[] = "Erro, ao gerar ficha do LCTO!";

/// The sheet's HTML as a PDF, without its stamps.
void imprimeFicha(const QString& html, const QString& destino)
{
    QPdfWriter pdf(destino);
    pdf.setCreator("Quorvan");
    pdf.setPageSize(QPageSize(QPageSize::A4));
    if (!ui::printHtml(pdf, html, {}))
        throw files::Failure{erroFicha};
}

} // namespace

void geraFicha(const Ficha& ficha, const QString& destino, const QImage& figura, const QRectF& lugar)
{
    imprimeFicha(ficha.html, destino);
    const officedocs::Stamp carimbo{
        .code = ficha.identificador, .pages = officedocs::StampedPages::All, .picture = figura, .picturePlace = lugar};
    try {
        // Source and destination are the same path, so the stamped PDF replaces the plain one just
        // printed. Waiting keeps the captured references valid until the stamping ends.
        background::postAndWait([&] { officedocs::stampPdf(destino, destino, carimbo); });
    } catch (const std::exception& error) {
        throw files::Failure{.text = erroFicha, .details = error.what()};
    }
}

int GerarfichaLCTO(const GeraFichasLancamentos& pedido, files::Finished finished)
{
    // Reduced to a flag, and the codes copied below, because the job may outlive the reference to
    // the request.
    const bool kolm = pedido.origem == GeraFichasLancamentos::Origem::Kolm;
    return files::transfers().start(
        {.title = "Banco de Dados",
         .routine = "Criando conexao com o BD",
         .work =
             [kolm, codigos = pedido.codigos](files::TtaskAcoes& task) {
                 db::Pool::Lease conexao;
                 task.attempt({"Erro, ao criar conexao com o BD!"},
                              [&] { conexao = Session::current().pool()->acquire(); });
                 conexao->setStopToken(task.control().stop);
                 const QString destino = freshTempPath(TempFolder::Relatorio, "FICHALCTO.pdf");
                 if (destino.isEmpty())
                     throw files::Failure{erroFicha};
                 const QDir pasta = QFileInfo(destino).dir();
                 QList<PaginasDe> fichas;
                 // Removes the single sheets on success and failure alike, leaving the joined
                 // file. It is declared after the list, so it runs while the list still exists.
                 const auto limpa = qScopeGuard([&] {
                     for (const PaginasDe& ficha : std::as_const(fichas))
                         QFile::remove(ficha.arquivo);
                 });
                 const int n = int(codigos.size());
                 for (int i = 0; i < n; ++i) {
                     task.step(QString("Buscando dados do LCTO %1 de %2").arg(i + 1).arg(n));
                     std::optional<Ficha> ficha;
                     task.attempt({erroFicha}, [&] { ficha = fichaDoLancamento(*conexao, kolm, codigos[i]); });
                     // One entry without a sheet fails the whole job, so the user never gets a
                     // joined PDF that lacks an entry unnoticed.
                     if (!ficha)
                         throw files::Failure{.text = erroFicha,
                                              .details = QString("O lançamento %1 não tem ficha.").arg(codigos[i])};
                     task.step(QString("Gerando ficha do LCTO %1 de %2").arg(i + 1).arg(n));
                     // Numbered, never named by the database: two entries of one identifier keep both sheets.
                     const QString arquivo = pasta.filePath(QString("ficha-%1.pdf").arg(i + 1));
                     // Listed before it is written, so that the guard also removes a sheet whose
                     // printing or stamping fails halfway.
                     fichas.append({.arquivo = arquivo});
                     geraFicha(*ficha, arquivo);
                 }
                 // The joining needs no database, so the connection goes back first.
                 conexao.reset();
                 task.step("Juntando fichas");
                 juntaPdf(fichas, destino, task.control().stop);
                 noteWrittenInThisRun(destino);
                 task.step("Concluido");
                 return files::Result{.caminho = destino};
             },
         .whenDone = [](const files::Result& result) { files::abreArquivoLocal(result.caminho); }},
        std::move(finished));
}

} // namespace quorvan::documents
