#pragma once

#include "fieldform/engine/definition.h"
#include "fieldform/extra/queries.h"
#include "objects/queries.h"
#include "search/source.h"

/// The claims of an assessment, with the parameters that their calculation method asks for.
namespace quorvan::objects {

/// An item of the claim editor's lists.
struct Item {
    int codigo = 0;
    QString texto;
    bool operator==(const Item&) const = default;
};

/// A claim type with the estimate, method and index that its claims start with.
struct TipoPedido {
    int codigo = 0;
    QString nome;
    Item estimativa;
    Item modoCalc;
    Item indice;
};

/// The search behind the claim type's lookup: the types offered to one assessment.
search::Fonte fonteTiposPedido(int codAvaliacao);

/// The types offered to that assessment; none when that one is not.
std::optional<TipoPedido> leTipoPedido(db::Connection& db, int codAvaliacao, int codTipo);
QList<Item> listaEstimativas(db::Connection& db, int codTipo);
QList<Item> listaMetodos(db::Connection& db, int codTipo);
QList<Item> listaIndices(db::Connection& db, int codModoCalc);

/// The fields of a method's parameters, combo boxes with their items, in definition order. Each column of db_Pedido
/// or caption of an Info_Adicional tag takes its value from `pedido`, when there is a stored claim.
QList<fieldform::FieldDefinition> parametros(db::Connection& db, int codModoCalc,
                                             const std::optional<db::Row>& pedido = std::nullopt);

/// Whether the parameter is a tag of Info_Adicional rather than a column of its own.
bool guardaEmInfoAdicional(const fieldform::FieldDefinition& parametro);

/// Every column of db_Pedido that some method keeps a parameter in.
QStringList colunasDeParametros(db::Connection& db);

/// The server's judgement of each parameter's value, in their order and in one statement: empty where it passes.
QList<std::optional<QString>> validaParametros(db::Connection& db, const QList<fieldform::ValorAJulgar>& valores);

/// A claim as the editor restores it.
struct Pedido {
    int codigo = 0;
    int codAvaliacao = 0;
    TipoPedido tipo;
    Item estimativa;
    Item modoCalc;
    Item indice;
    QString descricao;
    QList<Item> estimativas;
    QList<Item> metodos;
    QList<Item> indices;
    QList<fieldform::FieldDefinition> parametros;
};

/// Throws db::Error when the claim is gone.
Pedido lePedido(db::Connection& db, int codPedido);

/// The active claims of an assessment, as "type · amount".
QList<Item> listaPedidos(db::Connection& db, int codAvaliacao);

/// The first item is the default, then the others whose text is not yet listed.
QList<Item> comPadrao(const Item& padrao, const QList<Item>& outros);

} // namespace quorvan::objects
