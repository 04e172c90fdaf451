#include "objects/claims.h"

#include "fieldform/engine/layouts.h"
#include "fieldform/engine/taggedtext.h"
#include "fieldform/engine/values.h"
#include "shared/formats.h"

namespace quorvan::objects {

using fieldform::FieldDefinition;
using enum fieldform::FieldType;

namespace {

constexpr auto infoAdicional = "INFO_ADICIONAL";

QList<Item> itens(const db::Rows& rows)
{
    return rows.map([](const db::Row& row) {
        return Item{row["Codigo_Hide"].toInt(), row["UtilizarBusca"].toString()};
    });
}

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

FieldDefinition parametro(const db::Row& row, int n)
{
    const fieldform::FieldType tipo = tipoDoParametro(row[1].toString());
    return {.type = tipo,
            .codigo = row[8].toInt(),
            .name = nomeDoControle(tipo, n),
            .labelName = "labelArray" + QString::number(n + 1),
            .caption = row[0].toString(),
            .column = row[7].toString().trimmed(),
            .length = row[2].toInt(),
            .query = (tipo == ComboBox ? row[11] : row[10]).toString()};
}

} // namespace

bool guardaEmInfoAdicional(const FieldDefinition& parametro)
{
    return parametro.column.compare(infoAdicional, Qt::CaseInsensitive) == 0;
}

search::Fonte fonteTiposPedido(int codAvaliacao)
{
    return {.sql = "select * from FN_PROC_Pesquisa_TpPedido(@COD_AVALIACAO, @ARGUMENTO)",
            .valores = {{"COD_AVALIACAO", codAvaliacao}}};
}

std::optional<TipoPedido> leTipoPedido(db::Connection& db, int codAvaliacao, int codTipo)
{
    db::Statement tipos = db::selectFrom("FN_PROC_Pesquisa_TpPedido", {codAvaliacao, ""}, "where codigo_hide = ?");
    tipos.values.append(codTipo);
    const db::Rows rows = db.query(tipos);
    if (rows.isEmpty())
        return std::nullopt;
    const db::Row row = rows.first();
    return TipoPedido{
        .codigo = codTipo,
        .nome = row["UtilizarBusca"].toString(),
        .estimativa = {row["COD_EstimativaPerda_Hide"].toInt(), row["Nm_EstimativaPerda_Hide"].toString()},
        .modoCalc = {row["COD_ModoCalc_Hide"].toInt(), row["Nm_ModoCalc_Hide"].toString()},
        .indice = {row["COD_IndiceCorrecao_Hide"].toInt(), row["Nm_IndiceCorrecao_Hide"].toString()}};
}

QList<Item> listaEstimativas(db::Connection& db, int codTipo)
{
    return itens(db.query(db::selectFrom("FN_PROC_Pesquisa_EstimativaPerda", {codTipo})));
}

QList<Item> listaMetodos(db::Connection& db, int codTipo)
{
    return itens(db.query(db::selectFrom("FN_PROC_Pesquisa_TpCalculo", {codTipo})));
}

QList<Item> listaIndices(db::Connection& db, int codModoCalc)
{
    return itens(db.query(db::selectFrom("FN_PROC_Pesquisa_IndiceCorrecao", {codModoCalc})));
}

QList<FieldDefinition> parametros(db::Connection& db, int codModoCalc, const std::optional<db::Row>& pedido)
{
    const db::Rows rows = db.query(db::selectFrom("FN_PROC_Pesquisa_ModoCalcParam", {codModoCalc}));
    QList<FieldDefinition> campos;
    for (int n = 1; n <= rows.size(); ++n)
        campos.append(parametro(rows[n - 1], n));

    if (pedido) {
        const QList<fieldform::TaggedItem> tags = fieldform::readTagged((*pedido)["Info_Adicional"].toString());
        for (FieldDefinition& campo : campos) {
            if (!guardaEmInfoAdicional(campo)) {
                campo.value = fieldform::typedValue(campo.type, pedido->optional(campo.column));
                continue;
            }
            const auto tag = std::ranges::find_if(tags, [&](const auto& item) { return item.is(campo.caption); });
            if (tag != tags.end())
                campo.value = fieldform::valueFromTagged(campo.type, tag->value);
        }
    } else {
        fieldform::startAtZero(campos);
    }
    fieldform::loadItems(db, campos, 0);
    for (FieldDefinition& campo : campos) {
        if (fieldform::isLookup(campo.type) && campo.value.toInt() > 0)
            campo.text = fieldform::textOfKey(db, campo, campos, {});
    }
    return campos;
}

QStringList colunasDeParametros(db::Connection& db)
{
    return db.query(db::selectFrom("colunas_de_parametros", {})).map([](const db::Row& row) {
        return row[0].toString();
    });
}

QList<std::optional<QString>> validaParametros(db::Connection& db, const QList<fieldform::ValorAJulgar>& valores)
{
    return fieldform::refusalsOf(db, valores, "Vrel.Sys_ModoCalcParam");
}

Pedido lePedido(db::Connection& db, int codPedido)
{
    const db::Rows rows = db.query({"select * from db_Pedido where Cod_Pedido = ? and Bit_Ativo = '1'", {codPedido}});
    if (rows.isEmpty())
        throw db::Error(db::Error::Kind::Statement, "Este pedido foi removido.");
    const db::Row row = rows.first();
    Pedido pedido{
        .codigo = codPedido, .codAvaliacao = row["Cod_Avaliacao"].toInt(), .descricao = row["Descricao"].toString()};
    const std::optional<TipoPedido> tipo = leTipoPedido(db, pedido.codAvaliacao, row["Cod_TpPedido"].toInt());
    if (!tipo) // The type is no longer offered: the lists stay empty, as nothing could be saved with them.
        return pedido;
    pedido.tipo = *tipo;
    pedido.estimativas = comPadrao(tipo->estimativa, listaEstimativas(db, tipo->codigo));
    pedido.metodos = comPadrao(tipo->modoCalc, listaMetodos(db, tipo->codigo));
    const auto item = [](const QList<Item>& lista, const db::Value& chave) {
        const auto found = std::ranges::find(lista, chave.toInt(), &Item::codigo);
        return found == lista.end() ? Item() : *found;
    };
    pedido.estimativa = item(pedido.estimativas, row["Cod_EstimativaPerda"]);
    pedido.modoCalc = item(pedido.metodos, row["Cod_ModoCalc"]);
    if (pedido.modoCalc.codigo > 0) {
        pedido.indices = listaIndices(db, pedido.modoCalc.codigo);
        pedido.parametros = parametros(db, pedido.modoCalc.codigo, row);
    }
    pedido.indice = item(pedido.indices, row["Cod_IndiceCorrecao"]);
    return pedido;
}

QList<Item> listaPedidos(db::Connection& db, int codAvaliacao)
{
    return db
        .query({"select p.Cod_Pedido, t.Nome, p.Vlr_Pedido from db_Pedido p join Tb_TpPedido t on t.Cod_TpPedido = "
                "p.Cod_TpPedido "
                "where p.Cod_Avaliacao = ? and p.Bit_Ativo = '1' order by p.Cod_Pedido",
                {codAvaliacao}})
        .map([](const db::Row& row) {
            const QString valor = row[2].isNull() ? QString() : " · " + formatMoney(row[2].toDecimal());
            return Item{row[0].toInt(), row[1].toString() + valor};
        });
}

QList<Item> comPadrao(const Item& padrao, const QList<Item>& outros)
{
    QList<Item> lista{padrao};
    for (const Item& item : outros) {
        if (std::ranges::find(lista, item.texto, &Item::texto) == lista.end())
            lista.append(item);
    }
    return lista;
}

} // namespace quorvan::objects
