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
    return {
        .tabela = tabelaPedido.nome,
        .codAtual = codPedido,
        .codPasta = codPasta,
        // A search that lacks another parameter says so as the extra fields do; the server's refusals of the values
        // keep the parameters' own caption.
        .topico = "Informação Adicional",
        // Unlike an object's extra fields, a parameter's search is given the typed text as it stands.
        .lookups = {.defined = false, .listByPosition = true, .escapeEmpties = true, .notFound = "(Não Encontrado)"}};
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
    , m_tipo(createTipo())
    , m_modoCalc(ui::dropDown("CmbModoCalc"))
    , m_parametros(new fieldform::FieldPanel("PnlModoCalc"))
    , m_indice(ui::dropDown("CmbIndiceAtt"))
    , m_estimativaPerda(ui::dropDown("CmbEstimativaPerda"))
    , m_descricao(ui::memo("MmDescricao", 64))
{
    setTitle(codigo() == 0 ? "Cadastro de Pedido" : "Editação de Pedido");
    m_descricao->setLineWrapMode(QPlainTextEdit::NoWrap);
    connect(m_modoCalc, &QComboBox::activated, this, &TFrmInfPedido::escolheMetodo);
    setFields(createFields());
    resize(570, 640);

    if (codigo() == 0) {
        load([](db::Connection&) { return 0; }, [this](int) { m_tipo->setFocus(); });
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
         .naoEncontrado = {}, // A search that finds nothing leaves the typed text as it is.
         .escape = search::LookupField::Escape::Limpa});
    connect(tipo, &search::LookupField::chosen, this,
            [this](const search::Escolha& escolha) { escolheTipo(escolha.codigo); });
    return tipo;
}

QLayout* TFrmInfPedido::createFields()
{
    return ui::column({ui::captioned("Tp. Pedido", m_tipo), ui::captioned("Método de Calculo", m_modoCalc),
                       m_parametros, ui::captioned("Índice de Atualização", m_indice),
                       ui::captioned("Estimativa Perda", m_estimativaPerda), ui::captioned("Descrição", m_descricao),
                       ui::stretch},
                      12);
}

void TFrmInfPedido::mostra(const Pedido& pedido)
{
    // A reload shows the stored type and method; a choice still being read would put another's lists over them.
    m_escolhaLida.cancel();
    setLendo(false);
    m_codTipo = pedido.tipo.codigo;
    m_metodoGuardado = pedido.modoCalc.codigo;
    m_tipo->load(pedido.tipo.codigo, pedido.tipo.nome);
    preenche(m_estimativaPerda, pedido.estimativas, pedido.estimativa.codigo);
    preenche(m_modoCalc, pedido.metodos, pedido.modoCalc.codigo);
    preenche(m_indice, pedido.indices, pedido.indice.codigo);
    m_descricao->setPlainText(pedido.descricao);
    populaCamposCalc(pedido.parametros);
    m_tipo->setFocus();
}

void TFrmInfPedido::escolheTipo(int codTipo, std::function<void()> depois)
{
    // The type or method chosen last wins; until its answer comes nothing is saved.
    setLendo(true);
    m_escolhaLida.start(
        [codAvaliacao = m_edicao.codAvaliacao, codTipo](db::Connection& db) {
            std::optional<EscolhaDoTipo> escolha;
            if (const std::optional<TipoPedido> tipo = leTipoPedido(db, codAvaliacao, codTipo)) {
                escolha = EscolhaDoTipo{.tipo = *tipo,
                                        .estimativas = comPadrao(tipo->estimativa, listaEstimativas(db, codTipo)),
                                        .metodos = comPadrao(tipo->modoCalc, listaMetodos(db, codTipo)),
                                        .indices = {tipo->indice},
                                        .parametros = parametros(db, tipo->modoCalc.codigo)};
                // Only a method that asks for parameters brings its indices, in place of the type's own.
                if (!escolha->parametros.isEmpty())
                    escolha->indices = semRepetir(listaIndices(db, tipo->modoCalc.codigo));
            }
            return escolha;
        },
        [this, codTipo, depois = std::move(depois)](const std::optional<EscolhaDoTipo>& escolha) {
            setLendo(false);
            if (!escolha) // A type that is no longer offered leaves the lists as they were.
                return;
            m_codTipo = codTipo;
            preenche(m_estimativaPerda, escolha->estimativas);
            preenche(m_modoCalc, escolha->metodos);
            preenche(m_indice, escolha->indices);
            populaCamposCalc(escolha->parametros);
            if (depois)
                depois();
        },
        [this](const QString& error) {
            setLendo(false);
            messages::error(topico, error);
        });
}

