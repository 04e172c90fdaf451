/*
 * Runs the form for one deposit. The constructor builds the widgets and starts load(), whose
 * result mostraEdicao() spreads over them; from then on each change of an amount recomputes the
 * total and the balance. For a save, verificaCampos() judges the widgets, colhe() copies them into
 * m_campos and grava() writes that copy, so colhe() has to run before grava(). The codes of type
 * and bank live in m_codTipo and m_codBanco, beside the lookup fields that show their text.
 */
#include "deposits/depositeditor.h"

#include "deposits/rules.h"
#include "records/numberlist.h"
#include "search/lookupfield.h"
#include "shared/formats.h"
#include "shared/text.h"
#include "ui/inputs/dateedits.h"
#include "ui/inputs/dropdown.h"
#include "ui/inputs/memo.h"
#include "ui/inputs/numberedits.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

namespace quorvan::deposits {

using attachments::Acao;

namespace {

// The widget name and the visible caption of one amount; the caption also names the amount when
// its column was changed elsewhere.
struct Campo {
    const char* objectName;
    const char* caption;
};

// The position is the key: entry i belongs to colunasValores[i], m_valores[i] and element i of
// Valores. An amount that is moved or inserted here must move in those as well, or captions and
// columns part ways.
constexpr std::array<Campo, QuantosValores> camposValores{{{"EdtValorPrincipal", "Valor Principal"},
                                                           {"EdtValorJuros", "Valor Juros"},
                                                           {"EdtValorCustas", "Valor Custas"},
                                                           {"EdtValorHonorarios", "Valor Honorarios"},
                                                           {"EdtValorMulta", "Valor Multa"},
                                                           {"EdtValorOutros", "Valor Outros"},
                                                           {"EdtVlrLevCliente", "Lev. cliente"},
                                                           {"EdtVlrLevParte", "Lev. parte contrária"}}};

/// The captions by which a change made at another workstation is named.
QHash<QString, QString> legendasDeposito()
{
    QHash<QString, QString> legendas{{"Dt_Deposito", "Data"},
                                     {"Cod_TpDeposito", "Tp. Deposito"},
                                     {"Cod_OutroNumeroCliente", "Nº do Processo"},
                                     {"Vlr_Saldo", "Saldo"},
                                     {"Descricao", "Descrição"},
                                     {"Id_Deposito", "ID do Deposito"},
                                     {"Cod_Banco", "Banco"},
                                     {"Agencia", "Agência"},
                                     {"Conta", "Conta"}};
    // The amounts take their captions from the form's own table, so that a message and the field
    // it speaks of use the same words.
    for (qsizetype i = 0; i < QuantosValores; ++i)
        legendas.insert(colunasValores[i], camposValores[i].caption);
    return legendas;
}

// A `maximo` of 0 sets no limit and leaves the one that QLineEdit has by default.
QLineEdit* texto(const QString& objectName, int maximo = 0)
{
    auto* edit = ui::named<QLineEdit>(objectName);
    if (maximo > 0)
        edit->setMaxLength(maximo);
    return edit;
}

} // namespace

// The initialisers run in the order in which the header declares the members. lookup() is called
// while the object is still being built; the lambda it makes keeps `this` and reads the case only
// when it is called.
TFrmInfDeposito::TFrmInfDeposito(int codPasta, int codDeposito)
    : RecordEditor({.objectName = "FrmInfDeposito",
                    .topico = topicoDeposito,
                    .secao = "Deposito",
                    .perguntaFechar = "Deseja Fechar esta janela de deposito?",
                    .topicoFechar = "Deposito",
                    .tabela = tabelaDeposito,
                    .legendas = legendasDeposito(),
                    .codigo = codDeposito,
                    .codPasta = codPasta})
    , m_data(new ui::DateEdit("EdtDtDeposito"))
    , m_tipo(lookup("BtnEdtTpDeposito", "db_Deposito.cod_TpDeposito", "Tp. Deposito"))
    , m_numero(records::listaDeNumeros("CmbNProcesso"))
    , m_total(ui::label("Lblvlrdeposito", formatMoney({}), "amount"))
    , m_saldo(ui::label("lblVlrsaldo", formatMoney({}), "amount"))
    , m_idDeposito(texto("EdtIdDeposito"))
    , m_banco(lookup("BtnEdtBanco", "db_Deposito.cod_Banco", "Banco"))
    , m_agencia(texto("EdtAgencia", 20))
    , m_conta(texto("EdtConta", 30))
    , m_extras(createExtras("Tb_TpDeposito", fieldform::InfoAdicionalPanel::Formato::Normal,
                            {.comMoeda = true, .escapeLimpa = true}))
    , m_descricao(ui::memo("MmDescricao", 72))
{
    // m_valores has no initialiser, so this loop must fill it before createFields() lays the
    // amounts out and before load() can bring values for them.
    for (qsizetype i = 0; i < QuantosValores; ++i) {
        m_valores[i] = new ui::MoneyEdit(camposValores[i].objectName);
        // No sign and no thousands separator is typed, and the amount is edited without its separators.
        m_valores[i]->filterKeys(",");
        m_valores[i]->setBareWhileEditing(true);
        m_valores[i]->setEmptyText("0,00");
        // Connected after the field is set up: the slot reads the whole array, and a signal sent
        // during setup would reach pointers that later passes have yet to fill.
        connect(m_valores[i], &QLineEdit::textChanged, this, &TFrmInfDeposito::somaValoresDeposito);
    }
    // The field shares its row; its list shows the numbers whole. A number may be typed as well as chosen, and Enter
    // adds nothing to the list.
    ui::showItemsWhole(m_numero);
    ui::takeTypedText(m_numero);
    m_numero->setInsertPolicy(QComboBox::NoInsert);
    if (codDeposito == 0)
        setTitle("Cadastro de depósito");
    else
        setTitle("Edição de depósito");
    createArquivos();
    setFields(createFields());
    resize(680, 800);

    // A choice by the user goes through aplicaTipo(), which also renews the extra fields. A loaded
    // type does not take this path: mostraEdicao() sets the code and calls loadExtras() itself.
    connect(m_tipo, &search::LookupField::chosen, this,
            [this](const search::Escolha& escolha) { aplicaTipo(escolha.codigo); });
    connect(m_banco, &search::LookupField::chosen, this,
            [this](const search::Escolha& escolha) { m_codBanco = escolha.codigo; });
    // Keeps the number's code for salvou(), which hands it to the tab as the card to select.
    addParte({.gravou = [this] { m_numeroGravado = campos().codNumero; }});
    // The reading function holds copies of the two codes and touches no member; only the second
    // function, which shows the result, works on the form.
    load([codPasta, codDeposito](db::Connection& db) { return leDeposito(db, codPasta, codDeposito); },
         [this](const EdicaoDeposito& edicao) { mostraEdicao(edicao); });
}

search::LookupField* TFrmInfDeposito::lookup(const QString& objectName, const QString& chave, const QString& caption)
{
    // The context is put together at each call, so a search sees the case and the record's code as
    // they are then, not as they were when the field was made.
    const auto contexto = [this] {
        return search::Contexto{
            .codPasta = caso().codPasta, .codCarteira = caso().codCarteira, .codAtual = codigo(), .codModulo = 1};
    };
    return new search::LookupField(objectName, {.fonte = search::BuscaRapida(chave),
                                                .contexto = contexto,
                                                .tpBusca = caption,
                                                .escape = search::LookupField::Escape::Limpa});
}

QLayout* TFrmInfDeposito::createValores()
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    // Three amounts to a row: entry 4 goes to row 1, column 1, and entry 7, the last, to row 2,
    // column 1. That leaves row 2, column 2 free for the total and the balance below; a ninth
    // amount would land on the same cell.
    for (qsizetype i = 0; i < QuantosValores; ++i)
        grid->addWidget(ui::captioned(camposValores[i].caption, m_valores[i]), int(i / 3), int(i % 3));
    // Beside the withdrawals, which leave the balance.
    grid->addLayout(ui::row({{ui::captioned("Valor depósito", m_total), 1}, {ui::captioned("Saldo", m_saldo), 1}}), 2,
                    2);
    return grid;
}

