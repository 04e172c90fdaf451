/*
 * A window that attaches one document to an entry of a case, either one already there or a new one
 * of a chosen type. setarMenu() picks the tab and loads its list; the constructor loads nothing,
 * so it has to be called before there is anything to choose. Confirming goes through rotinaModo(),
 * which attaches directly or first creates the entry by way of criaAndamento() and insere(). Both
 * routes end in anexa(), which starts the upload and finishes the window. setGravando() locks the
 * controls in the meantime and is also what refreshes the confirm button.
 */
#include "registration/entrywindow.h"

#include "files/downloads.h"
#include "files/uploads.h"
#include "records/andamentos.h"
#include "shared/text.h"
#include "ui/cards/cardlist.h"
#include "ui/commandbar.h"
#include "ui/slide.h"
#include "ui/widgets.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

namespace quorvan::registration {

namespace {

const QString topico = "Mod. Cadastro";

/// The type's name, and the start of its help.
ui::Card cardDoTipo(const TipoAndamento& tipo)
{
    // The help is cut to 80 characters before it is put on one line, and the dots follow any help
    // that is not empty: "Ver anexo" shows as "Ver anexo...".
    const QString ajuda = emUmaLinha(tipo.ajuda.left(80));
    return {.key = tipo.codigo,
            .badge = tipo.sigla,
            .lines = {{.value = ui::CardText::strong(emUmaLinha(tipo.nome))},
                      {.value = ui::CardText::plain(ajuda.isEmpty() ? QString() : ajuda + "..."), .maxLines = 1}}};
}

QWidget* pagina(const QString& objectName, const QString& labelName, const QString& titulo, ui::CardList* lista)
{
    QLabel* cabecalho = ui::label(labelName, titulo, "heading");
    cabecalho->setContentsMargins(ui::margin, ui::spacing, ui::margin, ui::spacing);
    QWidget* page = ui::panel(ui::column({ui::panel(ui::row({cabecalho}), "toolbar"), {lista, 1}}, 0), "panel");
    page->setObjectName(objectName);
    return page;
}

} // namespace

TFrmModuloCadAndamento::TFrmModuloCadAndamento(int codPasta, storage::BlobId documento, bool podeCriar)
    : Window("FrmModuloCadAndamento")
    , m_codPasta(codPasta)
    , m_documento(std::move(documento))
    , m_podeCriar(podeCriar)
    , m_abas(new QButtonGroup(this))
    , m_paginas(new QStackedWidget)
    , m_anexar(new ui::CardList("ScrollGrid", ui::CardList::Levels::Groups, bodyParent()))
    , m_novo(new ui::CardList("ScrollGridNovo", ui::CardList::Levels::Records, bodyParent()))
{
    setTitle("Anexo de Arquivo ao Andamento");
    m_anexar->setEmptyText("Nenhum Andamento Encontrado");
    m_anexar->setChildTexts("Carregando Andamento(s), aguarde...", {});
    m_novo->setEmptyText("Nenhum Tp. de Andamento Encontrado");
    // setarMenu() finds a page by the numeric value of its Modo, so the order in which the pages
    // are added must match that enumeration.
    m_paginas->addWidget(pagina("PnlAnexar", "LblAnexarAndamento", "Anexar ao Andamento", m_anexar));
    m_paginas->addWidget(pagina("PnlNovo", "LblNovoAndamento", "Novo andamento", m_novo));

    auto* linhaAbas = ui::row({}, ui::margin);
    for (const auto& [nome, texto, modo] :
         {std::tuple("PnlManipulacao", "Anexar", Modo::Anexar), std::tuple("PnlRepositorio", "Novo", Modo::Novo)}) {
        QPushButton* aba = ui::button(nome, texto, "tab");
        aba->setCheckable(true);
        m_abas->addButton(aba, static_cast<int>(modo));
        linhaAbas->addWidget(aba);
    }
    linhaAbas->addStretch();
    linhaAbas->setContentsMargins(ui::margin, ui::spacing, ui::margin, 0);
    auto* abas = new QWidget;
    abas->setObjectName("PnlMenus");
    abas->setLayout(linhaAbas);

    auto* comandos = new ui::CommandBar("PnlModifica", this);
    m_selecionar = comandos->addCommand("PnlCheck", "check", "Selecionar", [this] { rotinaModo(); });
    setBody(ui::column({abas, {m_paginas, 1}, comandos}, 0));
    resize(428, 580);

    // idClicked comes from the user's clicks alone. The setChecked() in setarMenu() does not emit
    // it, so the two do not call each other in a loop.
    connect(m_abas, &QButtonGroup::idClicked, this, [this](int modo) { setarMenu(static_cast<Modo>(modo)); });
    connect(m_anexar, &ui::CardList::childrenRequested, this, &TFrmModuloCadAndamento::expandeAndamento);
    connect(m_anexar, &ui::CardList::actionTriggered, this, [this](const QString&, const ui::CardRef& card) {
        // An entry without a main file has no key in this map, and the action then does nothing.
        if (const auto principal = m_principais.find(card.key); principal != m_principais.end())
            files::DownloadArquivo(*principal);
    });
    for (ui::CardList* lista : {m_anexar, m_novo}) {
        // The saving state is passed back unchanged; the call is made for its last step, which
        // enables the confirm button according to the new selection.
        connect(lista, &ui::CardList::selectionChanged, this, [this] { setGravando(m_gravando); });
        // Activating a number in the first list does not confirm, because only the entries beneath
        // it can take the document.
        connect(lista, &ui::CardList::activated, this, [this, lista](const ui::CardRef& card) {
            if (lista == m_novo || card.isChild())
                rotinaModo();
        });
    }
}

void TFrmModuloCadAndamento::setarMenu(Modo modo)
{
    // Set before populaCampos(), which relies on it to know which list to fill.
    m_modo = modo;
    m_abas->button(static_cast<int>(modo))->setChecked(true);
    ui::slideTo(m_paginas, m_paginas->widget(static_cast<int>(modo)));
    populaCampos();
}

ui::CardList* TFrmModuloCadAndamento::listaAtual() const
{
    return m_modo == Modo::Anexar ? m_anexar : m_novo;
}

void TFrmModuloCadAndamento::populaCampos()
{
    // The other tab's list, still loading, is dropped with its rows; each tab reads its own again when shown.
    m_busca.cancel();
    m_expansao.cancel();
    m_principais.clear();
    listaAtual()->showLoading("Pesquisando, Aguarde...");
    // The list is captured now, so an error lands in the list that was being loaded and not in
    // whichever is current later.
    const auto falhou = [this, lista = listaAtual()](const QString& error) { lista->showError(error); };
    if (m_modo == Modo::Anexar) {
        m_busca.start(
            [codPasta = m_codPasta](db::Connection& db) { return records::listaNumerosComAndamentos(db, codPasta); },
            [this](QList<records::NumeroComAndamentos> numeros) {
                // The order decides which number comes first and is therefore opened: keys 12, 7
                // and 30 are shown as 7, 12, 30.
                std::ranges::sort(numeros, {}, &records::NumeroComAndamentos::codigo);
                QList<ui::Card> cards;
                std::ranges::transform(numeros, std::back_inserter(cards), records::cardDoNumero);
                m_anexar->setCards(cards); // the first number opens to its entries at once
                m_anexar->setFocus();
            },
            falhou);
        // Runs while the list is still loading, so that the confirm button follows the emptied
        // selection and not the earlier tab's.
        return setGravando(m_gravando);
    }
    m_busca.start([codPasta = m_codPasta](db::Connection& db) { return tiposDeAndamento(db, codPasta); },
                  [this](const QList<TipoAndamento>& tipos) {
                      QList<ui::Card> cards;
                      std::ranges::transform(tipos, std::back_inserter(cards), cardDoTipo);
                      m_novo->setCards(cards);
                      m_novo->setFocus();
                  },
                  falhou);
    setGravando(m_gravando);
}

void TFrmModuloCadAndamento::expandeAndamento(int codNumero)
{
    // The map holds the main files of the expanded number only, and is filled again once its
    // entries arrive.
    m_principais.clear();
    m_expansao.start([codPasta = m_codPasta,
                      codNumero](db::Connection& db) { return records::listaAndamentos(db, codPasta, codNumero); },
                     [this, codNumero](const QList<records::Andamento>& andamentos) {
                         QList<ui::Card> cards;
                         for (const records::Andamento& andamento : andamentos) {
                             cards.append(records::cardDoAndamento(andamento));
                             if (andamento.principal)
                                 m_principais.insert(andamento.codigo, *andamento.principal);
                         }
                         m_anexar->setChildren(codNumero, cards); // the newest entry is the one chosen
                     },
                     [this, codNumero](const QString& error) { m_anexar->setChildrenError(codNumero, error); });
}

void TFrmModuloCadAndamento::rotinaModo()
{
    const std::optional<ui::CardRef> escolha = listaAtual()->current();
    if (!escolha || m_gravando)
        return;
    if (m_modo == Modo::Anexar) {
        if (!escolha->isChild())
            return;
        setGravando(true); // a second press before the window has gone gives the document once
        return anexa(escolha->key);
    }
    // Locked before the right is asked, so a second press cannot start another entry while the
    // answer is awaited. A refusal unlocks the window again.
    setGravando(true);
    if (m_podeCriar)
        return criaAndamento(escolha->key);
    // Opened to attach, the window asks the right that every new entry of the case asks before it inserts one.
    m_direitos.pede(
        {regraUsuario(Regra::AdicionarAndamento, m_codPasta)},
        [this, codTipo = escolha->key] {
            // Remembered, so that another attempt after a failed insert does not ask for the right
            // again.
            m_podeCriar = true;
            criaAndamento(codTipo);
        },
        [this] { setGravando(false); });
}

void TFrmModuloCadAndamento::criaAndamento(int codTpAndamento)
{
    if (!m_incerta.pendente())
        return insere(codTpAndamento);
    // An entry whose commit went unanswered is asked after before another is inserted.
    m_incerta.confere(m_gravacao, topico, [this, codTpAndamento](std::optional<bool> gravou) {
        // Three answers are possible. Without one, the window unlocks and the doubt remains for
        // the next press; if the entry was stored, the document goes to it and no second one is
        // made; if it was not, the insert runs afresh.
        if (!gravou)
            return setGravando(false);
        if (*gravou)
            return anexa(m_codAndamento);
        insere(codTpAndamento);
    });
}

void TFrmModuloCadAndamento::insere(int codTpAndamento)
{
    // Carries the new key from the transaction's lambda to the answer's. Shared ownership keeps it
    // valid whichever of the two is destroyed first.
    auto novo = std::make_shared<int>(0);
    TExecRaisErrorQuery(topico).transaction(
        m_gravacao,
        [novo, codPasta = m_codPasta, codTpAndamento](db::Connection& db) {
            *novo = incluiAndamento(db, codPasta, codTpAndamento);
        },
        [this, novo](const TExecRaisErrorQuery::Answer& resposta) {
            if (resposta.outcome)
                return anexa(*novo);
            // Kept for criaAndamento(), which attaches to this key if the entry turns out to have
            // been stored. The table, key column and key handed to m_incerta identify the row to
            // look for.
            m_codAndamento = *novo;
            m_incerta.duvida(resposta.outcome, {"Db_Andamento", "Cod_Andamento", *novo}, topico, "Selecionar");
            setGravando(false);
        });
}

void TFrmModuloCadAndamento::anexa(int codAndamento)
{
    // No callback is passed, so the upload's result does not come back here and the window
    // finishes without waiting for it. The controls stay locked until it has gone, which keeps a
    // second press from attaching twice.
    files::UploadDigitalizacao({.origem = {.tabela = "Db_Andamento", .codigo = codAndamento, .modulo = "Cad"},
                                .arquivo = m_documento.name,
                                .container = m_documento.container});
    finish();
}

void TFrmModuloCadAndamento::setGravando(bool gravando)
{
    m_gravando = gravando;
    m_paginas->setEnabled(!gravando);
    for (QAbstractButton* aba : m_abas->buttons())
        aba->setEnabled(!gravando);
    const std::optional<ui::CardRef> escolha = listaAtual()->current();
    // With an entry's number selected in the first tab the button stays disabled, and selecting an
    // entry under it enables it. In the second tab any selected type will do.
    m_selecionar->setEnabled(!gravando && escolha && (m_modo == Modo::Novo || escolha->isChild()));
}

} // namespace quorvan::registration
