#pragma once

#include "db/connection.h"

#include <QDate>

namespace quorvan::publications {

/// A case that a search found.
struct Caso {
    int codPasta = 0;
    int codCarteira = 0;
    QString codigoPasta; ///< The case's number in the office, by which the case window is searched.
};

/// The cases that a search found, and the rows that their cards show: every column, captioned by its name, as the
/// search gives them.
struct Casos {
    QList<Caso> casos;
    db::Rows linhas;
};

/// The cases that a publication's text names.
Casos casosDaPublicacao(db::Connection& db, const QString& texto);
/// The cases that a typed text finds, as the case search finds them.
Casos casosDigitados(db::Connection& db, const QString& texto);

/// A progress type that a publication's words announce, with the task that it proposes.
struct TipoProposto {
    int codTpAndamento = 0;
    QString nome;
    QString keyword;         ///< The keyword that the text holds.
    int codTpArquivo = 0;    ///< The type under which the publication's PDF is filed.
    int codTpTarefa = 0;     ///< The task's type, 0 for none.
    QString tpTarefa;        ///< That type's name.
    QString descricaoTarefa; ///< The task's proposed description.
    QDate dtAndamento;       ///< The progress entry's proposed date.
    QDate dtLimite;          ///< The task's proposed deadline.
};

/// The progress types whose keywords the text holds, for a portfolio (0 for any), the longest keyword first.
QList<TipoProposto> tiposDeAndamento(db::Connection& db, int codCarteira, const QString& texto, const QString& arquivo);

struct Responsavel {
    int codigo = 0;
    QString nome;
};

/// Who carries a task of that type in that case (0 for none).
Responsavel responsavelDaTarefa(db::Connection& db, int codTpTarefa, int codPasta);

/// The deadline of the task that every publication proposes: three business days from today.
QDate prazoPadrao(db::Connection& db);

/// An other number of a case.
struct OutroNumero {
    int codigo = 0;
    QString numero;
    QString tipo; ///< The kind of number's name.
};

QList<OutroNumero> outrosNumeros(db::Connection& db, int codPasta);

bool usuarioExiste(db::Connection& db, int codUser);
bool tipoDeTarefaExiste(db::Connection& db, int codTpTarefa);

/// The court's web page of the number that the text names; empty when none is known.
QString linkDoTribunal(db::Connection& db, const QString& texto);

/// Teaches a progress type a keyword, for that gazette.
void insereKeyword(db::Connection& db, int codTpAndamento, const QString& keyword, const QString& diario);

} // namespace quorvan::publications
