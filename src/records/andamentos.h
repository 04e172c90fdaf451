#pragma once

#include "db/connection.h"
#include "files/repository.h"
#include "records/casecontext.h"
#include "ui/cards/card.h"

/// A case's progress entries, grouped by its numbers, as rows and as cards. The progress tab lists them, and so does
/// every window in which an entry is picked.
namespace quorvan::records {

struct NumeroComAndamentos {
    int codigo = 0; ///< 0 for the case's own number.
    ui::CardBadge sigla;
    QString titulo;
    QString subtitulo;
};

struct Andamento {
    int codigo = 0;
    QDate data;
    QString grupo;
    ui::CardBadge sigla; ///< Of the group.
    QString tipo;
    QString dica;
    std::optional<files::ArquivoGuardado> principal;
    bool permiteProtocolo = false;
    QString descricao;
    QString classe; ///< Which of the filters lists it.
    int codTipo = 0;
    QString codDigi;
};

/// A badge whose HTML colours and text the database gives: null ones are "NA" in black on grey.
ui::CardBadge sigla(const db::Value& fundo, const db::Value& cor, const db::Value& texto);

QList<NumeroComAndamentos> listaNumerosComAndamentos(db::Connection& db, int codPasta, FiltroAndamento filtro = {});
QList<Andamento> listaAndamentos(db::Connection& db, int codPasta, int codNumero, FiltroAndamento filtro = {});
std::optional<Andamento> leAndamento(db::Connection& db, int codPasta, int codNumero, int codAndamento);

ui::Card cardDoNumero(const NumeroComAndamentos& numero);

/// An entry with a principal file has a paper clip, its only action.
ui::Card cardDoAndamento(const Andamento& andamento);

/// The start of a description, for a card.
QString previaDoAndamento(const QString& descricao);

} // namespace quorvan::records
