#pragma once

#include "db/connection.h"

#include <QDate>

/// The SQL of filing a court publication: its progress entry, its task and its log row.
namespace quorvan::files {

struct Publicacao;

/// Returns the new entry's key.
int insereAndamentoDaPublicacao(db::Connection& db, const Publicacao& publicacao);

/// The task that the publication asks for, under the case's court.
void insereTarefaDaPublicacao(db::Connection& db, const Publicacao& publicacao, int codAndamento);

/// Makes the publication's log row name the new entry, locked until the transaction ends; refused by the server when
/// the publication has an active entry already, and throws when the server answers nothing.
void reservaPublicacao(db::Connection& db, const Publicacao& publicacao, int codAndamento);

/// Writes the log of a publication that left the inbox: the first time a row, later that row again, keeping its
/// progress entry when this leaving has none. A publication without a progress date is logged with none.
void LogPublicacao(db::Connection& db, const QString& arquivo, const QString& texto, const std::optional<QDate>& data,
                   int codAndamento);

/// The active entry with its file that this user's filing of the publication made: 0 for none.
int andamentoArquivadoPor(db::Connection& db, const QString& arquivo, int codUser);

bool andamentoExiste(db::Connection& db, int codAndamento);

} // namespace quorvan::files
