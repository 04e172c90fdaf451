/*
 * Builds what the claim editor shows: the input fields of a calculation method, and a stored claim
 * with the lists it can choose from. lePedido goes from the stored row to its type, then to the
 * method, and hands that method's key and the row's columns to parametros. The editor also calls
 * parametros without a row, when another type or method is chosen, and the fields then take
 * starting values. Nothing is kept between calls; the connection and the arguments carry
 * everything.
 */
#include "objects/claims.h"

#include "fieldform/engine/layouts.h"
#include "fieldform/engine/taggedtext.h"
#include "fieldform/engine/values.h"

namespace quorvan::objects {

using fieldform::FieldDefinition;
using enum fieldform::FieldType;

namespace {

constexpr auto infoAdicional = "INFO_ADICIONAL";

/// "CHECKBOX" is a kind only as written; any other word gives its caption alone.
fieldform::FieldType tipoDoParametro(const QString& palavra)
{
    static const QList<fieldform::FieldType> tipos{Money,     Percent,  Float,   Date,     String,
                                                   FormBusca, ComboSql, Integer, ComboBox, Memo};
    if (palavra == "CHECKBOX")
        return CheckBox;
    const fieldform::FieldType tipo = fieldform::fieldType(palavra);
    return tipos.contains(tipo) ? tipo : Label;
}

/// The names of the controls count the rows from 1, some of them from 2.
QString nomeDoControle(fieldform::FieldType tipo, int n)
{
    const auto nome = [](const char* prefixo, int numero) { return prefixo + QString::number(numero); };
    switch (tipo) {
    case Money:
        return nome("edtMoneytArray", n + 1);
    case Percent:
        return nome("edtPERCENTArray", n + 1);
    case Float:
        return nome("edtFloatArray", n + 1);
    case Date:
        return nome("mskdtPickerArray", n);
    case FormBusca:
    case ComboSql:
        return nome("CxBtnEdit", n);
    case ComboBox:
        return nome("cmbBoxArray", n);
    case Memo:
        return nome("MEMO", n);
    case CheckBox:
        return nome("CheckBoxArray", n);
    default:
        return nome("InfoAdicionalArray", n);
    }
}

FieldDefinition campoDoParametro(const ParametroDoMetodo& parametro, int n)
{
    const fieldform::FieldType tipo = tipoDoParametro(parametro.tipo);
    return {.type = tipo,
            .codigo = parametro.codigo,
            .name = nomeDoControle(tipo, n),
            .labelName = "labelArray" + QString::number(n + 1),
            .caption = parametro.caption,
            .column = parametro.coluna,
            .length = parametro.tamanho,
            .query = tipo == ComboBox ? parametro.itensDoCombo : parametro.busca,
            // Only a lookup is named by the other parameters' searches, and by its own name, not its column.
            .tag = tipo == FormBusca || tipo == ComboSql ? parametro.colunaBusca : QString()};
}

} // namespace

// Reading in parametros and saving in the editor both split the parameters by this test, so a
// value is looked for where it was written.
bool guardaEmInfoAdicional(const FieldDefinition& parametro)
{
    return parametro.column.compare(infoAdicional, Qt::CaseInsensitive) == 0;
}

QList<FieldDefinition> parametros(db::Connection& db, int codModoCalc, const std::optional<db::Row>& pedido)
{
    const QList<ParametroDoMetodo> lidos = listaParametros(db, codModoCalc);
    QList<FieldDefinition> campos;
    for (int n = 1; n <= lidos.size(); ++n)
        campos.append(campoDoParametro(lidos[n - 1], n));

    if (pedido) {
        const QList<fieldform::TaggedItem> tags = fieldform::readTagged((*pedido)["Info_Adicional"].toString());
        for (FieldDefinition& campo : campos) {
            if (!guardaEmInfoAdicional(campo)) {
                campo.value = fieldform::typedValue(campo.type, pedido->optional(campo.column));
                continue;
            }
            // A caption without a tag leaves the field's value unset; the starting values below
            // are for new claims alone.
            const auto tag = std::ranges::find_if(tags, [&](const auto& item) { return item.is(campo.caption); });
            if (tag != tags.end())
                campo.value = fieldform::valueFromTagged(campo.type, tag->value);
        }
    } else {
        fieldform::startAtZero(campos);
    }
    fieldform::loadItems(db, campos, 0);
    // Runs once every field has its value, because textOfKey is given the whole list and one
    // lookup's search may name another by its tag. Keys of 0 or less cost no query and show no
    // text.
    for (FieldDefinition& campo : campos) {
        if (fieldform::isLookup(campo.type) && campo.value.toInt() > 0)
            campo.text = fieldform::textOfKey(db, campo, campos, {});
    }
    return campos;
}

Pedido lePedido(db::Connection& db, int codPedido)
{
    const PedidoGravado gravado = lePedidoGravado(db, codPedido);
    Pedido pedido{.codigo = codPedido, .codAvaliacao = gravado.codAvaliacao, .descricao = gravado.descricao};
    const std::optional<TipoPedido> tipo = leTipoPedido(db, pedido.codAvaliacao, gravado.codTpPedido);
    if (!tipo) {
        // The type is no longer offered: its name shows, and the lists stay empty, as nothing could be saved with
        // them. Saving looks the name up among the types offered, and refuses it.
        pedido.tipo.nome = nomeDoTipoPedido(db, gravado.codTpPedido);
        return pedido;
    }
    pedido.tipo = *tipo;
    pedido.estimativas = comPadrao(tipo->estimativa, listaEstimativas(db, tipo->codigo));
    pedido.metodos = comPadrao(tipo->modoCalc, listaMetodos(db, tipo->codigo));
    // A stored key that the list no longer holds gives an empty Item instead of failing.
    const auto item = [](const QList<Item>& lista, int chave) {
        const auto found = std::ranges::find(lista, chave, &Item::codigo);
        return found == lista.end() ? Item() : *found;
    };
    pedido.estimativa = item(pedido.estimativas, gravado.codEstimativaPerda);
    pedido.modoCalc = item(pedido.metodos, gravado.codModoCalc);
    if (pedido.modoCalc.codigo > 0) {
        // Not passed through semRepetir, so a stored index is found by its key even when an
        // earlier one has the same text.
        pedido.indices = listaIndices(db, pedido.modoCalc.codigo);
        pedido.parametros = parametros(db, pedido.modoCalc.codigo, gravado.colunas);
    }
    pedido.indice = item(pedido.indices, gravado.codIndiceCorrecao);
    return pedido;
}

// Only the text is compared, and the first item keeps its key: {1, "A"}, {2, "B"}, {3, "A"}
// becomes {1, "A"}, {2, "B"}.
QList<Item> semRepetir(const QList<Item>& itens)
{
    QList<Item> lista;
    for (const Item& item : itens) {
        if (std::ranges::find(lista, item.texto, &Item::texto) == lista.end())
            lista.append(item);
    }
    return lista;
}

// With the default in front, its key wins over another item of the same text: default {7, "A"}
// with {3, "A"}, {4, "B"} gives {7, "A"}, {4, "B"}.
QList<Item> comPadrao(const Item& padrao, const QList<Item>& outros)
{
    return semRepetir(QList<Item>{padrao} + outros);
}

} // namespace quorvan::objects
