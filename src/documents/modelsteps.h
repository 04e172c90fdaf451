#pragma once

#include "documents/documentjob.h"
#include "officedocs/document.h"
#include "officedocs/placeholders.h"
#include "platform/files.h"

#include <functional>
#include <future>

/// The steps that the Word and the Excel model jobs share, in the order in which they run them.
namespace quorvan::documents {

/// The model, downloaded into a folder of the job's own, in a format that this program reads: a legacy .doc or .xls
/// has been converted.
struct ModeloBaixado {
    Modelo modelo;
    QString arquivo;
};

/// The record's data row, read on a connection of its own from the moment that it is asked for, so that it travels
/// while the job reads its model. take() gives it, column i the value of variable i, or throws its failure.
class DadosDoRegistro {
public:
    DadosDoRegistro(files::TtaskAcoes& task, const files::Origem& origem);
    ~DadosDoRegistro();
    Q_DISABLE_COPY_MOVE(DadosDoRegistro)

    QList<db::Value> take();

private:
    std::future<QList<db::Value>> m_dados;
};

/// Reads the model's row with the variables of the record's table on the job's connection, then downloads the model,
/// or takes the copy kept of it (ModelCache), and converts a legacy model.
ModeloBaixado baixaModelo(files::TtaskAcoes& task, db::Connection& db, const Pedido& pedido,
                          const QString& erroDoModelo = erroAoPesquisar);

/// Fills the data placeholders, then the prompts: what an earlier model of the request was told is written again,
/// and only the rest is asked. Throws Cancelado when the user leaves the form, and a files::Failure, the user told,
/// when the model or an answer is wrong. A Word model refuses a placeholder whose variable has no data column; a
/// workbook leaves it as it stands. `aoDesistir`, when given, keeps the copy whose data placeholders have been filled
/// before the user left the form.
void preenche(files::TtaskAcoes& task, officedocs::PlainTextDocument& documento, const QStringList& variaveis,
              const QList<db::Value>& dados, const Pedido& pedido, officedocs::MissingColumn semColuna,
              const std::function<void()>& aoDesistir = {});

/// Reads the model (baixaModelo()) and opens it as a Document (a Word document or a workbook) while the record's
/// data row is read, then fills it. A failure is told in that order: the model's row, its download, its conversion,
/// the data, then the opening.
template <typename Document>
std::pair<ModeloBaixado, Document>
modeloPreenchido(files::TtaskAcoes& task, db::Connection& db, const Pedido& pedido,
                 const QString& erroDoModelo = erroAoPesquisar,
                 officedocs::MissingColumn semColuna = officedocs::MissingColumn::Leave, bool guardaAoDesistir = false)
{
    DadosDoRegistro dados(task, pedido.origem);
    ModeloBaixado baixado = baixaModelo(task, db, pedido, erroDoModelo);
    std::optional<Document> documento;
    std::exception_ptr ilegivel;
    try {
        documento.emplace(Document::open(baixado.arquivo));
    } catch (...) {
        ilegivel = std::current_exception();
    }
    const QList<db::Value> valores = dados.take();
    if (ilegivel) {
        try {
            std::rethrow_exception(ilegivel);
        } catch (const officedocs::TooLarge& error) {
            // A model refused for its size says which limit it passed.
            throw files::Failure{.text = QString::fromStdString(error.what())};
        } catch (...) {
        }
    }
    task.attempt({"Não é possivel manipular o arquivo!"}, [&] {
        if (ilegivel)
            std::rethrow_exception(ilegivel);
    });
    documento->setStop(task.control().stop);
    std::function<void()> guarda;
    if (guardaAoDesistir)
        guarda = [&] { documento->save(baixado.arquivo, platform::Durability::ThisRun); };
    preenche(task, *documento, baixado.modelo.variaveis, valores, pedido, semColuna, guarda);
    return {std::move(baixado), std::move(*documento)};
}

} // namespace quorvan::documents
