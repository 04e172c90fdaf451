#pragma once

#include "db/connection.h"
#include "files/repository.h"

/// The SQL of the repository rows.
namespace quorvan::files {

/// A column of some record that can point at one of its files.
struct Ponteiro {
    QString tabela;
    QString coluna;
    QString colunaChave;
    db::Value chave;
};

/// The type that the database proposes for a record's document, and where that document is to be noted.
struct TipoProposto {
    int codigo = TipoEscolhido::naoInformado;
    std::optional<Ponteiro> ponteiro;
};

TipoProposto tipoProposto(db::Connection& db, const Origem& origem);

/// The size, in bytes, of the largest PDF that may be stored; 0 where the office takes none.
qint64 limiteDoPdf(db::Connection& db);

/// Also a removed one.
std::optional<ArquivoGuardado> arquivoGuardado(db::Connection& db, int codArquivo);

/// Which of a financial entry's files the export saves.
struct ArquivosEscolhidos {
    bool guia = false;
    bool conclusao = false;
    bool todos = false;
};

/// The entry's stored files that were chosen, guide first, each with the name of its type. A Kolm entry has a
/// principal file in place of the guide, and no conclusion.
QList<ArquivoGuardado> arquivosParaExportar(db::Connection& db, const QString& codLancamento,
                                            const ArquivosEscolhidos& escolha, bool kolm = false);

/// Returns the new row's key.
int insereArquivo(db::Connection& db, const Origem& origem, int codTpArquivo, const QString& nomeOriginal);
db::Statement gravaCaminho(int codArquivo, const QString& caminho);

/// A row that shares the blob at that address with the file it was made from, of the type given: without one (0) it is
/// "no type chosen", as there is no type 0.
int insereVinculo(db::Connection& db, const Origem& origem, int codTpArquivo, const QString& caminho);

/// Reserves a document of an inbox, in that version, for the file made of it; refused, naming who filed it, while an
/// active file was made of it before.
void reservaDocumento(db::Connection& db, const storage::BlobId& documento, const QString& versao, int codArquivo);

/// For a row whose blob was never written. Where something points at it already, it is only deactivated.
void descartaArquivo(db::Connection& db, const Origem& origem, int codArquivo);

/// Only progress entries, financial entries and Kolm entries have one that an upload sets.
std::optional<Ponteiro> ponteiroPrincipal(const Origem& origem);
db::Statement aponta(const Ponteiro& ponteiro, int codArquivo);

db::Statement alteraTipo(int codArquivo, int codTpArquivo);

/// An upload replaces only earlier files: two that run at once, on two workstations, would else remove each other.
enum class Substitui { Todos, Anteriores };

/// Deactivates the record's files of that type, apart from the one that takes their place, also as the
/// principal file.
void removearquivounico(db::Connection& db, const Origem& origem, int codTpArquivo, int codArquivoMantido,
                        Substitui quais = Substitui::Todos);

} // namespace quorvan::files
