#pragma once

#include "fieldform/engine/definition.h"
#include "objects/queries.h"

/// The claims of an assessment, with the parameters that their calculation method asks for.
namespace quorvan::objects {

/// The fields of a method's parameters, combo boxes with their items, in definition order. Each column of db_Pedido
/// or caption of an Info_Adicional tag takes its value from `pedido`, when there is a stored claim.
QList<fieldform::FieldDefinition> parametros(db::Connection& db, int codModoCalc,
                                             const std::optional<db::Row>& pedido = std::nullopt);

/// Whether the parameter is a tag of Info_Adicional rather than a column of its own.
bool guardaEmInfoAdicional(const fieldform::FieldDefinition& parametro);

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

/// Each text once, in the order that they come.
QList<Item> semRepetir(const QList<Item>& itens);

/// The first item is the default, then the others whose text is not yet listed.
QList<Item> comPadrao(const Item& padrao, const QList<Item>& outros);

} // namespace quorvan::objects
