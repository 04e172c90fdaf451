/*
 * Fills a workbook model for one record and files the result. The producer obtains the model with
 * its variables filled, adds the rows of the model's data query, saves the workbook beside the
 * download and returns that path to the shared frame for filing.
 */
#include "documents/exceljob.h"

#include "db/placeholders.h"
#include "documents/modelsteps.h"
#include "officedocs/workbook.h"

#include <QDir>
#include <QFileInfo>

namespace quorvan::documents {

namespace {

using files::Failure;

constexpr char erroDeDados[] = "Ocorreu um erro ao buscar os dados para as variaveis";

/// The rows of the model's data query for the record, from the start cell on. A stop while they are read or written
/// ends the job as cancelled, not as a failed query.
void escreveTabela(files::TtaskAcoes& task, db::Connection& db, const Modelo& modelo, int codigo,
                   officedocs::Workbook& planilha)
{
    // A model without a data query is valid: it is filed with its variables alone.
    if (modelo.fnDados.trimmed().isEmpty())
        return;
    // Workbook limits are told in their own words; other failures get the general data text, with
    // the cause as details.
    try {
        const db::Rows linhas =
            db.query(db::Placeholders().set("Cod_Origem", codigo).bind("select * from " + modelo.fnDados));
        officedocs::writeTable(planilha, linhas, modelo.campoInicioExcel, modelo.nomeColunaExcel);
    } catch (const officedocs::CellTooLong& error) {
        throw Failure{.text = error.message()};
    } catch (const officedocs::TooLarge& error) {
        throw Failure{.text = QString::fromStdString(error.what())};
    } catch (const std::exception& error) {
        task.control().throwIfStopped();
        throw Failure{.text = erroDeDados, .details = error.what()};
    }
}

} // namespace

int RepositorioEXCEL(Pedido pedido, files::Finished finished)
{
    // The producer keeps its own copy of the request, so moving the original into the job below
    // does not empty it.
    const auto produz = [pedido](files::TtaskAcoes& task, db::Connection& db) {
        auto [baixado, planilha] = modeloPreenchido<officedocs::Workbook>(
            task, db, pedido, "Ocorreu um erro ao conectar pesquisar o repositório, tente novamente!");
        escreveTabela(task, db, baixado.modelo, pedido.origem.codigo, planilha);

        // Keeps the extension of the downloaded file, which the filed document then carries.
        const QString resultado =
            QFileInfo(baixado.arquivo).dir().filePath("ARQMANIPULADO" + files::extensao(baixado.arquivo));
        task.attempt({erroDeDados},
                     [&planilha = planilha, &resultado] { planilha.save(resultado, platform::Durability::ThisRun); });
        return Documento{.arquivo = resultado};
    };
    return startDocumentJob({.pedido = std::move(pedido), .produz = produz, .erroAoInserir = erroAoInserirArquivo},
                            std::move(finished));
}

} // namespace quorvan::documents
