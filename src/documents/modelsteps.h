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

/// A model with what fills it: its variables (Modelo::variaveis) and their data row, column i the value of variable i.
struct ModeloComDados {
    ModeloBaixado baixado;
    QList<db::Value> dados;
};

/// Reads the model's row with the variables of the record's table; then downloads the model, or takes the copy kept
/// of it (ModelCache), while the record's data row is read on the job's connection, and converts a legacy model. A
/// failure is told in that order: the model's row, its download, its conversion, then the data.
ModeloComDados leModeloComDados(files::TtaskAcoes& task, db::Connection& db, const Pedido& pedido,
                                const QString& erroDoModelo = erroAoPesquisar);

/// Fills the data placeholders, then the prompts: what an earlier model of the request was told is written again,
/// and only the rest is asked. Throws Cancelado when the user leaves the form, and a files::Failure, the user told,
/// when the model or an answer is wrong. A Word model refuses a placeholder whose variable has no data column; a
/// workbook leaves it as it stands.
void preenche(files::TtaskAcoes& task, officedocs::PlainTextDocument& documento, const QStringList& variaveis,
              const QList<db::Value>& dados, const Pedido& pedido, officedocs::MissingColumn semColuna);

/// Reads the model and what fills it (leModeloComDados()); then opens the model as a Document (a Word
/// document or a workbook) and fills it.
template <typename Document>
std::pair<ModeloBaixado, Document>
modeloPreenchido(files::TtaskAcoes& task, db::Connection& db, const Pedido& pedido,
                 const QString& erroDoModelo = erroAoPesquisar,
                 officedocs::MissingColumn semColuna = officedocs::MissingColumn::Leave)
{
    ModeloComDados lido = leModeloComDados(task, db, pedido, erroDoModelo);
    std::optional<Document> documento;
    task.attempt({"Não é possivel manipular o arquivo!"},
                 [&] { documento.emplace(Document::open(lido.baixado.arquivo)); });
    preenche(task, *documento, lido.baixado.modelo.variaveis, lido.dados, pedido, semColuna);
    return {std::move(lido.baixado), std::move(*documento)};
}

} // namespace quorvan::documents
