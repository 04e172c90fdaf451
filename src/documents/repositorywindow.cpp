/*
 * Runs the window in which models, or the stored files of a case, are picked for the records of
 * the window that opened it. A request decides which tabs appear, the selected tab starts a
 * search, and the answer fills m_itens and the cards in the same order, so a card's index finds
 * its item. Choosing either hands one model back to the opener or turns the selection into jobs
 * whose ids are kept in m_jobs until the last one ends and the window finishes. Database work goes
 * through loaders, and m_buscas tells a finished removal whether the list it started from has been
 * searched again.
 */
#include "documents/repositorywindow.h"
#include "documents/queries.h"

#include "files/downloads.h"
#include "files/fileicon.h"
#include "files/repository.h"
#include "files/transfers.h"
#include "shared/messages.h"
#include "shared/navigation.h"
#include "shared/requests/fieldform.h"
#include "shared/runner.h"
#include "shared/text.h"
#include "ui/buttonedit.h"
#include "ui/cards/cardlist.h"
#include "ui/cards/cardview.h"
#include "ui/commandbar.h"
#include "ui/theme.h"
#include "ui/widgets.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QUuid>

namespace quorvan::documents {

namespace {

constexpr auto topico = "Aviso";
constexpr auto acaoAbrir = "abrir";

// The key is the item's position plus one, so 0 stays free to mean no card at all. It holds its
// value when other cards are removed, so later code reads it from the card and does not compute it
// again.
ui::Card cardDe(const ItemRepositorio& item, int key)
{
    ui::Card card{.key = key,
                  .icon = item.caminho.isEmpty() ? ui::icon("report") : files::fileIcon(item.caminho),
                  .lines = {{.value = ui::CardText::strong(RemoveEspacos(item.titulo).trimmed())},
                            {.value = ui::CardText::plain(RemoveEspacos(item.subtitulo).trimmed())},
                            {.value = ui::CardText::note(item.descricao), .maxLines = 4}}};
    if (!item.caminho.isEmpty())
        card.actions.append({acaoAbrir, ui::icon("eye"), "Abrir para visualizar"});
    // A stored file has no kind and gets no tag. A model whose kind has no job, or a job that is
    // not available, stays listed and is marked here; executaSelecionados refuses it.
    if (item.codModelo) {
        const std::optional<JobModelo> job = jobDoModelo(*item.codModelo);
        if (!job || !jobDisponivel(*job))
            card.tags.append({"Indisponível", QColor("#F2F2F2"), QColor("#667085"),
                              "Este tipo de modelo ainda não pode ser gerado."});
    }
    return card;
}

} // namespace

// The identifier made here, 32 hexadecimal digits without braces or dashes, lasts as long as the
// window, so jobs started by separate presses share it too.
TFrmRepositorio::TFrmRepositorio()
    : Window("FrmRepositorio")
    , m_nomeArquivoUnico(QUuid::createUuid().toString(QUuid::Id128).toUpper())
    // The tabs, the tiles and the commands are built where they stay, so that each is styled once.
    , m_abas(new QWidget(bodyParent()))
    , m_grupoAbas(new QButtonGroup(this))
    , m_pesquisa(new ui::ButtonEdit("BtnPesqRepositorio"))
    , m_cards(new ui::CardList("ScrollGrid", ui::CardList::Levels::Records, bodyParent()))
    , m_commands(new ui::CommandBar("PnlModifica", this))
{
    setTitle("Repositorio de Arquivo(s)");
    m_abas->setObjectName("PnlMenus");
    auto* linhaAbas = ui::row({}, ui::margin);
    for (const Aba& aba : abasDoRepositorio()) {
        // Buttons start hidden until mostraAbas shows those of the case. The scope's number serves
        // as the button's id, which the idClicked handler casts back to Escopo, so both sides must
        // use the same enum.
        QPushButton* botao = ui::button(aba.objectName, aba.caption, "tab");
        botao->setCheckable(true);
        botao->hide();
        m_grupoAbas->addButton(botao, static_cast<int>(aba.escopo));
        linhaAbas->addWidget(botao);
    }
    linhaAbas->addStretch();
    linhaAbas->setContentsMargins(ui::margin, ui::spacing, ui::margin, 0);
    m_abas->setLayout(linhaAbas);

    m_pesquisa->setPlaceholderText("Pesquisar");
    m_pesquisa->leadsTo(m_cards->view());
    m_cards->setMultiSelection(true);
    m_cards->setEmptyText("Nenhum Registro Encontrado");

    m_novo = m_commands->addCommand("PnlNovo", "add", "Novo", [this] { editaModelo(true); });
    m_editar = m_commands->addCommand("PnlEditar", "edit", "Editar", [this] { editaModelo(false); });
    m_deletar = m_commands->addCommand("PnlDeletar", "remove", "Deletar", [this] { removeModelos(); });
    m_commands->addSeparator();
    m_selecionar = m_commands->addCommand("PnlSelecionar", "check", "Selecionar", [this] { executaSelecionados(); });
    // Set once here, since "Novo" does not depend on the selection; updateCommands leaves this
    // button alone.
    m_novo->setEnabled(Navigation::canOpen<AbreCampos>());

    setBody(
        ui::column({m_abas,
                    ui::column({ui::label("LblPesquisa", "Pesquisa", "heading"), m_pesquisa}, ui::spacing, ui::margin),
                    {m_cards, 1},
                    m_commands},
                   0));
    resize(685, 562);

    connect(m_grupoAbas, &QButtonGroup::idClicked, this,
            [this](int escopo) { selecionaAba(static_cast<Escopo>(escopo)); });
    connect(m_pesquisa, &ui::ButtonEdit::buttonClicked, this, [this] { populaCampos(); });
    connect(m_pesquisa, &QLineEdit::returnPressed, this, [this] { populaCampos(); });
    connect(m_cards, &ui::CardList::selectionChanged, this, [this] {
        m_definicao.cancel(); // An edit acts on the model selected when it was asked for.
        updateCommands();
    });
    connect(m_cards, &ui::CardList::activated, this, [this] { executaSelecionados(); });
    connect(m_cards, &ui::CardList::actionTriggered, this,
            [this](const QString&, const ui::CardRef& card) { abreArquivo(m_itens[card.index]); });
    connect(&files::transfers(), &files::Transfers::jobEnded, this, &TFrmRepositorio::jobTerminou);
    updateCommands();
}

// Both comparisons must come before m_origem is overwritten, or they would compare the request
// with itself. The table's name is compared without regard to case, so a different spelling alone
// starts no new search.
void TFrmRepositorio::abre(const AbreRepositorio& pedido)
{
    // m_abasCarregadas makes the first request load the tabs even when its case equals the initial
    // value of m_origem.
    const bool outroCaso = !m_abasCarregadas || pedido.codPasta != m_origem.codPasta;
    const bool outraTabela = pedido.tabelaOrigem.compare(m_origem.tabelaOrigem, Qt::CaseInsensitive) != 0;
    m_origem = pedido;
    // The jobs of the previous request go on in the transfer window, but they no longer hold this one: it serves the
    // new records, and closes once their own jobs have ended.
    m_jobs.clear();
    // Another case resets the tabs, which ends in a new search. With the same case, another table
    // matters just to the models: a file tab lists by case, and going back to the models searches
    // with the new table anyway.
    if (outroCaso)
        buscaMenus();
    else if (outraTabela && m_escopo == Escopo::Repositorio)
        populaCampos();
    updateCommands();
}

// Starts over for a new case: the old tabs vanish at once, and those of the new case appear when
// its menu has been read.
void TFrmRepositorio::buscaMenus()
{
    m_abasCarregadas = true;
    // A search still running was asked for the previous case; its answer must not replace the
    // loading notice.
    m_busca.cancel();
    for (QAbstractButton* botao : m_grupoAbas->buttons())
        botao->hide();
    m_cards->showLoading("Pesquisando menu(s), Aguarde...");
    // Without a case there is no menu to read, so abasVisiveis gets an empty list and the database
    // is not asked.
    if (m_origem.codPasta < 1)
        return mostraAbas(abasVisiveis(0, {}));
    // The worker gets its own copy of the case number and does not touch the window's members from
    // its thread.
    m_menus.start([codPasta = m_origem.codPasta](db::Connection& db) { return abasDoProcesso(db, codPasta); },
                  [this](const QStringList& nomes) { mostraAbas(abasVisiveis(m_origem.codPasta, nomes)); },
                  [this](const QString& error) { m_cards->showError(error); });
}

void TFrmRepositorio::mostraAbas(const QList<Aba>& abas)
{
    for (const Aba& aba : abas)
        m_grupoAbas->button(static_cast<int>(aba.escopo))->show();
    // The order matters: selecionaAba shows the models' commands for this scope, so hiding them
    // for a request without a case has to come afterwards.
    selecionaAba(Escopo::Repositorio);
    // Without a case the models' commands wait for a click on their tab.
    if (m_origem.codPasta < 1)
        mostraComandosDosModelos(false);
}

void TFrmRepositorio::mostraComandosDosModelos(bool visiveis)
{
    m_novo->setVisible(visiveis);
    m_editar->setVisible(visiveis);
    m_deletar->setVisible(visiveis);
}

// Serves both a click and the first selection made by mostraAbas. setChecked is needed for the
// latter, and it does not come back here, because idClicked reports clicks by the user and not
// changes made in code.
void TFrmRepositorio::selecionaAba(Escopo escopo)
{
    m_escopo = escopo;
    m_grupoAbas->button(static_cast<int>(escopo))->setChecked(true);
    mostraComandosDosModelos(escopo == Escopo::Repositorio);
    populaCampos();
}

// The key is stored on each call, so a plain search, with its default of 0, also drops a
// preselection that an earlier search had not yet used.
void TFrmRepositorio::populaCampos(int preseleciona)
{
    m_preseleciona = preseleciona;
    // Counted when the search starts, not when it answers, so that a removal ending in between
    // already sees that its list is out of date.
    ++m_buscas;
    m_cards->showLoading("Pesquisando, Aguarde...");
    // Comes after showLoading: the cards no longer show content then, and the commands that need a
    // selection are disabled until the answer.
    updateCommands();
    m_busca.start([texto = m_pesquisa->text().trimmed(), tabela = m_origem.tabelaOrigem, escopo = m_escopo,
                   codPasta = m_origem.codPasta](
                      db::Connection& db) { return pesquisaRepositorio(db, texto, tabela, escopo, codPasta); },
                  [this](QList<ItemRepositorio> itens) { mostraItens(std::move(itens)); },
                  [this](const QString& error) { m_cards->showError(error); });
}

// Selects the first card unless the requested model is found; a model at index 2 has key 3, so
// that key is selected. An empty list passes 0. A model that the search text filters out is not
// found, and the first card is taken.
void TFrmRepositorio::mostraItens(QList<ItemRepositorio> itens)
{
    m_itens = std::move(itens);
    QList<ui::Card> cards;
    int selecionar = m_itens.isEmpty() ? 0 : 1;
    for (int i = 0; i < m_itens.size(); ++i) {
        cards.append(cardDe(m_itens[i], i + 1));
        if (m_escopo == Escopo::Repositorio && m_preseleciona > 0 && m_itens[i].codigo == m_preseleciona)
            selecionar = i + 1;
    }
    // Used up by this answer.
    m_preseleciona = 0;
    m_cards->setCards(std::move(cards), selecionar);
    updateCommands();
}

QList<ItemRepositorio> TFrmRepositorio::selecionados() const
{
    QList<ItemRepositorio> itens;
    for (const ui::CardRef& card : m_cards->selection())
        itens.append(m_itens[card.index]);
    return itens;
}

void TFrmRepositorio::updateCommands()
{
    // The selection counts only while the cards show content, so nothing acts on tiles during a
    // search or after an error.
    const qsizetype quantos = m_cards->state() == ui::StatePane::State::Content ? m_cards->selection().size() : 0;
    // Editing stays enabled with several models selected; editaModelo then tells the user to
    // choose one.
    m_editar->setEnabled(quantos > 0 && Navigation::canOpen<AbreCampos>());
    m_deletar->setEnabled(quantos > 0);
    // Once its jobs run, a second press would make every document again.
    const bool temDestino = bool(m_origem.escolheModelo) || !m_origem.listaCodigoOrigem.isEmpty();
    m_selecionar->setEnabled(quantos > 0 && temDestino && m_jobs.isEmpty());
}

// Checks the whole selection before starting anything, so one model that cannot be generated means
// that no document is made from the others either.
void TFrmRepositorio::executaSelecionados()
{
    const QList<ItemRepositorio> escolhidos = selecionados();
    // Activating a card comes here without passing through the button, so its enabled state does
    // not protect this path and the running jobs are checked again.
    if (escolhidos.isEmpty() || !m_jobs.isEmpty())
        return;
    // The opener's wish to receive a model applies to the models' tab alone. On a file tab the
    // same request needs records to link the files to.
    const bool escolhe = m_escopo == Escopo::Repositorio && m_origem.escolheModelo;
    if (!escolhe && m_origem.listaCodigoOrigem.isEmpty())
        return messages::warn(topico, "Nenhum registro selecionado, verifique!");
    if (m_escopo == Escopo::Repositorio) {
        // A window that keeps a model to run later takes only the first one chosen.
        for (const ItemRepositorio& modelo : escolhe ? escolhidos.first(1) : escolhidos) {
            const std::optional<JobModelo> job = jobDoModelo(modelo.codModelo.value_or(-1));
            if (!job || !jobDisponivel(*job)) {
                return messages::warn(topico, QString("O modelo \"%1\" é de um tipo que ainda não pode ser gerado.\n"
                                                      "Nenhum documento foi gerado.")
                                                  .arg(modelo.titulo));
            }
        }
    } else if (!jobDisponivel(JobModelo::Clone)) {
        return messages::warn(topico, "A vinculação de arquivos ainda não está disponível.");
    }
    if (escolhe) {
        const ItemRepositorio& modelo = escolhidos.first();
        // The reply is copied out of m_origem, and the model lives in a local list, so both remain
        // usable after finish().
        const Reply<ModeloEscolhido> escolheModelo = m_origem.escolheModelo;
        finish();
        return escolheModelo({.codRepositorio = modelo.codigo,
                              .codModelo = modelo.codModelo.value_or(-1),
                              .caminho = modelo.caminho,
                              .titulo = modelo.titulo});
    }

    // Two Word models for three records give six planned jobs. A job that answers 0 has no id to
    // wait for and is left out of m_jobs.
    for (JobPlanejado planejado : planoDosJobs(m_escopo, escolhidos, m_origem, m_nomeArquivoUnico)) {
        planejado.pedido.janela = this;
        if (const int id = iniciaJobModelo(planejado.job, planejado.pedido))
            m_jobs.insert(id);
    }
    // With ids in m_jobs, this disables "Selecionar" until the jobs end or a new request clears
    // the set.
    updateCommands();
}

// The signal comes from the shared transfers, so ids from elsewhere, or from a request that abre
// has replaced, arrive here too. remove() answers false for them and the window stays open.
void TFrmRepositorio::jobTerminou(int id)
{
    // The window has done its part once every job that it started has ended.
    if (m_jobs.remove(id) && m_jobs.isEmpty())
        finish();
}

// A model is opened by its address alone, while a file of the case also passes its own key.
void TFrmRepositorio::abreArquivo(const ItemRepositorio& item)
{
    if (m_escopo == Escopo::Repositorio)
        files::DownloadArquivo(files::blobDoCaminho(item.caminho), item.tipoArquivo);
    else
        files::DownloadArquivo({item.codArquivo, item.caminho, item.tipoArquivo});
}

void TFrmRepositorio::editaModelo(bool novo)
{
    const QList<ItemRepositorio> escolhidos = selecionados();
    if (!novo && escolhidos.size() > 1) {
        return messages::warn(topico,
                              "Não é possivel editar varios repositórios, selecione apenas um e tente novamente!");
    }
    // "Novo" concerns no selected model: a change of selection does not drop it.
    Loader& leitura = novo ? m_definicaoDoNovo : m_definicao;
    // A second press while the definition is being read is ignored. The two loaders are separate,
    // so a pending "Novo" does not block an edit.
    if ((!novo && escolhidos.isEmpty()) || leitura.isRunning())
        return;
    // The key is fixed now, before the definition is read; no key means a new record. The return
    // above guarantees that first() has an element when editing.
    const std::optional<int> codPK = novo ? std::nullopt : std::optional(escolhidos.first().codigo);
    // The model form is form 52 of module 3. Only its rights are read from the search of the models: the window opens
    // from the task grid and the report module without the right to use models, so it asks them itself.
    comDefinicao(leitura, [this, novo, codPK](const search::Definicao& definicao) {
        if (!(novo ? definicao.insere : definicao.edita)) {
            return messages::warn(
                topico, QString("Usuário sem permissão para %1 repositório").arg(novo ? "adicionar" : "editar"));
        }
        // After saving, the tiles are read again with the saved key, so the new or edited model
        // ends up selected if the search lists it.
        Navigation::open(AbreCampos{.fnCampos = formularioDoModelo,
                                    .tabelaCommit = "Tb_Repositorio",
                                    .colunaWhere = "Cod_Repositorio",
                                    .codPK = codPK,
                                    .codModulo = 3,
                                    // Its messages bear the capital, its title does not.
                                    .tpBusca = "Repositório",
                                    .legenda = "repositório",
                                    .saved = {this, [this](int codigo) { populaCampos(codigo); }}},
                         this);
    });
}

// The step runs when the definition was read; a failure shows its message and the step is dropped.
void TFrmRepositorio::comDefinicao(Loader& leitura, std::function<void(const search::Definicao&)> passo)
{
    leitura.start(
        [](db::Connection& db) { return search::leDefinicao(db, "Tb_Repositorio", search::Contexto{.codModulo = 3}); },
        std::move(passo), [](const QString& error) { messages::error(topico, error); });
}

void TFrmRepositorio::removeModelos()
{
    const QList<ItemRepositorio> escolhidos = selecionados();
    // The question comes last, so it appears only when there is something to remove and no removal
    // is running. The loader is asked because a change of selection can enable the button again
    // during a removal.
    if (escolhidos.isEmpty() || m_remocao.isRunning()
        || !messages::confirm(topico, "Deseja remover definitivamente a(s) opção(ões) escolhida(s)?"))
        return;
    // The removal procedure asks the user's right and answers a refusal as its reason.
    removeDesde(escolhidos, 0, m_buscas);
}

// Each success calls this again with the next index, so the models go one after another. With
// three models and the second refused, desde is 1: the first is freed from the list, the second
// stays and the third is not tried.
void TFrmRepositorio::removeDesde(QList<ItemRepositorio> modelos, qsizetype desde, int busca)
{
    if (desde >= modelos.size())
        return liberaRemovidos(modelos, busca);
    // Shared between the transaction, which writes it, and the answer, which reads it after this
    // call has returned.
    auto recusa = std::make_shared<QString>();
    TExecRaisErrorQuery(topico).transaction(
        m_remocao, [recusa, codigo = modelos[desde].codigo](db::Connection& db) { *recusa = removeModelo(db, codigo); },
        [this, recusa, modelos, desde, busca](const TExecRaisErrorQuery::Answer& resposta) {
            // Two things must hold: the transaction succeeded and the procedure gave no reason
            // against it. A reason arrives in a successful transaction, which is why it is shown
            // here.
            const bool removido = resposta.outcome && recusa->isEmpty();
            if (resposta.outcome && !recusa->isEmpty())
                messages::warn(topico, *recusa);
            if (removido)
                return removeDesde(modelos, desde + 1, busca);
            // Needed before liberaRemovidos, which returns without updating the commands when the
            // very first model was refused and nothing went.
            m_deletar->setEnabled(true);
            liberaRemovidos(modelos.first(desde), busca);
        });
    m_deletar->setEnabled(false);
}

// Takes the tiles out without a new search when the list is still the one of the removal's start.
// The comparison is by the model's key, not by position.
void TFrmRepositorio::liberaRemovidos(const QList<ItemRepositorio>& removidos, int busca)
{
    if (removidos.isEmpty())
        return;
    // A search started meanwhile may have listed a model before it went: the list is read again.
    if (busca != m_buscas || m_cards->state() != ui::StatePane::State::Content)
        return populaCampos();
    QSet<int> codigos;
    for (const ItemRepositorio& modelo : removidos)
        codigos.insert(modelo.codigo);
    QList<int> tiles;
    QList<ItemRepositorio> restantes;
    // Reads m_itens and the cards side by side, so both must be unchanged until the loop ends. The
    // key comes from the card: once the second of three tiles has gone, the item at index 1 has
    // key 3, not 2.
    for (qsizetype i = 0; i < m_itens.size(); ++i) {
        if (codigos.contains(m_itens[i].codigo))
            tiles.append(m_cards->cards()[i].key);
        else
            restantes.append(m_itens[i]);
    }
    // The items left keep their order, as do the cards, so an index into one still fits the other
    // after both have shrunk.
    m_itens = std::move(restantes);
    m_cards->removeCards(tiles);
    if (!m_cards->cards().isEmpty()) {
        m_cards->select(m_cards->cards().last().key);
        m_cards->scrollToTop();
    }
    updateCommands();
}

} // namespace quorvan::documents
