/*
 * Runs a tab that lists records as cards beside their details and files, with a command bar below.
 * startList checks the user's right and reads the rows on a worker, then showCards fills the list
 * on the main thread. A selection passes through selected() to populaCamposInformacao(), which
 * loads the details and points the file panel at the record. Expanding a card asks for its
 * children, which arrive through startChildren. The selected keys are kept in estado(), so that
 * the frame built next can select them again.
 */
#include "records/entityframe.h"

#include "shared/messages.h"
#include "ui/columns.h"
#include "ui/flowlayout.h"
#include "ui/inputs/chip.h"
#include "ui/widgets.h"
#include "ui/window.h"

#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>

namespace quorvan::records {

namespace {

/// The release of another button than the left one over a filter chip loads the list again, with its flag as it was;
/// the left one's click turns the flag first.
class OtherButtonReloads final : public QObject {
public:
    OtherButtonReloads(std::function<void()> reload, QObject* parent)
        : QObject(parent)
        , m_reload(std::move(reload))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* release = static_cast<QMouseEvent*>(event);
            // A widget goes on receiving mouse events while a button is held, so the position is
            // checked: a release outside the chip does nothing.
            if (release->button() != Qt::LeftButton
                && static_cast<QWidget*>(watched)->rect().contains(release->position().toPoint()))
                m_reload();
        }
        // The event is only watched; the chip still receives it.
        return false;
    }

private:
    std::function<void()> m_reload;
};

constexpr int columnMinimum = 280;
constexpr int splitWidth = 4;

constexpr auto dicaCodDigi =
    "O numero de digitalização serve para simplificar a digitalização de documentos através do módulo de cadastro.\n"
    "Anote este número no canto superior esquerdo do documento físico e digitalize-o pelo módulo de cadastro. "
    "Em seguida, digite o número no campo indicado e o documento será cadastrado nesta grid de arquivo(s).";

// What a worker brings back. After a refusal rows is empty and must not reach keep, which has to
// expect the very type that work put in. The load of children leaves permissao unset and does not
// look at it.
struct Listed {
    Permissao permissao;
    std::any rows;
};

} // namespace

// The base class is initialised before m_options, so it reads options.objectName before options is
// moved from.
EntityFrame::EntityFrame(const AbaDoCaso& aba, Options options, QWidget* parent)
    : CaseFrame(options.objectName, aba, parent)
    , m_options(std::move(options))
    , m_header(new ui::FlowLayout(6))
{
    // Each part is made inside what holds it, where it stays: a styled tree that moves is styled all over again. The
    // splitter takes the two columns as they are made.
    // The list and the details side by side where both have their room, and the list above the details where they
    // have not, as in the case window on a small screen.
    auto* columns = new ui::Columns(m_options.larguraLista, ui::Columns::Divider::Dragged, splitWidth, this);
    columns->setObjectName("PnlFrame");
    QWidget* list = ui::panelIn(columns);
    QWidget* toolbar = ui::panelIn(list, "toolbar");
    m_cards = new ui::CardList("ScrollGrid", m_options.levels, list);
    m_detailColumn = ui::panelIn(columns);
    m_detailColumn->setObjectName("PnlFrameInf");
    m_detail = new ui::DetailPane("PnlListaScrollDados", "HtmlDados", m_detailColumn);
    m_commands = new ui::CommandBar("PnlMenuProcesso", this);

    m_cards->setMultiSelection(m_options.multipla);
    m_cards->setEmptyText(m_options.vazio);
    m_cards->setChildTexts(m_options.carregandoFilhos, m_options.semFilhos);
    m_detail->setTexts(m_options.detalhe);

    if (!m_options.titulo.isEmpty())
        m_header->addWidget(ui::label("LblTpGrid", m_options.titulo, "heading"));
    m_header->setContentsMargins(ui::spacing, ui::spacing, ui::spacing, ui::spacing);
    toolbar->setLayout(m_header);
    list->setLayout(ui::column({toolbar, {m_cards, 1}}, 0));
    m_detailColumn->setLayout(ui::column({{m_detail, 1}}, 0));
    for (QWidget* column : {list, m_detailColumn})
        column->setMinimumWidth(columnMinimum);
    // The details, column 1, take the extra width when the window grows.
    columns->setStretchFactor(1, 1);
    columns->setSizes({m_options.larguraLista, columnMinimum});
    setLayout(ui::column({{columns, 1}, m_commands}, 0));

    // A frame without this text takes no drops itself; semLista() tests the same option.
    if (!m_options.soltarSemLista.isEmpty())
        setAcceptDrops(true);
    connect(m_cards, &ui::CardList::childrenRequested, this, &EntityFrame::expanded);
    connect(m_cards, &ui::CardList::selectionChanged, this, &EntityFrame::selected);
}

