/*
 * Searches for people, lists them beside the details of the selected one, and can hand a chosen
 * person back to another window. Typed searches and searches by key meet in buscaPessoa(), which
 * clears the details, starts the query through m_pesquisa and ends in mostraBusca() or an error
 * text. serve() comes before the search of a request, because the search reads its origin table
 * from m_escolha. The cards and m_pessoas stand in the same order, which is how a selected card
 * leads to its person.
 */
#include "people/pessoa/modulewindow.h"

#include "people/pessoa/dataframe.h"
#include "shared/navigation.h"
#include "shared/text.h"
#include "ui/buttonedit.h"
#include "ui/cards/cardlist.h"
#include "ui/inputs/textdrop.h"
#include "ui/strip.h"

namespace quorvan::people {

namespace {

constexpr int leftWidth = 400;

} // namespace

TFrmModuloPessoa::TFrmModuloPessoa()
    : ModuleWindow("FrmModuloPessoa")
    , m_busca(new ui::ButtonEdit("BtnEdtBusca"))
    , m_status(ui::label("LblRegEncontrado", {}, "stripText"))
    , m_total(ui::label("LblQntResultPesquisa", {}, "stripText"))
{
    using Self = TFrmModuloPessoa;
    setTitle("Módulo de Pessoa(s)");
    createAtalho();
    // Creates m_cards and m_dados, which are null until then, so the calls and connections below
    // must stay after it.
    setBody(createBody());
    resize(1080, 680);
    mostraTotal("Nenhuma Busca Realizada");
    m_cards->setEmptyText("Nenhuma Pessoa encontrada!");
    m_cards->showEmpty("Pesquise pelo nome ou pelo CPF/CNPJ.");

    m_busca->leadsTo(m_cards);
    connect(m_busca, &QLineEdit::returnPressed, this, &Self::buscaDigitada);
    connect(m_busca, &ui::ButtonEdit::buttonClicked, this, &Self::buscaDigitada);
    connect(m_cards, &ui::CardList::activated, this, &Self::selecionaPessoa);
    // Losing the selection clears the details but leaves m_codPessoa alone, so that the next
    // result can select the same person again.
    connect(m_cards, &ui::CardList::selectionChanged, this, [this] {
        const std::optional<PessoaListada> pessoa = selecionada();
        if (pessoa)
            m_codPessoa = pessoa->codigo;
        m_dados->mostra(pessoa);
    });
    connect(m_dados, &TFrameMenuPessoaDados::selecionou, this, &Self::selecionaPessoa);
    // A change repeats the search in the box. A new person is looked up by key instead, since the
    // text in the box need not find them.
    connect(m_dados, &TFrameMenuPessoaDados::alterou, this, &Self::buscaDigitada);
    connect(m_dados, &TFrameMenuPessoaDados::incluiu, this, &Self::buscaPeloCodigo);
}

void TFrmModuloPessoa::createAtalho()
{
    QToolButton* atalho = ui::iconButton("PnlAtalho", "home", "Menu principal");
    atalho->setIcon(ui::icon("home", ui::color::blue));
    atalho->setIconSize({20, 20});
    titleBar()->addWidget(atalho);
    connect(atalho, &QToolButton::clicked, this, [this] { Navigation::open(MostraMenuPrincipal{}, this); });
}

QLayout* TFrmModuloPessoa::createBody()
{
    // Made where they stay: a styled tree that is given another parent is styled all over again.
    QWidget* body = bodyParent();
    QWidget* left = ui::panelIn(body);
    m_cards = new ui::CardList("ScrollInfBasico", ui::CardList::Levels::Records, left);
    QWidget* divider = ui::panelIn(body, "divider");
    m_dados = new TFrameMenuPessoaDados(this, m_busca, body);

    m_busca->setPlaceholderText("Nome ou CPF/CNPJ");
    QWidget* pesquisa = ui::panelIn(left);
    pesquisa->setLayout(ui::column({ui::captioned("Pesquisa", m_busca)}));
    pesquisa->layout()->setContentsMargins(ui::margin, 10, ui::margin, 12);
    ui::registraDropTexto(pesquisa);

    QWidget* total = ui::strip("PnlTotalBusca", {m_status, m_total, ui::stretch});
    left->setLayout(ui::column({pesquisa, total, {m_cards, 1}}, 0));
    left->setFixedWidth(leftWidth);

    divider->setLayout(ui::row({}));
    divider->setFixedWidth(1);
    return ui::row({left, divider, {m_dados, 1}}, 0);
}

void TFrmModuloPessoa::abrePeloMenu()
{
    m_abertoPeloMenu = true;
    serve(std::nullopt);
}

// A request without a text is never taken as shown. The comparison is exact, so a difference in
// case or blanks counts as another text.
bool TFrmModuloPessoa::jaMostra(const AbrePessoa& pedido) const
{
    return pedido.busca && *pedido.busca == m_busca->text();
}

void TFrmModuloPessoa::abre(const AbrePessoa& pedido)
{
    serve(std::nullopt);
    if (pedido.busca && *pedido.busca != m_busca->text()) {
        m_busca->setText(*pedido.busca);
        buscaDigitada();
    }
}

// A key wins over the text. With key 0, a blank text is searched only if buscaEmBranco asks for
// it; otherwise the box and the last result stay as they are.
void TFrmModuloPessoa::abre(const EscolhePessoa& pedido)
{
    serve(pedido);
    if (pedido.codPessoa != 0) {
        buscaPeloCodigo(pedido.codPessoa, pedido.busca);
    } else if (pedido.buscaEmBranco || !pedido.busca.trimmed().isEmpty()) {
        m_busca->setText(pedido.busca);
        buscaDigitada();
    }
}

// Replaces the request being served; a pick still pending is dropped without a call to its
// escolheu. With nullopt the window only browses: the details offer no selecting and
// selecionaPessoa() returns early.
void TFrmModuloPessoa::serve(std::optional<EscolhePessoa> escolha)
{
    m_escolha = std::move(escolha);
    m_dados->setSelecionavel(m_escolha && m_escolha->botaoSelecionar);
    m_busca->setFocus();
}

bool TFrmModuloPessoa::returnsToMenu() const
{
    // A picker leaves the screen to the module that asked, which brings the main window back in its turn.
    const auto outroModulo = [this](const Window* window) {
        return window != this && window->isVisible() && qobject_cast<const ModuleWindow*>(window);
    };
    return m_abertoPeloMenu && !(m_escolha && std::ranges::any_of(Window::all(), outroModulo));
}

void TFrmModuloPessoa::buscaDigitada()
{
    buscaPessoa(0, RemoveEspacos(m_busca->text()));
}

// The text only fills the box. The search goes by the key alone, whatever else that text would
// find.
void TFrmModuloPessoa::buscaPeloCodigo(int codPessoa, const QString& texto)
{
    m_busca->setText(texto);
    buscaPessoa(codPessoa, "");
}

void TFrmModuloPessoa::buscaPessoa(int codPessoa, const QString& argumento)
{
    m_cards->showLoading("Pesquisando Pessoa");
    m_dados->mostra(std::nullopt);
    mostraTotal("Aguarde...");
    // Copied out here so that the query's lambda holds plain values and no member of the window:
    // another request may replace m_escolha before the answer comes.
    const QString tabela = m_escolha ? m_escolha->tabelaOrigem : QString();
    m_pesquisa.start([=](db::Connection& db) { return pesquisaPessoas(db, codPessoa, argumento, tabela); },
                     [this](const BuscaDePessoas& busca) { mostraBusca(busca); },
                     [this](const QString& error) {
                         mostraTotal("A pesquisa não foi concluída");
                         m_cards->showError(error);
                     });
}

void TFrmModuloPessoa::mostraBusca(const BuscaDePessoas& busca)
{
    // Must be in place before setCards(), since a change of selection runs selecionada(), which
    // indexes this list.
    m_pessoas = busca.pessoas;
    if (m_pessoas.isEmpty()) {
        // Only an empty result forgets the person. A list that merely lacks them leaves the key in
        // place until another card is selected.
        m_codPessoa = 0;
        mostraTotal("Verifique o Argumento.");
    } else {
        // One person gives "Registro Encontrado: " with "1", three give "Registros Encontrados: "
        // with "3". A text search stops at limiteDaBusca, so a count of 150 can mean that more
        // people match.
        mostraTotal(m_pessoas.size() == 1 ? "Registro Encontrado: " : "Registros Encontrados: ",
                    QString::number(m_pessoas.size()));
    }
    m_cards->setCards(busca.cards, m_codPessoa);
}

void TFrmModuloPessoa::mostraTotal(const QString& texto, const QString& total)
{
    m_status->setText(texto);
    m_total->setText(total);
    m_total->setVisible(!total.isEmpty());
}

std::optional<PessoaListada> TFrmModuloPessoa::selecionada() const
{
    const std::optional<ui::CardRef> card = m_cards->current();
    return card ? std::optional(m_pessoas[card->index]) : std::nullopt;
}

void TFrmModuloPessoa::selecionaPessoa()
{
    const std::optional<PessoaListada> pessoa = selecionada();
    if (!pessoa || !m_escolha)
        return;
    // A copy, because escolheu may open this window for another pick, and serve() would then
    // replace m_escolha in the middle of the call.
    const EscolhePessoa escolha = *m_escolha;
    // Asked before finish(), so that a refusal leaves the window open for another choice. The
    // check gets the plain name, while escolheu gets the text that the search returned for
    // pickers.
    if (escolha.escolheu && escolha.aceita && !escolha.aceita(pessoa->codigo, pessoa->nome))
        return;
    finish(); // First, since the opener may ask for the next person at once.
    escolha.escolheu(pessoa->codigo, pessoa->texto);
}

} // namespace quorvan::people
