/*
 * Edits one progress entry in a window, from loading it to reporting what was stored. The
 * constructor builds the widgets, then loads an Edicao that mostraEdicao() spreads over them. For
 * a save, colhe() copies the widgets into m_campos and grava() writes that copy, so the writing
 * reads no widget. The type is held twice, as the code in m_codTipo and as the text in m_tipo, and
 * temTipo() wants both. A code of 0 marks an entry that is not stored yet.
 */
#include "progress/editor.h"

#include "progress/rules.h"
#include "records/numberlist.h"
#include "search/lookupfield.h"
#include "shared/formats.h"
#include "shared/requests/modules.h"
#include "shared/text.h"
#include "ui/inputs/dateedits.h"
#include "ui/inputs/memo.h"
#include "ui/widgets.h"

#include <QComboBox>

namespace quorvan::progress {

using attachments::Acao;
using Modo = AbreAndamento::Modo;

// The base class reads `pedido` before it is moved into m_pedido, so the body must use m_pedido
// only. createTipo() runs while the widgets declared after m_tipo are still unset: it may capture
// `this` for later, but must not touch them.
TFrmInfAndamento::TFrmInfAndamento(AbreAndamento pedido)
    : RecordEditor({.objectName = "FrmInfAndamento",
                    .topico = topico,
                    .secao = "Andamento",
                    .perguntaFechar = "Deseja Fechar esta janela de Andamento?",
                    .tabela = tabelaAndamento,
                    .legendas = {{"Dt_Andamento", "Data"},
                                 {"Cod_TpAndamento", "Tp. Andamento"},
                                 {"Cod_OutroNumero", "Nº do Processo"},
                                 {"Descricao", "Descrição"}},
                    .codigo = pedido.codAndamento,
                    .codPasta = pedido.codPasta})
    , m_pedido(std::move(pedido))
    , m_data(new ui::DateEdit("EdtDtAndamento"))
    , m_tipo(createTipo())
    , m_help(ui::label("LblHelpTpAndamento"))
    , m_numero(records::listaDeNumeros("CmbNProcesso"))
    , m_extras(createExtras("Tb_TpAndamento"))
    , m_descricao(ui::memo("MmDescricao", 72))
{
    // Only digits are typed into the date, Backspace is discarded, its separators come by themselves, and a pasted
    // date keeps them.
    m_data->filterKeys({}, false, "/");
    m_data->setDiscardsBackspace(true);
    if (codigo() == 0)
        setTitle("Cadastro de Andamento");
    else
        setTitle("Ediçao de Andamento", "Edição de Andamento");
    createArquivos();
    setFields(createFields());
    resize(680, 760);
    addParte({.gravou = [this] {
        m_gravado = campos();
        m_tipoGravado = m_tipo->argumento();
    }});

    // The reading function captures copies instead of `this`, so it depends on nothing in the
    // window; only the second function touches widgets.
    load(
        [codPasta = m_pedido.codPasta, codigo = codigo(),
         cadastro = m_pedido.modo == Modo::Cadastro](db::Connection& db) {
            Edicao edicao = leEdicao(db, codPasta, codigo);
            // Replaces just the list of numbers that leEdicao() has read; the entry itself stays
            // as read.
            if (cadastro)
                edicao.numeros = numerosDoCadastro(db, codPasta);
            return edicao;
        },
        [this](const Edicao& edicao) { mostraEdicao(edicao); });
}

search::LookupField* TFrmInfAndamento::createTipo()
{
    // A function rather than a value, because during construction the case is not loaded and the
    // entry may have no code yet.
    const auto contexto = [this] {
        return search::Contexto{.codPasta = caso().codPasta,
                                .codCarteira = caso().codCarteira,
                                .codAtual = codigo(),
                                .codModulo = m_pedido.modo == Modo::Aba ? int(Modulo::Consulta) : 0};
    };
    auto* tipo =
        new search::LookupField("BtnEdtTpAndamento", {.fonte = search::BuscaRapida("Db_Andamento.Cod_TpAndamento"),
                                                      .contexto = contexto,
                                                      .tpBusca = "Tp. Andamento",
                                                      .aparaTextoLimpo = true});
    connect(tipo, &search::LookupField::chosen, this,
            [this](const search::Escolha& escolha) { aplicaTipo(escolha.codigo); });
    return tipo;
}

QLayout* TFrmInfAndamento::createFields()
{
    constexpr int gap = 12;
    m_help->setPixmap(ui::icon("question", ui::color::blue).pixmap(QSize(18, 18), devicePixelRatio()));
    m_help->setAccessibleName("Ajuda");
    m_help->hide();

    QWidget* tipo = ui::captioned("Tp. Andamento", ui::panel(ui::row({{m_tipo, 1}, m_help}, 6)));
    return ui::column({ui::row({ui::captioned("Data", m_data), {tipo, 1}}, gap),
                       ui::captioned("Nº do Processo", m_numero),
                       m_extras,
                       {ui::captionedWithTidy("Descrição", m_descricao), 1}},
                      gap);
}

void TFrmInfAndamento::createArquivos()
{
    using attachments::Direito;
    const Direito adicionar{Regra::AdicionarArquivo, Direito::Chave::Registro};
    // Also a function: the type is still 0 here and changes with each choice, and the files must
    // be tied to the current one.
    const auto origem = [this] {
        return files::Origem{tabelaAndamento.nome, codigo(), m_codTipo, m_tipo->argumento(),
                             m_pedido.modo == Modo::Cadastro ? "Cad" : "Proc"};
    };
    attachments::EditorPanel* arquivos =
        addArquivos({.origem = origem,
                     .precondicao = [this](Acao acao) { return podeMexerEmArquivos(acao); },
                     .direitos = {{Acao::Adicionar, {adicionar}},
                                  {Acao::Soltar, {adicionar}},
                                  {Acao::Digitalizar, {adicionar}},
                                  {Acao::Renomear, {{Regra::AlterarTipoArquivo, Direito::Chave::Registro}}}},
                     .principal = arquivoPrincipal()});
    if (!m_pedido.documento.isEmpty())
        arquivos->addFile(m_pedido.documento, {.nome = "Não Informado"});
}

void TFrmInfAndamento::mostraEdicao(const Edicao& edicao)
{
    // A reload comes through here again, so what the previous entry left behind is cleared first.
    m_numeroForaDaLista = 0;
    m_helpLoader.cancel(); // The help of a type chosen before a reload.
    m_help->hide();
    records::mostraNumeros(m_numero, edicao.numeros);
    if (edicao.codNumero != 0) {
        // findData() gives -1 for a number that the list lacks, which leaves the box without a
        // selection. With number 37 missing from the list, campos() sees index -1 and returns 37
        // from m_numeroForaDaLista, so a save keeps it. Once the user picks an item, the index is
        // 0 or more and the item's key counts.
        m_numero->setCurrentIndex(m_numero->findData(edicao.codNumero));
        m_numeroForaDaLista = edicao.codNumero;
    }

    // A new entry has none, so date, type and description stay as they are.
    if (const std::optional<records::Andamento>& andamento = edicao.andamento) {
        m_codTipo = andamento->codTipo;
        m_data->setValue(andamento->data);
        m_tipo->load(m_codTipo, textoDoTipo(*andamento));
        m_descricao->setPlainText(quebrasLf(andamento->descricao));
    }
    loadExtras(m_codTipo, edicao.infoAdicional);
    m_data->setFocus();
}

void TFrmInfAndamento::aplicaTipo(int codTipo)
{
    // Must come before buscaHelpTpAndamento(), which takes the type from this field.
    m_codTipo = codTipo;
    buscaHelpTpAndamento();
    // Today is only a default: a valid date that the user has typed or that was loaded stays.
    if (!m_data->date().isValid())
        m_data->setValue(QDate::currentDate());
    m_extras->verificaInfoAdicional(codTipo);
    scrollToTop();
}

void TFrmInfAndamento::buscaHelpTpAndamento()
{
    // The help function takes a case during case registration and a portfolio otherwise.
    const int contexto = m_pedido.modo == Modo::Cadastro ? caso().codPasta : caso().codCarteira;
    const auto show = [this](const QString& help) {
        // The conversion escapes characters such as < and &, so the help is shown as written, and
        // lets long lines wrap in the tooltip.
        m_help->setToolTip(Qt::convertFromPlainText(help, Qt::WhiteSpaceNormal));
        m_help->show();
    };
    m_helpLoader.start([contexto, tipo = m_codTipo](db::Connection& db) { return helpTpAndamento(db, contexto, tipo); },
                       show, show);
}

bool TFrmInfAndamento::temTipo() const
{
    // The code outlives edits to the field's text, so an emptied field shows only in the text.
    return m_codTipo > 0 && !m_tipo->argumento().isEmpty();
}

bool TFrmInfAndamento::podeMexerEmArquivos(Acao acao)
{
    // Adding or dropping a file needs both the type's code and its text. Scanning and renaming
    // make do with the code, and other actions are not held back here.
    if (acao == Acao::Adicionar || acao == Acao::Soltar)
        return temTipo() || recusa(m_tipo, "Antes de inserir o arquivo informe um tipo de andamento!");
    if (acao == Acao::Digitalizar || acao == Acao::Renomear)
        return m_codTipo > 0 || recusa(m_tipo, "Tipo de andamento não informado!");
    return true;
}

bool TFrmInfAndamento::verificaCampos()
{
    if (!m_data->date().isValid())
        return recusa(m_data, "Informe uma Data de Andamento Valida!");
    // Today passes; tomorrow is refused.
    if (m_data->date() > QDate::currentDate())
        return recusa(m_data, "Data de Andamento não pode ser Futura!");
    return temTipo() || recusa(m_tipo, "Insira um Tipo de Andamento!");
}

CamposAndamento TFrmInfAndamento::campos() const
{
    // The memo works with LF line ends and the database gets CRLF; mostraEdicao() converts the
    // other way. An index below 0 means that nothing is selected, and the number kept from loading
    // is used.
    return {.data = m_data->date(),
            .codTipo = m_codTipo,
            .codNumero = m_numero->currentIndex() < 0 ? m_numeroForaDaLista : m_numero->currentData().toInt(),
            .descricao = quebrasCrLf(limpaTexto(m_descricao->toPlainText()))};
}

void TFrmInfAndamento::colhe()
{
    m_campos = campos();
}

int TFrmInfAndamento::grava(db::Connection& db)
{
    const int codAndamento = gravaLinha(db, colunasDe(m_campos), {{"Cod_Pasta", caso().codPasta}});
    // Only the first save of a new entry concludes the task. It needs the code that gravaLinha()
    // has just returned, since codigo() is still 0 at this point.
    if (m_pedido.conclui && codigo() == 0)
        db.execute(records::concluiTarefa(m_pedido.conclui->codigo, m_pedido.conclui->dtLimite, codAndamento));
    return codAndamento;
}

void TFrmInfAndamento::salvou()
{
    auto& context = records::CaseContext::current();
    const Modo modo = m_pedido.modo;
    // In these two modes the selection of the case's tabs is left alone; in the others it moves to
    // the stored entry and its number.
    if (modo != Modo::Cadastro && modo != Modo::OrigemNoCadastro) {
        context.abas().selecao.numeroAndamento = m_gravado.codNumero;
        context.abas().selecao.andamento = codigo();
    }
    if (modo == Modo::Aba || modo == Modo::BaixaNoModulo)
        context.verificaFrameInformacao();
    m_pedido.salvou({codigo(), formatDate(m_gravado.data) + " - " + m_tipoGravado});
}

} // namespace quorvan::progress