void EntityFrame::addToHeader(QWidget* widget)
{
    m_header->insertWidget(m_header->count(), widget);
}

// The flag comes as a function, called at each use, because estado() returns another object after
// release(); a stored reference would go on writing to the shared state.
void EntityFrame::addFiltro(const QString& objectName, const QString& caption, const std::function<bool&()>& flag)
{
    QToolButton* chip = ui::chip(objectName, caption, flag());
    connect(chip, &QToolButton::toggled, this, [this, flag](bool on) {
        // Written before the load, which reads the filters.
        flag() = on;
        populaCampos();
    });
    chip->installEventFilter(new OtherButtonReloads([this] { populaCampos(); }, chip));
    addToHeader(chip);
}

attachments::Config EntityFrame::completed(attachments::Config config)
{
    // Asked for at each use, so the panel follows the selection through m_origem. It holds this
    // frame's pointer and must not outlive it.
    config.origem = [this] { return m_origem; };
    config.areaDeSoltar = this;
    config.detalhe = m_detail;
    config.frame = objectName();
    if (!config.repositorio)
        config.repositorio = [this] { return pedidoDeRepositorio(); };
    return config;
}

// For a frame named "FrameMenuTopTarefa" whose records are in "Db_Tarefa", the mode is
// "FRAMETAREFA" and the type "Tb_TpTarefa". The type stays empty for Db_Pessoa and for a table
// without the prefix.
AbreRepositorio EntityFrame::pedidoDeRepositorio() const
{
    // The cards name records of the panel's table when the current one is the record shown; then every selected card
    // is one of them.
    QList<int> codigos;
    const std::optional<ui::CardRef> card = m_cards->current();
    if (card && card->key == m_origem.codigo) {
        for (const ui::CardRef& selecionado : m_cards->selection()) {
            // Selected cards of the other level are left out: with a child current, only children
            // are listed.
            if (selecionado.isChild() == card->isChild())
                codigos.append(selecionado.key);
        }
    }
    const QString& tabela = m_origem.tabela;
    const bool pessoa = tabela.compare("Db_Pessoa", Qt::CaseInsensitive) == 0;
    const QString tipo = tabela.startsWith("Db_", Qt::CaseInsensitive) && !pessoa ? "Tb_Tp" + tabela.mid(3) : QString();
    QString nome = objectName();
    nome.remove("FrameMenuTop", Qt::CaseInsensitive);
    return {.codPasta = caso().codPasta,
            .listaCodigoOrigem = codigos,
            .modoOrigem = "FRAME" + nome.toUpper(),
            .tipoOrigem = tipo};
}

// The panel stays hidden until mostraArquivos() finds a record to show files for.
void EntityFrame::place(attachments::AttachmentPanel* panel)
{
    m_arquivos = panel;
    m_detailColumn->layout()->addWidget(panel);
    panel->hide();
}

bool EntityFrame::semLista(const QDropEvent& event) const
{
    return !m_options.soltarSemLista.isEmpty() && m_cards->cards().isEmpty() && event.mimeData()
        && event.mimeData()->hasUrls();
}

void EntityFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (semLista(*event))
        event->acceptProposedAction();
    else
        CaseFrame::dragEnterEvent(event);
}

void EntityFrame::dragMoveEvent(QDragMoveEvent* event)
{
    if (semLista(*event))
        event->acceptProposedAction();
    else
        CaseFrame::dragMoveEvent(event);
}

// Nothing is stored here: the drop is accepted only to show the configured message, while a list
// with cards leaves it to the base class.
void EntityFrame::dropEvent(QDropEvent* event)
{
    if (!semLista(*event))
        return CaseFrame::dropEvent(event);
    event->acceptProposedAction();
    messages::warn("Aviso", m_options.soltarSemLista);
}

void EntityFrame::showEvent(QShowEvent* event)
{
    CaseFrame::showEvent(event);
    // A deferred panel of files is made once the tab is there, in a turn of its own.
    if (!std::exchange(m_mostrado, true) && m_criaArquivos) {
        // Only the first show gets here. With the frame as its context, the timer does nothing if
        // the frame is gone by then.
        QTimer::singleShot(1, this, [this] {
            if (!m_criaArquivos)
                return; // A record selected meanwhile has had it made.
            criaArquivos();
            mostraArquivos();
        });
    }
}

void EntityFrame::criaArquivos()
{
    if (!m_criaArquivos)
        return;
    // Emptied before it is called, so the panel is made once, whether the timer or a selection
    // comes first.
    place(std::exchange(m_criaArquivos, {})());
    // Qt puts late widgets at the end of the tab order, so the order is set again.
    ui::followLayoutTabOrder(window());
}

