#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

/// How a chosen model becomes documents: the repository window names a model and its records, and the job of the
/// model's kind makes them. Each kind's job registers its starter here; a kind without one is not offered.
namespace quorvan::documents {

/// The jobs that make or link documents.
enum class JobModelo {
    Word,         ///< A Word model filled with the record's data and the user's answers.
    Pdf,          ///< A finished PDF copied as the record's document.
    GuiaDeposito, ///< A court deposit guide.
    Excel,        ///< A workbook model filled from a start cell.
    Relatorio,    ///< One PDF of the pages that the model's data function returns for all the records.
    Clone,        ///< A stored file of the case linked to another record, without a copy of its blob.
};

/// The job of a model's kind (Sys_ModeloRepositorio): 0 and 2 Word, 1 PDF, 3 deposit guide, 4 Excel, 5 report.
/// Nothing for any other code.
std::optional<JobModelo> jobDoModelo(int codModelo);

/// What a job is given. The repository window fills it once per model and record, or once per report model.
struct PedidoJob {
    int codRepositorio = 0; ///< The model's row of Tb_Repositorio; 0 for a clone.
    int codModelo = 0;      ///< The model's kind, as stored.
    int codPasta = 0;       ///< The records' case; 0 without one.
    QList<int> codigos;     ///< The record; for a report, every selected record in the order selected.
    int codTpArquivo = 0;   ///< The document type of the file made or linked.
    int codTpOrigem = 0;    ///< The record's own type.
    QString tabelaOrigem;   ///< Such as "Db_Andamento".
    QString tipoOrigem;     ///< The table of the records' types, such as "Tb_TpAndamento"; may be empty.
    QString modulo;         ///< The short name of the module that asked, such as "Proc".
    QString caminho;        ///< Clone: the stored address of the file to link.

    /// Shared by the jobs that one repository window starts: the stem of the file that keeps their prompts' answers,
    /// so that a later job asks only for what an earlier one did not.
    QString nomeArquivoUnico;

    /// The window that asked, over which a prompt appears. It may be gone by the time the job asks.
    QPointer<QWidget> janela;
};

/// Starts a job and returns its id in the transfer service (files::Transfers), or 0 when it started nothing and has
/// told the user why.
using Starter = std::function<int(const PedidoJob&)>;

/// Offers a job. Called once per kind as the program starts, on the main thread.
void registraJob(JobModelo job, Starter starter);

/// Called by documents::registerRoutes(): registers every job that this build has.
void registraJobs();

bool jobDisponivel(JobModelo job);

/// The id of the job started, or 0 when the job is not available: nothing starts and nothing is shown as done.
int iniciaJobModelo(JobModelo job, const PedidoJob& pedido);

} // namespace quorvan::documents
