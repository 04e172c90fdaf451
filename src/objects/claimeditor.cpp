#include "objects/claimeditor.h"

#include "fieldform/engine/fieldpanel.h"
#include "fieldform/engine/taggedtext.h"
#include "search/lookupfield.h"
#include "shared/runner.h"
#include "shared/text.h"
#include "ui/inputs/dropdown.h"
#include "ui/inputs/memo.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QPlainTextEdit>

namespace quorvan::objects {

using fieldform::FieldDefinition;

namespace {

constexpr auto topico = "Pedido";
const QString topicoParametros = "Info. Adicional";

/// The key of each item rides along with its text.
void preenche(QComboBox* combo, const QList<Item>& itens, int selecionado = 0)
{
    combo->clear();
    for (const Item& item : itens)
        combo->addItem(item.texto, item.codigo);
    const int indice = combo->findData(selecionado);
    combo->setCurrentIndex(indice >= 0 ? indice : (itens.isEmpty() ? -1 : 0));
}

/// The key of the selected item; 0 when none is.
int chave(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

/// What the server judges: dates and percents as typed, amounts and numbers with a full stop, items by key.
db::Value valorParaValidar(const fieldform::FieldValue& campo)
{
    using enum fieldform::FieldType;
    switch (campo.type) {
    case Date:
        return campo.value.isNull() ? db::Value() : db::Value(campo.text);
    case Percent:
    case String:
    case Integer:
    case Memo:
        return campo.text;
    case ComboBox:
        return campo.value.isNull() ? db::Value() : db::Value(campo.value.toString());
    default:
        return campo.value.isNull() ? db::Value() : db::Value(campo.value.toString());
    }
}

fieldform::FieldHost hostDoPedido(int codPedido, int codPasta)
{
    return {.tabela = tabelaPedido.nome,
            .codAtual = codPedido,
            .codPasta = codPasta,
            .topico = topicoParametros,
            .lookups = {.defined = false,
                        .wildcards = true,
                        .listByPosition = true,
                        .escapeEmpties = true,
                        .notFound = "(Não Encontrado)"}};
}

/// What choosing a type brings: its defaults, its lists and the fields of its default method.
struct EscolhaDoTipo {
    TipoPedido tipo;
    QList<Item> estimativas;
    QList<Item> metodos;
    QList<Item> indices;
    QList<FieldDefinition> parametros;
};

} // namespace

void abreEditorPedido(const EdicaoPedido& edicao, QObject* opener)
{
    ui::fresh<TFrmInfPedido>(edicao)->showCentred(opener);
}

TFrmInfPedido::TFrmInfPedido(EdicaoPedido edicao)
    : RecordEditor({.objectName = "FrmInfPedido",
                    .topico = topico,
                    .topicoGravacao = edicao.codPedido == 0 ? "Cad. Pedido" : "Edição de Pedido",
                    .secao = "Pedido",
                    .tabela = tabelaPedido,
                    .legendas = {{"Cod_TpPedido", "Tp. Pedido"},
                                 {"Cod_ModoCalc", "Método de Calculo"},
                                 {"Cod_IndiceCorrecao", "Índice de Atualização"},
                                 {"Cod_EstimativaPerda", "Estimativa Perda"},
                                 {"Descricao", "Descrição"}},
                    .codigo = edicao.codPedido,
                    .codPasta = edicao.codPasta})
    , m_edicao(edicao)
    , BtnEdtTpPedido(createTipo())
    , CmbModoCalc(ui::dropDown("CmbModoCalc"))
    , PnlModoCalc(new fieldform::FieldPanel("PnlModoCalc"))
    , CmbIndiceAtt(ui::dropDown("CmbIndiceAtt"))
    , CmbEstimativaPerda(ui::dropDown("CmbEstimativaPerda"))
    , MmDescricao(ui::memo("MmDescricao", 64))
{
    setTitle(codigo() == 0 ? "Cadastro de Pedido" : "Editação de Pedido");
    MmDescricao->setLineWrapMode(QPlainTextEdit::NoWrap);
    connect(CmbModoCalc, &QComboBox::activated, this, &TFrmInfPedido::CmbModoCalcCloseUp);
    setFields(createFields());
    resize(570, 640);

    if (codigo() == 0) {
        load([](db::Connection&) { return 0; }, [this](int) { BtnEdtTpPedido->setFocus(); });
        return;
    }
    load([codPedido = codigo()](db::Connection& db) { return lePedido(db, codPedido); },
         [this](const Pedido& pedido) { mostra(pedido); });
}

search::LookupField* TFrmInfPedido::createTipo()
{
    auto* tipo = new search::LookupField(
        "BtnEdtTpPedido",
        {.fonte = fonteTiposPedido(m_edicao.codAvaliacao),
         .contexto = [this] { return search::Contexto{.codPasta = caso().codPasta, .topico = topico}; },
         .tpBusca = "Tp. de Pedido",
         .minimo = 3,
         .escape = search::LookupField::Escape::Limpa});
    connect(tipo, &search::LookupField::chosen, this,
            [this](const search::Escolha& escolha) { escolheTipo(escolha.codigo); });
    return tipo;
}

QLayout* TFrmInfPedido::createFields()
{
    return ui::column({ui::captioned("Tp. Pedido", BtnEdtTpPedido), ui::captioned("Método de Calculo", CmbModoCalc),
                       PnlModoCalc, ui::captioned("Índice de Atualização", CmbIndiceAtt),
                       ui::captioned("Estimativa Perda", CmbEstimativaPerda), ui::captioned("Descrição", MmDescricao),
                       ui::stretch},
                      12);
}

void TFrmInfPedido::mostra(const Pedido& pedido)
{
    m_codTipo = pedido.tipo.codigo;
    m_metodoGuardado = pedido.modoCalc.codigo;
    BtnEdtTpPedido->load(pedido.tipo.codigo, pedido.tipo.nome);
    preenche(CmbEstimativaPerda, pedido.estimativas, pedido.estimativa.codigo);
    preenche(CmbModoCalc, pedido.metodos, pedido.modoCalc.codigo);
    preenche(CmbIndiceAtt, pedido.indices, pedido.indice.codigo);
    MmDescricao->setPlainText(pedido.descricao);
    PopulaCamposCalc(pedido.parametros);
    BtnEdtTpPedido->setFocus();
}

void TFrmInfPedido::escolheTipo(int codTipo)
{
    const auto escolha = readNow(topico, [codAvaliacao = m_edicao.codAvaliacao, codTipo](db::Connection& db) {
        std::optional<EscolhaDoTipo> escolha;
        if (const std::optional<TipoPedido> tipo = leTipoPedido(db, codAvaliacao, codTipo)) {
            escolha = EscolhaDoTipo{.tipo = *tipo,
                                    .estimativas = comPadrao(tipo->estimativa, listaEstimativas(db, codTipo)),
                                    .metodos = comPadrao(tipo->modoCalc, listaMetodos(db, codTipo)),
                                    .indices = comPadrao(tipo->indice, listaIndices(db, tipo->modoCalc.codigo)),
                                    .parametros = parametros(db, tipo->modoCalc.codigo)};
        }
        return escolha;
    });
    if (!escolha || !*escolha) // A type that is no longer offered leaves the lists as they were.
        return;
    m_codTipo = codTipo;
    preenche(CmbEstimativaPerda, (*escolha)->estimativas);
    preenche(CmbModoCalc, (*escolha)->metodos);
    preenche(CmbIndiceAtt, (*escolha)->indices);
    PopulaCamposCalc((*escolha)->parametros);
}

/// Another method brings its own fields, none at all for a method without parameters, and its own indices.
void TFrmInfPedido::CmbModoCalcCloseUp()
{
    const auto metodo = readNow(topico, [codModoCalc = chave(CmbModoCalc)](db::Connection& db) {
        return std::pair(listaIndices(db, codModoCalc), parametros(db, codModoCalc));
    });
    if (!metodo)
        return;
    preenche(CmbIndiceAtt, metodo->first, chave(CmbIndiceAtt));
    PopulaCamposCalc(metodo->second);
}

void TFrmInfPedido::PopulaCamposCalc(const QList<FieldDefinition>& campos)
{
    PnlModoCalc->build(campos, hostDoPedido(codigo(), m_edicao.codPasta));
    PnlModoCalc->setVisible(!campos.isEmpty());
    ui::followLayoutTabOrder(this);
}

bool TFrmInfPedido::VerificaCampos()
{
    if (RemoveEspacos(BtnEdtTpPedido->argumento()).isEmpty())
        return recusa(BtnEdtTpPedido, "Insira um Tipo de Pedido!");
    const std::optional<int> codTipo =
        BtnEdtTpPedido->resolve("PEdido", "Informe um Tipo de Pedido valido, Verifique!");
    if (!codTipo)
        return false;
    if (*codTipo != m_codTipo) { // Typed in full and never chosen: its lists and parameters come first.
        escolheTipo(*codTipo);
        return m_codTipo == *codTipo
            && recusa(CmbModoCalc, "Confira o método de cálculo e os seus parâmetros, e salve novamente!");
    }
    arrayCodigos[0] = *codTipo;
    if (CmbModoCalc->currentIndex() < 0)
        return recusa(CmbModoCalc, "Informe o modo que deve ser calculado!");
    arrayCodigos[3] = chave(CmbModoCalc);
    if (CmbIndiceAtt->currentIndex() < 0)
        return recusa(CmbIndiceAtt, "Insira um Tipo de Correção!");
    arrayCodigos[2] = chave(CmbIndiceAtt);
    if (CmbEstimativaPerda->currentIndex() < 0)
        return recusa(CmbEstimativaPerda, "Insira uma estimativa de Perda!");
    arrayCodigos[1] = chave(CmbEstimativaPerda);
    return VerificaCamposAdicionalPedido();
}

bool TFrmInfPedido::VerificaCamposAdicionalPedido()
{
    if (!PnlModoCalc->checkReadable())
        return false;
    m_julgados.clear();
    m_aJulgar.clear();
    for (fieldform::Field* campo : PnlModoCalc->fields()) {
        if (campo->isInput()) {
            m_julgados.append(campo);
            m_aJulgar.append({campo->definition().codigo, valorParaValidar(campo->harvest())});
        }
    }
    return true;
}

records::RecordEditor::Recusa TFrmInfPedido::julga(db::Connection& db)
{
    if (m_aJulgar.isEmpty())
        return {};
    return fieldform::refusalOfFirst(m_julgados, validaParametros(db, m_aJulgar), topicoParametros);
}

void TFrmInfPedido::colhe()
{
    m_valores = {{"Cod_Avaliacao", m_edicao.codAvaliacao}, {"Cod_TpPedido", arrayCodigos[0]},
                 {"Cod_EstimativaPerda", arrayCodigos[1]}, {"Cod_IndiceCorrecao", arrayCodigos[2]},
                 {"Cod_ModoCalc", arrayCodigos[3]},        {"Descricao", MmDescricao->toPlainText()}};
    m_colunasDeParametros.clear();
    m_tags.clear();
    for (const fieldform::Field* campo : PnlModoCalc->fields()) {
        if (!campo->isInput())
            continue;
        const fieldform::FieldValue valor = campo->harvest();
        if (guardaEmInfoAdicional(campo->definition())) {
            if (const QString texto = fieldform::taggedValue(valor); !RemoveEspacos(texto).isEmpty())
                m_tags.append({valor.caption, texto});
        } else {
            m_valores.append({valor.column, valor.value});
            m_colunasDeParametros.append(valor.column);
        }
    }
}

int TFrmInfPedido::grava(db::Connection& db)
{
    QList<db::Assignment> valores = m_valores;
    // The columns of another method's parameters would keep its values.
    for (const QString& coluna : colunasDeParametros(db)) {
        if (!m_colunasDeParametros.contains(coluna, Qt::CaseInsensitive))
            valores.append({coluna, db::Value()});
    }
    // A claim of the same method keeps the tags that it had, when the fields give none.
    if (codigo() == 0 || !m_tags.isEmpty() || arrayCodigos[3] != m_metodoGuardado)
        valores.append({"Info_Adicional", db::textOrNull(fieldform::writeTagged(m_tags))});

    QStringList escritas;
    for (const db::Assignment& valor : std::as_const(valores))
        escritas.append(valor.column);
    return gravaConferindo(db, escritas, [&] {
        if (codigo() == 0)
            return records::incluiRegistro(db, tabelaPedido, valores);
        records::alteraRegistro(db, tabelaPedido, codigo(), valores, {{"Bit_Ativo", true}});
        return codigo();
    });
}

void TFrmInfPedido::salvou()
{
    auto& context = records::CaseContext::current();
    context.abas().selecao.avaliacao = m_edicao.codAvaliacao;
    context.abas().selecao.pedido = codigo();
    context.verificaFrameInformacao();
}

} // namespace quorvan::objects
