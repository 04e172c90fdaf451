#pragma once

#include "db/connection.h"
#include "files/repository.h"
#include "files/transfers.h"

#include <QPointer>
#include <QWidget>

#include <optional>

/// The document jobs: a document made from a stored model, or a stored file, for one record, and filed there.
///
/// Every kind runs in the same frame, a job of the transfer window that takes its turn with the uploads:
///
///  1. In its turn, it opens a connection of its own (Criando conexao com o BD).
///  2. The kind's own part produces the document: a local file, a blob to copy inside the store, the address of a
///     stored file to share, or a file only to open.
///  3. A document to file gets its Db_Arquivo row, the row its address, and the address its blob (uploads.h). When the
///     upload fails or is cancelled, the row goes again. A "No" to the server's question ends the job quietly.
///  4. Windows that show the record reload its files: they compare by table, without case, and by key.
///
/// A job that ends without a document has told the user why.
namespace quorvan::documents {

/// A model row of tb_repositorio, as the jobs read it.
struct Modelo {
    QString caminho; ///< The model blob's address in "repositorio".
    QString fnDados;
    QString campoInicioExcel;
    bool nomeColunaExcel = false;
    QString versao; ///< Of the model's file: it changes whenever the file is replaced.
    /// The markers of the variables that a model of the asked table may carry, in their order.
    QStringList variaveis;

    /// The last part of the address, which is also the blob's name.
    QString nomeArquivo() const;
};

inline constexpr char repositorio[] = "repositorio";

/// What is asked of a job: by the model's key, for one record.
struct Pedido {
    int codRepositorio = 0;
    files::Origem origem;
    int codTpArquivo = 0; ///< 0 files it as "no type chosen".
    /// Of the request: the jobs that one command started share the user's answers.
    QString nomeUnico;
    /// Of a report: every record that it covers, in their order.
    QList<int> codigos;
    /// Over which a question appears. It may be gone by then; read it on the main thread only.
    QPointer<QWidget> janela;
};

/// What a kind's own part has made.
struct Documento {
    enum class Destino {
        Arquiva, ///< The local file becomes the record's file.
        Copia,   ///< The blob is copied, inside the store, to the record's file.
        Vincula, ///< The record shares a stored file: a row, and no blob.
        Abre,    ///< Nothing is filed: the local file is opened.
    };

    Destino destino = Destino::Arquiva;
    QString arquivo;         ///< Local path; for Vincula, the stored file's address.
    storage::BlobId copiaDe; ///< For Copia.
    QString nomeOriginal;    ///< What the row records as the file's original name; the local path when empty.
    int codTpArquivo = -1;   ///< The type that the kind chose for the file; negative keeps the request's.
};

/// The part that differs by kind. It runs on the job's worker, in the job's turn, with the job's own connection, and
/// fails by throwing files::Failure.
using Producao = std::function<Documento(files::TtaskAcoes& task, db::Connection& db)>;

/// What the model, copy, clone and guide jobs add when their filing insert is refused or fails.
inline const QString erroAoInserirArquivo = "Ocorreu um erro ao inserir arquivo, por favor tente novamente!";
/// What the document and protocol jobs tell, followed by the file's name, when the filed document cannot be stored.
inline const QString erroAoEnviar = "Erro ao enviar o Arquivo ";

struct DocumentJob {
    QString title = "Servidor Nuvem";
    Pedido pedido;
    Producao produz;
    /// Told after the server's own words when the filing insert is refused or fails; nothing more when empty.
    QString erroAoInserir;
};

/// Thrown by a kind's own part when the user has given the document up. The job ends cancelled, without a message.
struct Cancelado {};

/// Returns the job's id at once. The result is done with the row's key and address once the document is filed.
int startDocumentJob(DocumentJob job, files::Finished finished = {});

inline constexpr char erroAoPesquisar[] = "Ocorreu um erro ao  pesquisar o repositório, tente novamente!";

/// Reads the model's row, with the variables of a model of that table when one is given; empty when there is none.
/// Fails with the user told, in that text, when it cannot.
std::optional<Modelo> procuraModelo(db::Connection& db, int codRepositorio, const QString& erro = erroAoPesquisar,
                                    const QString& tabela = {});

/// As procuraModelo(), and a model that is not there fails too.
Modelo leModelo(db::Connection& db, int codRepositorio, const QString& erro = erroAoPesquisar,
                const QString& tabela = {});

/// Where the jobs make their files: a folder of their own in the temporary tree, so that two documents of one name
/// never meet.
QString novoArquivo(const QString& nome);

} // namespace quorvan::documents
