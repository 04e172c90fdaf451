/*
 * Shows the entries of a case, grouped by number, and either hands the chosen one back to the
 * opener or concludes a task with it. Which of the two applies is held in m_pedido, set by the
 * constructor used, and rotinaModo and criaAndamento branch on it. Numbers are loaded first and
 * the entries of a number when its card is expanded. When concluding, a second page takes a
 * justification in place of an entry.
 */
#include "tasks/picker.h"

#include "files/downloads.h"
#include "records/queries.h"
#include "shared/formats.h"
#include "shared/navigation.h"
#include "shared/runner.h"
#include "shared/text.h"
#include "tasks/queries.h"
#include "ui/cards/cardlist.h"
#include "ui/commandbar.h"
#include "ui/inputs/memo.h"
#include "ui/slide.h"
#include "ui/widgets.h"

namespace quorvan::tasks {

namespace {

QWidget* pagina(const QString& objectName, QLabel* titulo, ui::Item content)
{
    content.stretch = 1;
    titulo->setContentsMargins(ui::margin, ui::spacing, ui::margin, ui::spacing);
    QWidget* page = ui::panel(ui::column({ui::panel(ui::row({titulo}), "toolbar"), content}, 0), "panel");
    page->setObjectName(objectName);
    return page;
}

// Keeps the order of the rows, so that a card's index also finds its row in the list it was made
// from.
template <typename Row>
QList<ui::Card> cardsDe(const QList<Row>& rows, ui::Card (*card)(const Row&))
{
    QList<ui::Card> cards;
    std::ranges::transform(rows, std::back_inserter(cards), card);
    return cards;
}

} // namespace

// The part common to both uses. It leaves m_confirmar and m_pedido to the public constructors,
// which must call addCommands before the cards are loaded, because updateCommands uses the button.
TFrmSelAndaConcTar::TFrmSelAndaConcTar(int codPasta, const QString& acao)
    : Window("FrmSelAndaConcTar")
    , m_codPasta(codPasta)
    , m_cards(new ui::CardList("ScrollGrid", ui::CardList::Levels::Groups))
    , m_paineis(new QStackedWidget)
    , m_commands(new ui::CommandBar("PnlModifica"))
{
    m_cards->setEmptyText("Nenhum Andamento Encontrado");
    m_cards->setChildTexts("Carregando Andamento(s), aguarde...", "Nenhum Andamento Encontrado");
    m_paineis->addWidget(pagina("PnlAndamento", ui::label("LblDescAcao", acao, "heading"), m_cards));
    resize(460, 580);

    connect(m_cards, &ui::CardList::childrenRequested, this, &TFrmSelAndaConcTar::expandeAndamento);
    connect(m_cards, &ui::CardList::selectionChanged, this, &TFrmSelAndaConcTar::updateCommands);
    // Activating an entry acts as the confirm button; activating a number does not confirm. A
    // disabled button ignores click().
    connect(m_cards, &ui::CardList::activated, this, [this](const ui::CardRef& card) {
        if (card.isChild())
            m_confirmar->click();
    });
    connect(m_cards, &ui::CardList::actionTriggered, this, [this](const QString&, const ui::CardRef& card) {
        const files::ArquivoGuardado& principal = *m_andamentos[card.index].principal;
        files::DownloadArquivo({principal.codigo, principal.caminho, "Arquivo Principal"});
    });
}

TFrmSelAndaConcTar::TFrmSelAndaConcTar(EscolheAndamentoOrigem origem)
    : TFrmSelAndaConcTar(origem.codPasta, "Andamento de Origem")
{
    setTitle(origem.titulo, origem.registro + " - " + origem.titulo);
    m_pedido = std::move(origem);
    addCommands("Selecionar");
    populaCampos();
}

// The description is read before baixa is moved into m_pedido. The second page comes before
// addCommands, which places its switch button ahead of the other commands.
TFrmSelAndaConcTar::TFrmSelAndaConcTar(Baixa baixa)
    : TFrmSelAndaConcTar(baixa.tarefa.codPasta, "Baixar com Andamento")
{
    setTitle("Andamento Para Concluir a Tarefa", "Tarefa - Andamento p/ Conclusão");
    addNadaAFazer();
    // The memo works with LF line breaks; rotinaModo turns them back into CRLF for the database.
    m_justificativa->setPlainText(quebrasLf(baixa.descricao));
    m_pedido = std::move(baixa);
    addCommands("Concluir");
    populaCampos();
}

void TFrmSelAndaConcTar::addNadaAFazer()
{
    m_justificativa = ui::memo("MmNdFazer");
    m_paineis->addWidget(
        pagina("PnlNdFazer", ui::label("LblNdFazer", "Baixar Nada a Fazer", "heading"),
               ui::column({{ui::captionedWithTidy("Justificativa", m_justificativa), 1}}, 0, ui::margin)));

    static constexpr auto paraNadaAFazer = "Concluir ND. Fazer";
    QToolButton* troca = m_commands->addCommand("PnlBaixarTarefa", "refresh", paraNadaAFazer, [this] {
        ui::slideTo(m_paineis, m_paineis->widget(mostraAndamentos() ? 1 : 0));
        mostraAndamentos() ? m_cards->setFocus() : m_justificativa->setFocus();
    });
    // The caption names the page that the button leads to, not the one shown. The confirm button
    // is updated too, since its condition differs between the pages.
    connect(m_paineis, &QStackedWidget::currentChanged, troca, [this, troca] {
        troca->setText(mostraAndamentos() ? paraNadaAFazer : "Concluir andamento");
        updateCommands();
    });
}

void TFrmSelAndaConcTar::addCommands(const QString& confirmacao)
{
    m_commands->addCommand("PblCriarAndamento", "add", "Criar Andamento", [this] { criaAndamento(); })
        ->setEnabled(Navigation::canOpen<AbreAndamento>());
    m_commands->addSeparator();
    m_confirmar = m_commands->addCommand("PnlCheck", "check", confirmacao, [this] { rotinaModo(); });
    setBody(ui::column({{m_paineis, 1}, m_commands}, 0));
    updateCommands();
}

// Runs at opening and again after a new entry is created while the window stays open.
void TFrmSelAndaConcTar::populaCampos()
{
    // Entries still loading belong to the old cards and must not arrive among the new ones.
    m_andamentosLoader.cancel();
    m_cards->showLoading("Consultando numero(s) com andamento(s)");
    m_numerosLoader.start(
        [codPasta = m_codPasta](db::Connection& db) { return records::listaNumerosComAndamentos(db, codPasta); },
        [this](QList<records::NumeroComAndamentos> numeros) {
            std::ranges::sort(numeros, {}, &records::NumeroComAndamentos::codigo);
            m_cards->setCards(cardsDe(numeros, records::cardDoNumero));
            // On the justification page, taking the focus would interrupt the user's typing.
            if (mostraAndamentos())
                m_cards->setFocus();
        },
        [this](const QString& error) { m_cards->showError(error); });
}

void TFrmSelAndaConcTar::expandeAndamento(int codNumero)
{
    m_andamentosLoader.start([codPasta = m_codPasta, codNumero](
                                 db::Connection& db) { return records::listaAndamentos(db, codPasta, codNumero); },
                             [this, codNumero](QList<records::Andamento> andamentos) {
                                 // Replaces the entries of the number loaded before. It is filled
                                 // before the cards, whose indexes refer to it.
                                 m_andamentos = std::move(andamentos);
                                 m_cards->setChildren(codNumero, cardsDe(m_andamentos, records::cardDoAndamento));
                             },
                             [this, codNumero](const QString& error) { m_cards->setChildrenError(codNumero, error); });
}

std::optional<records::Andamento> TFrmSelAndaConcTar::selecionado() const
{
    const std::optional<ui::CardRef> card = m_cards->current();
    return card ? std::optional(m_andamentos[card->index]) : std::nullopt;
}

bool TFrmSelAndaConcTar::mostraAndamentos() const
{
    return m_paineis->currentIndex() == 0;
}

void TFrmSelAndaConcTar::updateCommands()
{
    // The justification page can be confirmed at once, even with an empty text; the list needs a
    // current card.
    m_confirmar->setEnabled(!mostraAndamentos() || m_cards->current());
}

void TFrmSelAndaConcTar::rotinaModo()
{
    const auto* baixa = std::get_if<Baixa>(&m_pedido);
    // Only a Baixa adds the second page, so baixa is not null here.
    if (!mostraAndamentos())
        return conclui(concluiSemNadaAFazer(baixa->tarefa.codigo, quebrasCrLf(m_justificativa->toPlainText())));

    // value() throws without a selection; updateCommands keeps the button disabled in that case.
    const records::Andamento andamento = selecionado().value();
    if (baixa)
        return conclui(records::concluiTarefa(baixa->tarefa.codigo, baixa->dtLimite, andamento.codigo));

    const QString texto = formatDate(andamento.data) + " - " + andamento.grupo + " - " + andamento.tipo;
    std::get<EscolheAndamentoOrigem>(m_pedido).escolheu({andamento.codigo, texto});
    finish();
}

void TFrmSelAndaConcTar::conclui(db::Statement statement)
{
    // A second confirmation while the first is being written is dropped.
    if (m_conclusao.isRunning())
        return;
    m_paineis->setEnabled(false);
    m_confirmar->setEnabled(false);
    TExecRaisErrorQuery(topico).executaQuery(m_conclusao, std::move(statement),
                                             [this](const TExecRaisErrorQuery::Answer& resposta) {
                                                 m_paineis->setEnabled(true);
                                                 updateCommands();
                                                 // After a failure the window stays open with its
                                                 // text and selection, so the user can try again.
                                                 if (!resposta.outcome)
                                                     return;
                                                 // Copied before finish(), so that the answer does
                                                 // not depend on the window's state afterwards.
                                                 const Baixa baixa = std::get<Baixa>(m_pedido);
                                                 finish();
                                                 baixa.concluiu(baixa.tarefa);
                                             });
}

void TFrmSelAndaConcTar::criaAndamento()
{
    // The user may close this window before saving the entry; whoever opened it is answered all the same.
    using Modo = AbreAndamento::Modo;
    // Becomes null when the window is destroyed, which the replies below test before touching it.
    // They hold copies of the request for the same reason.
    const QPointer picker(this);
    AbreAndamento pedido{.codPasta = m_codPasta};

    if (const auto* baixa = std::get_if<Baixa>(&m_pedido)) {
        pedido.modo = baixa->tela == Tela::Modulo ? Modo::BaixaNoModulo : Modo::BaixaNaAba;
        pedido.conclui = {baixa->tarefa.codigo, baixa->dtLimite};
        pedido.salvou = {&Session::current(), [picker, baixa = *baixa](const AbreAndamento::Salvo&) {
                             if (picker)
                                 picker->finish();
                             baixa.concluiu(baixa.tarefa);
                         }};
    } else {
        const auto& origem = std::get<EscolheAndamentoOrigem>(m_pedido);
        pedido.modo = origem.modo;
        // The document is asked for only now, at the time of creation; an opener that gave no
        // function sends an empty text.
        pedido.documento = origem.documento ? origem.documento() : QString();
        pedido.salvou = {&Session::current(), [picker, origem](const AbreAndamento::Salvo& novo) {
                             origem.escolheu(novo);
                             // The opener has its answer already; the window then closes or
                             // reloads its list to include the new entry, as the request says.
                             if (picker)
                                 origem.fechaAoCriar ? picker->finish() : picker->populaCampos();
                         }};
    }
    Navigation::open(pedido, this);
}

} // namespace quorvan::tasks