void EntityFrame::startList(Work work, Keep keep)
{
    // Children still on their way belong to the list that is about to be replaced.
    m_children.cancel();
    m_cards->showLoading(m_options.carregando.isEmpty() ? aba().textoCarregando() : m_options.carregando);
    m_detail->showLoading();
    // Each step is shown on the main thread, and only while this load is the tab's.
    const auto etapa = [cards = m_cards, etapas = m_options.etapas](int i) -> std::function<void()> {
        // Step 0 is for the start, 1 for the check of the right, 2 for the query and 3 for the
        // time after it. A step past the configured texts is an empty function, which diz skips.
        if (i >= etapas.size())
            return {};
        return [cards, texto = etapas[i]] { cards->showLoading(texto); };
    };
    m_list.startWithProgress(
        etapa(0),
        [tipo = aba().tipo, work = std::move(work), etapa](db::Connection& db, const Loader::Progress& progress) {
            const auto diz = [&](int i) {
                if (std::function<void()> step = etapa(i))
                    progress(std::move(step));
            };
            diz(1);
            const Permissao permissao = consultaAba(db, tipo);
            // Refused before work runs, so no rows are read for a user who may not see them.
            if (!permissao)
                return Listed{permissao, std::any()};
            diz(2);
            std::any rows = work(db);
            diz(3);
            return Listed{permissao, std::move(rows)};
        },
        [this, keep = std::move(keep)](Listed listed) {
            if (listed.permissao)
                showCards(keep(std::move(listed.rows)));
            else
                emit refused(listed.permissao.motivo);
        },
        [this](const QString& error) {
            m_detailColumn->hide();
            m_cards->showError(error);
        });
}

void EntityFrame::showCards(QList<ui::Card> cards)
{
    // Both keys are read before setCards(): a selection signal raised there reaches selected(),
    // which would store 0 as the child.
    const int key = cardLembrado();
    const int childKey = remembered(m_options.chaveFilho);
    m_detailColumn->setVisible(!cards.isEmpty());
    m_cards->setCards(std::move(cards), key);

    // A group has opened by itself; a record opens only to bring back the child that was selected.
    const std::optional<ui::CardRef> card = m_cards->current();
    if (childKey != 0 && card && card->key == key && m_cards->cards()[card->index].expandable) {
        // Puts back what that signal may have cleared. With record 7 and child 31 remembered, 31
        // is stored again before 7 is expanded, so that startChildren can select it.
        remember(m_options.chaveFilho, childKey);
        m_cards->expand(key);
    }
}

void EntityFrame::expanded(int key)
{
    lembraCard(key);
    // With no card selected, the details wait for the children; startChildren ends this state.
    if (!m_cards->current())
        m_detail->showLoading();
    loadChildren(key);
}

void EntityFrame::startChildren(Work work, Keep keep)
{
    const std::optional<int> parentKey = m_cards->expandedKey();
    if (!parentKey)
        return;
    // The right is not asked again, since the list that holds the parent was loaded under it.
    m_children.start([work = std::move(work)](db::Connection& db) { return Listed{.rows = work(db)}; },
                     [this, parentKey, keep = std::move(keep)](Listed listed) {
                         // The user may have closed the card or opened another one meanwhile; the
                         // answer is then dropped.
                         if (m_cards->expandedKey() == parentKey)
                             m_cards->setChildren(*parentKey, keep(std::move(listed.rows)),
                                                  aSelecionar(m_options.chaveFilho));
                         // Still nothing selected: the details must leave the loading state that
                         // expanded() gave them.
                         if (!m_cards->current())
                             populaCamposInformacao();
                     },
                     [this, parentKey](const QString& error) {
                         m_cards->setChildrenError(*parentKey, error);
                         if (!m_cards->current())
                             populaCamposInformacao();
                     });
}

void EntityFrame::selected()
{
    // A command waiting for its checks was meant for the records selected before.
    direitos().cancel();
    if (const std::optional<ui::CardRef> card = m_cards->current()) {
        // For child 31 of record 7 this stores 7, and 31 goes to the child's key below; for record
        // 7 itself the child's key becomes 0.
        lembraCard(card->parentKey.value_or(card->key));
        // A card that is being expanded is selected only until its children come.
        if (card->isChild() || m_cards->expandedKey() != card->key || !m_cards->childCards().isEmpty())
            remember(m_options.chaveFilho, card->isChild() ? card->key : 0);
    }
    populaCamposInformacao();
}

