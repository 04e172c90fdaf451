#pragma once

#include "records/queries.h"
#include "ui/cards/card.h"

#include <array>

/// A case's other numbers and its judicial deposits: the only place of their SQL and columns.
namespace quorvan::deposits {

inline const records::Tabela tabelaOutroNumero{"Db_OutroNumero", "Cod_OutroNumero"};
inline const records::Tabela tabelaDeposito{"Db_Deposito", "Cod_Deposito"};

// ---- Other numbers

struct OutroNumero {
    int codigo = 0;
    QString numero;
    QString tipo;
    std::optional<QString> juizo;
};

QList<OutroNumero> listaOutrosNumeros(db::Connection& db, int codPasta);
ui::Card cardDoOutroNumero(const OutroNumero& numero);
db::Statement dadosOutroNumero(int codNumero);

/// What a number type asks of its numbers.
struct TipoNumero {
    int codigo = 0;
    bool juizo = false;
    bool link = false;
    QString caption; ///< Of the number field; blank for "Numero".
};

/// An unknown type, or one the case's portfolio no longer offers, asks for nothing.
TipoNumero leTipoNumero(db::Connection& db, int codPasta, int codTipo);

/// The server's refusal of the number for the type, if any.
std::optional<QString> recusaDoNumero(db::Connection& db, int codTipo, const QString& numero);

struct EdicaoNumero {
    int codTipo = 0;
    QString tipo;
    QString numero;
    int codJuizo = 0;
    QString juizo;
    QString link;
    QString infoAdicional;
    TipoNumero tipoNumero;
};

/// Throws db::Error when the number is no longer an active one of that case.
EdicaoNumero leOutroNumero(db::Connection& db, int codPasta, int codNumero);

/// What the editor writes; the court and the link only while the type asks for them.
struct CamposNumero {
    int codTipo = 0;
    QString numero;
    std::optional<int> codJuizo;
    std::optional<QString> link;
};

QList<db::Assignment> colunasDe(const CamposNumero& campos);

void removeOutroNumero(db::Connection& db, int codNumero);

// ---- Deposits

struct NumeroComDepositos {
    int codigo = 0; ///< 0 for the case's own number, under which deposits of no number stand.
    ui::CardBadge sigla;
    QString titulo;
    QString subtitulo;
};

struct Deposito {
    int codigo = 0;
    QString titulo;
    QString valor;
    QString codDigi;
    int codTipo = 0;
};

QList<NumeroComDepositos> listaNumerosComDepositos(db::Connection& db, int codPasta);
QList<Deposito> listaDepositos(db::Connection& db, int codPasta, int codNumero);
ui::Card cardDoNumero(const NumeroComDepositos& numero);
ui::Card cardDoDeposito(const Deposito& deposito);
db::Statement dadosDeposito(int codDeposito);

/// The eight typed amounts, in the order of the editor.
enum Valor { Principal, Juros, Custas, Honorarios, Multa, Outros, LevCliente, LevParte, QuantosValores };
using Valores = std::array<db::Decimal, QuantosValores>;
/// The columns of Db_Deposito that hold the amounts, in the order of Valor.
inline constexpr std::array<const char*, QuantosValores> colunasValores{"Vlr_Principal",   "Vlr_Juros",    "Vlr_Custas",
                                                                        "Vlr_Honorarios",  "Vlr_Multa",    "Vlr_Outros",
                                                                        "Vlr_Recuperacao", "Vlr_Pagamento"};

struct CamposDeposito {
    QDate data;
    int codTipo = 0;
    int codNumero = 0; ///< 0 for none.
    Valores valores{};
    QString descricao;
    QString idDeposito;
    int codBanco = 0; ///< 0 for none.
    QString agencia;
    QString conta;
};

/// With the balance, which is computed; the total is not stored.
QList<db::Assignment> colunasDe(const CamposDeposito& campos);

struct EdicaoDeposito {
    QList<records::NumeroDoCaso> numeros;
    std::optional<CamposDeposito> deposito; ///< None for a new deposit.
    QString tipo;
    QString banco;
    QString infoAdicional;
};

/// Throws db::Error when the deposit is no longer an active one of that case.
EdicaoDeposito leDeposito(db::Connection& db, int codPasta, int codDeposito);

/// With its files, the removed ones too, which take the new removal's user and time.
void removeDeposito(db::Connection& db, int codDeposito);

} // namespace quorvan::deposits
