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
                 task.step("Consultando calculo");
                 QString html;
                 task.attempt({"Não foi possível consultar o cálculo da avaliação."}, [&] {
                     html = relatorioDaAvaliacao(*Session::current().pool()->acquire(), codAvaliacao);
                 });
                 if (html.trimmed().isEmpty())
                     throw files::Failure{"Esta avaliação não existe mais ou não tem relatório."};

                 task.step("Gerando relatório");
                 const QString arquivo = tempFolder(TempFolder::Relatorio) + '/'
                                       + QUuid::createUuid().toString(QUuid::Id128).toUpper() + ".pdf";
                 {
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