/// Another method brings its own fields, none at all for a method without parameters. One that asks for parameters
/// also brings its own indices, the first chosen; one that asks for none leaves the indices as they were.
void TFrmInfPedido::escolheMetodo()
{
    setLendo(true);
    m_escolhaLida.start(
        [codModoCalc = chave(m_modoCalc)](db::Connection& db) {
            std::pair<QList<Item>, QList<FieldDefinition>> metodo{{}, parametros(db, codModoCalc)};
            if (!metodo.second.isEmpty())
                metodo.first = semRepetir(listaIndices(db, codModoCalc));
            return metodo;
        },
        [this](const std::pair<QList<Item>, QList<FieldDefinition>>& metodo) {
            setLendo(false);
            if (!metodo.second.isEmpty())
                preenche(m_indice, metodo.first);
            populaCamposCalc(metodo.second);
        },
        [this](const QString& error) {
            setLendo(false);
            messages::error(topico, error);
        });
}

void TFrmInfPedido::populaCamposCalc(const QList<FieldDefinition>& campos)
{
    m_parametros->build(campos, hostDoPedido(codigo(), m_edicao.codPasta));
    m_parametros->setVisible(!campos.isEmpty());
    ui::followLayoutTabOrder(this);
}

bool TFrmInfPedido::verificaCampos()
{
    if (RemoveEspacos(m_tipo->argumento()).isEmpty())
        return recusa(m_tipo, "Insira um Tipo de Pedido!");
    const std::optional<int> codTipo = m_tipo->resolve("PEdido", "Informe um Tipo de Pedido valido, Verifique!");
    if (!codTipo)
        return false;
    if (*codTipo != m_codTipo) { // Typed in full and never chosen: its lists and parameters come first.
        escolheTipo(*codTipo, [this] {
            recusa(m_modoCalc, "Confira o método de cálculo e os seus parâmetros, e salve novamente!");
        });
        return false;
    }
    m_codigos[0] = *codTipo;
    if (m_modoCalc->currentIndex() < 0)
        return recusa(m_modoCalc, "Informe o modo que deve ser calculado!");
    m_codigos[3] = chave(m_modoCalc);
    if (m_indice->currentIndex() < 0)
        return recusa(m_indice, "Insira um Tipo de Correção!");
    m_codigos[2] = chave(m_indice);
    if (m_estimativaPerda->currentIndex() < 0)
        return recusa(m_estimativaPerda, "Insira uma estimativa de Perda!");
    m_codigos[1] = chave(m_estimativaPerda);
    return verificaCamposAdicionalPedido();
}

bool TFrmInfPedido::verificaCamposAdicionalPedido()
{
    if (!m_parametros->checkReadable())
        return false;
    m_julgados.clear();
    m_aJulgar.clear();
    for (fieldform::Field* campo : m_parametros->fields()) {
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
    m_valores = {{"Cod_Avaliacao", m_edicao.codAvaliacao}, {"Cod_TpPedido", m_codigos[0]},
                 {"Cod_EstimativaPerda", m_codigos[1]},    {"Cod_IndiceCorrecao", m_codigos[2]},
                 {"Cod_ModoCalc", m_codigos[3]},           {"Descricao", m_descricao->toPlainText()}};
    m_colunasDeParametros.clear();
    m_tags.clear();
    for (const fieldform::Field* campo : m_parametros->fields()) {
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
    if (codigo() == 0 || !m_tags.isEmpty() || m_codigos[3] != m_metodoGuardado)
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