// Needs m_valores filled, since createValores() places those widgets. The number after a widget is
// its share of the spare width in a row, or of the spare height in the column, where the
// description alone takes it.
QLayout* TFrmInfDeposito::createFields()
{
    constexpr int gap = 12;
    // The case's numbers are long texts: their list has a line of its own, so that the chosen one shows whole.
    return ui::column({ui::row({ui::captioned("Data", m_data), {ui::captioned("Tp. Deposito", m_tipo), 1}}, gap),
                       ui::captioned("Nº do Processo", m_numero),
                       createValores(),
                       ui::row({{ui::captioned("ID do Deposito", m_idDeposito), 3},
                                {ui::captioned("Banco", m_banco), 3},
                                {ui::captioned("Agencia", m_agencia), 2},
                                {ui::captioned("Conta", m_conta), 3}},
                               gap),
                       m_extras,
                       {ui::captionedWithTidy("Descrição", m_descricao), 1}},
                      gap);
}

void TFrmInfDeposito::createArquivos()
{
    // Evaluated at each call, so that a type chosen after the editor opened is the one that a file
    // is filed under.
    const auto origem = [this] {
        return files::Origem{tabelaDeposito.nome, codigo(), m_codTipo, m_tipo->argumento(), "Proc"};
    };
    // Only adding and dropping depend on the type; the other actions pass. The code and the
    // visible text must both be there, the same test that verificaCampos() makes before a save.
    const auto precondicao = [this](Acao acao) {
        if ((acao == Acao::Adicionar || acao == Acao::Soltar) && (m_codTipo < 1 || m_tipo->argumento().isEmpty()))
            return recusa(m_tipo, "Antes de inserir o arquivo informe um tipo de depósito!");
        return true;
    };
    // The add button asks its right before the type, and a drop after it; a stored file is retyped under the
    // removal's right. The count says what the deposit held when the editor opened, and its last file is selected.
    using enum attachments::Direito::Chave;
    addArquivos({.origem = origem,
                 .precondicao = precondicao,
                 .direitos = {{Acao::Soltar, {{Regra::AdicionarArquivo, Registro}}},
                              {Acao::Renomear, {{Regra::RemoverArquivo, Arquivo}}}},
                 .direitosPrimeiro = {Acao::Adicionar},
                 .contagem = attachments::Contagem::Lidos,
                 .topicoDoTamanho = "Arquivo",
                 .ultimoSelecionado = true});
}

