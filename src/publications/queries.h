#pragma once

#include "db/connection.h"

#include <QDate>

namespace quorvan::publications {

/// The cases that a publication's text names.
db::Rows casosDaPublicacao(db::Connection& db, const QString& texto);
/// The cases that a typed text finds, as the case search finds them.
db::Rows casosDigitados(db::Connection& db, const QString& texto);

/// The progress types whose keywords the text holds, for a portfolio (0 for any).
db::Rows tiposDeAndamento(db::Connection& db, int codCarteira, const QString& texto, const QString& arquivo);

struct Responsavel {
    int codigo = 0;
    QString nome;
};

/// Who carries a task of that type in that case (0 for none).
Responsavel responsavelDaTarefa(db::Connection& db, int codTpTarefa, int codPasta);

/// The deadline of the task that every publication proposes: three business days from today.
QDate prazoPadrao(db::Connection& db);

db::Rows outrosNumeros(db::Connection& db, int codPasta);

bool usuarioExiste(db::Connection& db, int codUser);
bool tipoDeTarefaExiste(db::Connection& db, int codTpTarefa);

/// The court's web page of the number that the text names; empty when none is known.
QString linkDoTribunal(db::Connection& db, const QString& texto);

/// Teaches a progress type a keyword, for that gazette.
void insereKeyword(db::Connection& db, int codTpAndamento, const QString& keyword, const QString& diario);

} // namespace quorvan::publications
