#pragma once

#include "records/queries.h"
#include "ui/cards/card.h"

/// A case's financial entries: the only place of their SQL and columns.
namespace quorvan::caseentries {

inline const records::Tabela tabelaLancamento{"Db_Lancamento", "Cod_Lancamento"};

/// Which panel of the editor an entry type fills. The database names them by their Sigla.
enum class Natureza { Nenhuma, Custa, Despesa, Reembolso, Honorario };

struct NaturezaComTotal {
    int codigo = 0;
    QString nome;
    db::Decimal total;
    ui::CardBadge badge;
};

struct Lancamento {
    int codigo = 0;
    QString linha1;
    QColor cor;
    int codTipo = 0;
    QString tipo; ///< The second line.
    QString assunto;
    QDate data;
    QString linha3;
    QString codDigi;
};

QList<NaturezaComTotal> listaNaturezas(db::Connection& db, int codPasta);
QList<Lancamento> listaLancamentos(db::Connection& db, int codPasta, int codNatureza);
ui::Card cardDaNatureza(const NaturezaComTotal& natureza);
ui::Card cardDoLancamento(const Lancamento& lancamento);
db::Statement dadosLancamento(int codLancamento);

/// What an entry starts with, or holds: a row of FN_PROC_LancamentoDefaultValue.
struct Padrao {
    int codCliente = 0;
    QString cliente;
    int codNumero = 0; ///< 0: the case's own number.
    int codNumeroCliente = 0;
    int codTipo = 0;
    QString tipo;
    QDate data;
    int codFavorecido = 0;
    QString favorecido;
    int codGuia = 0;
    QString guia;
    QString codigoRecolhimento;
    int codSolicitante = 0;
    QString solicitante;
    int codRoteiro = 0;
    std::optional<db::Decimal> valor;
    bool porHora = false;
    QString descricao;
    int codNatureza = 0;
    Natureza natureza = Natureza::Nenhuma;
    int codTpAndamento = 0; ///< Of the routine's event.
    QString tpAndamento;
    int horas = 0;
    int minutos = 0;
    std::optional<db::Decimal> valorHora;
};

/// With a type, what depends on the type is that type's. None when the type is unknown.
std::optional<Padrao> lePadrao(db::Connection& db, int codPasta, int codLancamento, int codTipo);

struct Roteiro {
    int codigo = 0;
    QString nome;
    bool preferido = false;
    int codModoFin = 0;
    int codNatureza = 0;
};

/// Newest first.
QList<Roteiro> listaRoteiros(db::Connection& db, int codPasta, int codTipo, int codLancamento);

/// What a type brings to the editor: its defaults, or those of the stored entry, and its routines.
struct Tipo {
    std::optional<Padrao> padrao;
    QList<Roteiro> roteiros;
};
Tipo leTipo(db::Connection& db, int codPasta, int codLancamento, int codTipo);

struct Pessoa {
    int codigo = 0;
    QString nome;
};

/// The user as the requester lookup lists them.
std::optional<Pessoa> solicitante(db::Connection& db, int codUser);

struct EdicaoLancamento {
    Padrao padrao;
    QList<records::NumeroDoCaso> numeros;
    QList<records::NumeroDoCaso> numerosCliente;
    std::optional<Pessoa> usuario; ///< The default requester.
    Pessoa origem;                 ///< The progress entry that the entry arose from; 0 for none.
    std::optional<QString> infoAdicional;
    QList<Roteiro> roteiros;
};

/// For a new entry `codLancamento` is 0 and `codTipo` may name its type. The numbers are those that the database offers
/// to `tabelaNumeros`. Throws db::Error when the entry is no longer one of that case.
EdicaoLancamento leLancamento(db::Connection& db, int codPasta, int codLancamento, int codTipo = 0,
                              const QString& tabelaNumeros = tabelaLancamento.nome);

/// What the editor writes. Every column of the entry's nature is written, null when empty, so that a field the user
/// emptied is emptied in the database too.
struct CamposLancamento {
    Natureza natureza = Natureza::Nenhuma; ///< The panel's, whose columns are written.
    QDate data;
    int codTipo = 0;
    int codCliente = 0;
    int codNumero = 0;
    int codNumeroCliente = 0;
    std::optional<Roteiro> roteiro;    ///< None: the entry has no routine.
    std::optional<int> codTpAndamento; ///< Only while the routine waits for an event; otherwise it stays as stored.
    db::Decimal valor;
    int codSolicitante = 0;
    int codFavorecido = 0;
    QString descricao;
    int codGuia = 0;
    QString codigoRecolhimento;
    int codOrigem = 0;
};

QList<db::Assignment> colunasDe(const CamposLancamento& campos);

/// Deletes the entry and removes its files, in the transaction of the caller.
void removeLancamento(db::Connection& db, int codLancamento);

} // namespace quorvan::caseentries
