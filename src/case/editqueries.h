#pragma once

// What the header editor, the phase window and the removal read and write.

#include "db/connection.h"
#include "search/source.h"

namespace quorvan::cases {

/// The editable part of a case. A key of 0 is none.
struct Cabecalho {
    QString codigoPasta;
    QString identificacao;
    QString numero;
    QString link;
    QString descricao;
    search::Escolha carteira;
    search::Escolha fase;
    search::Escolha juizo;
    search::Escolha cliente;
    search::Escolha acao;
    search::Escolha assunto;
    search::Escolha origem;
    db::Decimal valorCausa;
    QDate dtCadastro;
    QDate dtEntrada;
    QDate dtInicio;
    QDate dtFato;
};

struct NumeroAntigo {
    QString numero;
    QString link;
};

/// Throws db::Error when the database does not return the case.
Cabecalho leCabecalho(db::Connection& db, int codPasta);

/// What the save of the header writes, apart from the audit columns. An invalid date leaves the stored one as it is.
QList<db::Assignment> valoresDoCabecalho(const Cabecalho& cabecalho);

db::Statement alteraCabecalho(int codPasta, const Cabecalho& cabecalho);

db::Statement incluiNumeroAntigo(int codPasta, int codJuizo, const NumeroAntigo& antigo);
db::Statement alteraFase(int codPasta, int codFase);
db::Statement removeProcesso(int codPasta);

/// Whether it is the logged-on user's password.
bool confereSenha(db::Connection& db, const QString& senha);

} // namespace quorvan::cases
