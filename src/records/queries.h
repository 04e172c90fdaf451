#pragma once

#include "db/connection.h"
#include "records/casecontext.h"

/// The statements that the tabs and editors of every area have in common.
namespace quorvan::records {

struct Tabela {
    QString nome;
    QString colunaChave;
};

/// Throws db::Error when there is no such case. The status is not read.
Caso leCaso(db::Connection& db, int codPasta);

/// An item of an editor's "Nº do Processo" list. Key 0 is the case's own number.
struct NumeroDoCaso {
    int codigo = 0;
    QString texto;
};

/// The numbers that a record of that table may be filed under. The table's text is sent as it is given. The number
/// that the stored record `codigo` points at in `coluna` is listed even when it has been removed since, so that an
/// untouched save keeps it.
QList<NumeroDoCaso> listaNumeros(db::Connection& db, int codPasta, const QString& tabela, int codigo,
                                 const QString& coluna = {});

/// The present moment to the second, as the audit columns keep it.
db::Value agora();

/// These add the audit columns. An update throws db::Error when the record is gone, or no longer meets `onde`.
int incluiRegistro(db::Connection& db, const Tabela& tabela, QList<db::Assignment> valores);
void alteraRegistro(db::Connection& db, const Tabela& tabela, int codigo, QList<db::Assignment> valores,
                    QList<db::Assignment> onde = {});

/// Removes the active rows that meet the conditions; one removed earlier keeps who did it, and when.
/// `tambem` is written along.
db::Statement desativa(const QString& tabela, QList<db::Assignment> onde, QList<db::Assignment> tambem = {});

/// Removes a record and its files. For use inside a transaction.
void removeComArquivos(db::Connection& db, const Tabela& tabela, int codigo, const QList<db::Assignment>& tambem = {});

/// Concludes a task by a progress entry: late when today is past the deadline's day.
db::Statement concluiTarefa(int codTarefa, QDate dtLimite, int codAndamento, QDate hoje = QDate::currentDate());

} // namespace quorvan::records
