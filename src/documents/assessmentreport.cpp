/*
 * Produces the PDF report of an assessment as a background transfer and opens it when done. The
 * work reads the report's HTML from the database, prints it to a new file in the temporary report
 * folder and returns its path, which `whenDone` opens. Each failure is thrown as files::Failure
 * with a text for the user.
 */
#include "documents/assessmentreport.h"

#include "documents/queries.h"
#include "files/downloads.h"
#include "files/transfers.h"
#include "shared/session.h"
#include "shared/temptree.h"
#include "ui/html/printing.h"

#include <QPdfWriter>
#include <QUuid>

namespace quorvan::documents {

int RelatorioAvaliacao(int codAvaliacao)
{
    return files::transfers().start(
        {.title = "Servidor Nuvem",
         .routine = "Verificando Nuvem",
         .work =
             [codAvaliacao](files::TtaskAcoes& task) {
                 // Declared outside the `try` so that the connection's lease ends with that block
                 // and is not held while the PDF is made.
                 QString html;
                 try {
                     const db::Pool::Lease conexao = Session::current().pool()->acquire();
                     task.step("Consultando calculo");
                     html = relatorioDaAvaliacao(*conexao, codAvaliacao);
                 } catch (const db::Error& error) {
                     // A connection of the pool may have been lost since its last use: only the query tells.
                     throw files::Failure{.text = error.kind() == db::Error::Kind::Connection
                                                    ? "Erro, ao criar conexao com o BD!"
                                                    : "Não foi possível consultar o cálculo da avaliação.",
                                          .details = error.what()};
                 }
                 // A query that succeeds can still bring back nothing to print, and that is
                 // reported instead of producing a blank PDF.
                 if (html.trimmed().isEmpty())
                     throw files::Failure{"Esta avaliação não existe mais ou não tem relatório."};

                 task.step("Gerando relatório");
                 // A fresh UUID, written as 32 hexadecimal digits, names each file, so reports
                 // made at the same time do not overwrite each other.
                 const QString arquivo = tempFolder(TempFolder::Relatorio) + '/'
                                       + QUuid::createUuid().toString(QUuid::Id128).toUpper() + ".pdf";
                 {
                     // The inner block destroys the writer, and with it finishes the file, before
                     // the path is noted and handed on.
                     QPdfWriter pdf(arquivo);
                     pdf.setTitle("Relatório de avaliação");
                     pdf.setPageSize(QPageSize(QPageSize::A4));
                     if (!ui::printHtml(pdf, html, {}))
                         throw files::Failure{"Não foi possível gerar o PDF do relatório."};
                 }
                 noteWrittenInThisRun(arquivo);
                 task.step("Relatório gerado");
                 return files::Result{.caminho = arquivo};
             },
         .whenDone = [](const files::Result& result) { files::abreArquivoLocal(result.caminho); }});
}

} // namespace quorvan::documents