void TFrmInfDeposito::mostraEdicao(const EdicaoDeposito& edicao)
{
    records::mostraNumeros(m_numero, edicao.numeros); // A reload shows the list anew.
    // The first number is only a proposal, which a stored one replaces below. An empty list gets
    // -1, no selection.
    m_numero->setCurrentIndex(m_numero->count() > 0 ? 0 : -1);

    // A new deposit comes without this part: its fields keep their initial state, and m_codTipo
    // stays 0.
    if (const std::optional<CamposDeposito>& deposito = edicao.deposito) {
        m_codTipo = deposito->codTipo;
        m_codBanco = deposito->codBanco;
        m_data->setValue(deposito->data);
        m_tipo->load(m_codTipo, edicao.tipo);
        if (deposito->codNumero != 0)
            m_numero->setCurrentIndex(m_numero->findData(deposito->codNumero));
        for (qsizetype i = 0; i < QuantosValores; ++i)
            m_valores[i]->setValue(deposito->valores[i]);
        m_idDeposito->setText(deposito->idDeposito);
        m_banco->load(m_codBanco, edicao.banco);
        m_agencia->setText(deposito->agencia);
        m_conta->setText(deposito->conta);
        m_descricao->setPlainText(deposito->descricao);
        m_numeroGravado = deposito->codNumero;
    }
    // Outside the condition, so that the panel is also loaded for a new deposit, with type 0.
    loadExtras(m_codTipo, edicao.infoAdicional);
    // Called outright, because a field whose text did not change on loading sends no textChanged.
    somaValoresDeposito();
    m_data->setFocus();
}

