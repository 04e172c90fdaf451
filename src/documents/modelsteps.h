#pragma once

#include "documents/documentjob.h"
#include "officedocs/document.h"
#include "officedocs/placeholders.h"

/// The steps that the Word and the Excel model jobs share, in the order in which they run them.
namespace quorvan::documents {

/// The model, downloaded into a folder of the job's own, in a format that this program reads: a legacy .doc or .xls
/// has been converted.
struct ModeloBaixado {
    Modelo modelo;
    QString arquivo;
};

ModeloBaixado baixaModelo(files::TtaskAcoes& task, db::Connection& db, int codRepositorio,
                          const QString& erroDoModelo = erroAoPesquisar);

/// The markers of the variables that a model of the record's table may carry, in the order of the data row.
QStringList variaveis(db::Connection& db, const QString& tabela);

/// The record's data row: column i is the value of variable i.
QList<db::Value> dadosDoRegistro(db::Connection& db, const files::Origem& origem);

/// Fills the data placeholders, then the prompts: what an earlier model of the request was told is written again,
/// and only the rest is asked. Throws Cancelado when the user leaves the form, and a files::Failure, the user told,
/// when the model or an answer is wrong. A Word model refuses a placeholder whose variable has no data column; a
/// workbook leaves it as it stands.
void preenche(files::TtaskAcoes& task, officedocs::PlainTextDocument& documento, const QStringList& variaveis,
              const QList<db::Value>& dados, const Pedido& pedido, officedocs::MissingColumn semColuna);

/// Downloads the model and reads the record's variables and data row; then opens the model as a Document (a Word
/// document or a workbook) and fills it.
template <typename Document>
std::pair<ModeloBaixado, Document>
modeloPreenchido(files::TtaskAcoes& task, db::Connection& db, const Pedido& pedido,
                 const QString& erroDoModelo = erroAoPesquisar,
                 officedocs::MissingColumn semColuna = officedocs::MissingColumn::Leave)
{
    const ModeloBaixado baixado = baixaModelo(task, db, pedido.codRepositorio, erroDoModelo);
    const QStringList marcadores = variaveis(db, pedido.origem.tabela);
    const QList<db::Value> dados = dadosDoRegistro(db, pedido.origem);
    std::optional<Document> documento;
    task.attempt({"Não é possivel manipular o arquivo!"}, [&] { documento.emplace(Document::open(baixado.arquivo)); });
    preenche(task, *documento, marcadores, dados, pedido, semColuna);
    return {baixado, std::move(*documento)};
}

} // namespace quorvan::documents