void EntityFrame::populaCamposInformacao()
{
    // With no current card the default Detalhe applies: the pane shows the text for no selection,
    // and the origin is empty too.
    const std::optional<ui::CardRef> card = m_cards->current();
    const Detalhe shown = card ? detalhe(*card) : Detalhe();
    if (shown.html)
        m_detail->load(*shown.html);
    else
        m_detail->showEmpty(shown.semDetalhe.isEmpty() ? m_options.semSelecao : shown.semDetalhe);

    // Set before the panel is made or loaded, because it reads its origin from here.
    m_origem = shown.arquivos;
    m_codDigi = shown.codDigi;
    // A deferred panel is not made for a selection that has no record to hold files.
    if (m_origem.codigo != 0)
        criaArquivos();
    mostraArquivos();
}

void EntityFrame::mostraArquivos()
{
    // Until a deferred panel exists, the selection waits in m_origem and m_codDigi; the timer in
    // showEvent() or criaArquivos() from a selection leads back here.
    if (!m_arquivos)
        return;
    m_arquivos->setVisible(m_origem.codigo != 0);
    m_arquivos->setCodDigi(m_codDigi, dicaCodDigi);
    m_arquivos->load();
}

int EntityFrame::cardLembrado()
{
    return remembered(m_options.chave);
}

void EntityFrame::lembraCard(int key)
{
    remember(m_options.chave, key);
}

// The pointer names the member of SelecaoProcesso that this kind of frame uses. A null one means
// that no such key is kept: it reads as 0, and remember() ignores it.
int EntityFrame::remembered(int SelecaoProcesso::*chave)
{
    return chave ? estado().selecao.*chave : 0;
}

std::optional<int> EntityFrame::aSelecionar(int SelecaoProcesso::*chave)
{
    // The value nenhum asks for no selection, and only once: it is replaced by 0 as it is
    // answered, so the next load behaves as usual.
    if (remembered(chave) != SelecaoProcesso::nenhum)
        return remembered(chave);
    remember(chave, 0);
    return std::nullopt;
}

void EntityFrame::remember(int SelecaoProcesso::*chave, int key)
{
    if (chave)
        estado().selecao.*chave = key;
}

// For the codes 4 and 9 it asks about the edit and the user's right for 4, then both for 9. With
// chaveDoDireito 2 it asks about the edits of 4 and 9, then once about the right for 2.
QList<Pergunta> EntityFrame::alteracao(const QString& tabela, Regra regra, const QList<int>& codigos,
                                       std::optional<int> chaveDoDireito)
{
    QList<Pergunta> perguntas;
    for (const int codigo : codigos) {
        perguntas.append(regraEdicao(tabela, codigo));
        if (!chaveDoDireito)
            perguntas.append(regraUsuario(regra, codigo));
    }
    if (chaveDoDireito)
        perguntas.append(regraUsuario(regra, *chaveDoDireito));
    return perguntas;
}

void EntityFrame::seAlterar(const QString& tabela, Regra regra, const QList<int>& codigos,
                            std::function<void()> comando, std::optional<int> chaveDoDireito)
{
    comDireitos(alteracao(tabela, regra, codigos, chaveDoDireito), std::move(comando));
}

// The window answers by building a new frame, so keys to be selected there must be in estado()
// before this call.
void EntityFrame::recarrega()
{
    CaseContext::current().verificaFrameInformacao();
}

void EntityFrame::grava(const QString& topico, std::function<void(db::Connection&)> work,
                        std::function<void(const Outcome&)> done)
{
    // Disabled for the length of the write, so that the bar cannot start a second one meanwhile.
    m_commands->setEnabled(false);
    TExecRaisErrorQuery(topico).transaction(
        m_gravacao, std::move(work), [this, done = std::move(done)](const TExecRaisErrorQuery::Answer& resposta) {
            // Enabled before done() runs, because done may start the next write, as gravaCada
            // does, and that disables the bar again.
            m_commands->setEnabled(true);
            done(resposta.outcome);
        });
}

// Writes the codes one after another, each through its own grava(). If 9 fails among 4, 9 and 12,
// then 4 stays written, 12 is not tried and done gets false.
void EntityFrame::gravaCada(const QString& topico, QList<int> codigos, std::function<void(db::Connection&, int)> work,
                            std::function<void(bool)> done)
{
    // The end of the chain, and also the answer to an empty list: nothing failed, so done gets
    // true at once.
    if (codigos.isEmpty())
        return done(true);
    // The code leaves the list before the callback copies it, so the next round starts with the
    // rest.
    const int codigo = codigos.takeFirst();
    grava(
        topico, [work, codigo](db::Connection& db) { work(db, codigo); },
        [this, topico, codigos, work, done](const Outcome& outcome) {
            if (!outcome)
                return done(false);
            gravaCada(topico, codigos, work, done);
        });
}

} // namespace quorvan::records