// The code is stored first, since the files and the save read it from m_codTipo; the panel then
// turns to the fields of the new type.
void TFrmInfDeposito::aplicaTipo(int codTipo)
{
    m_codTipo = codTipo;
    m_extras->verificaInfoAdicional(codTipo);
    scrollToTop();
}

// An empty field counts as zero, but one unreadable amount voids the whole result. With "10,00",
// an empty field and one that does not parse, the caller gets nullopt, not a partial set.
std::optional<Valores> TFrmInfDeposito::valores() const
{
    Valores valores{};
    for (qsizetype i = 0; i < QuantosValores; ++i) {
        if (m_valores[i]->isEmpty())
            continue;
        const std::optional<db::Decimal> valor = m_valores[i]->decimal();
        if (!valor)
            return std::nullopt;
        valores[i] = *valor;
    }
    return valores;
}

void TFrmInfDeposito::somaValoresDeposito()
{
    if (const std::optional<Valores> lidos = valores()) {
        m_total->setText(formatMoney(totalDoDeposito(*lidos)));
        m_saldo->setText(formatMoney(saldoDoDeposito(*lidos)));
        // Lets the label's look depend on the sign through a dynamic property.
        m_saldo->setProperty("negative", saldoDoDeposito(*lidos).isNegative());
    }
}

// Stops at the first check that fails and hands recusa() the field concerned. The order follows
// the form: date, type, bank.
bool TFrmInfDeposito::verificaCampos()
{
    if (!m_data->date().isValid())
        return recusa(m_data, "Data do depósito Valida!");
    // Today itself is accepted; only a later date is refused.
    if (m_data->date() > QDate::currentDate())
        return recusa(m_data, "Data do depósito não pode ser Futura!");
    if (m_codTipo < 1 || m_tipo->argumento().isEmpty())
        return recusa(m_tipo, "Insira um Tipo de Deposito!", "depósito");
    // The bank is optional: an empty field passes, but text without a chosen code is refused.
    if (!m_banco->argumento().isEmpty() && m_codBanco < 1)
        return recusa(m_banco, "Informe um Tipo de Banco valido, Verifique!");
    return true;
}

// Reads the widgets as they stand now. An emptied bank field gives code 0 even while m_codBanco
// still holds the bank chosen before, so the visible text decides.
CamposDeposito TFrmInfDeposito::campos() const
{
    return {.data = m_data->date(),
            .codTipo = m_codTipo,
            .codNumero = records::numeroDoTexto(m_numero),
            .valores = valores().value_or(Valores{}),
            .descricao = limpaTexto(m_descricao->toPlainText()),
            .idDeposito = limpaTexto(m_idDeposito->text()),
            .codBanco = m_banco->argumento().isEmpty() ? 0 : m_codBanco,
            .agencia = limpaTexto(m_agencia->text()),
            .conta = limpaTexto(m_conta->text())};
}

// The copy fixes what is written, so that typing during the save does not reach the statement.
void TFrmInfDeposito::colhe()
{
    m_campos = campos();
}

// Takes the values from m_campos and not from the widgets. The case's code is no field of the form
// and is added here as a further column.
int TFrmInfDeposito::grava(db::Connection& db)
{
    return gravaLinha(db, colunasDe(m_campos), {{"Cod_Pasta", caso().codPasta}});
}

// The tab finds a card by its number and then by its deposit, so both codes are set before the
// frame is told to look again.
void TFrmInfDeposito::salvou()
{
    auto& context = records::CaseContext::current();
    context.abas().selecao.numeroDeposito = m_numeroGravado;
    context.abas().selecao.deposito = codigo();
    context.verificaFrameInformacao();
}

} // namespace quorvan::deposits
