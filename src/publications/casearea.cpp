/*
 * Finds the case a publication belongs to and the case's other numbers, and answers which of them
 * is chosen. A search fills m_memProc, whose rows the case cards follow; a selected card goes
 * through escolheCaso(), which sets m_caso, starts the search of the other numbers and then emits
 * casoEscolhido(). The owner is told of the search's end by casosMostrados() and reads the choice
 * through the getters, where 0 stands for none. The case search and the number search have a
 * loader each, and limpa() cancels both before it empties the lists.
 */
#include "publications/casearea.h"

#include "publications/queries.h"
#include "publications/widgets.h"
#include "shared/messages.h"
#include "shared/navigation.h"
#include "shared/requests/case.h"
#include "shared/requests/othernumbers.h"
#include "ui/buttonedit.h"
#include "ui/cards/cardlist.h"
#include "ui/cards/labelcards.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QLabel>
#include <QToolButton>

namespace quorvan::publications {

namespace {

/// What the other numbers say while no case is chosen, as after a search that found none.
const QString semProcesso = "Nenhum processo selecionado.";

} // namespace

AreaProcesso::AreaProcesso(QWidget* parent)
    : QWidget(parent)
    , m_buscaProcesso(new ui::ButtonEdit("BtnEdtBuscaProcesso", "search", "Pesquisar processo"))
    , m_statusProcesso(ui::label("PnlBuscaProcesso", {}, "muted"))
    , m_statusOutros(ui::label("PnlOutroCodigo", {}, "muted"))
    , m_cadOutroNumero(chave("PnlCadOutNumero", "Cadastrar neste numero"))
{
    // The lists are made inside their sections: a styled tree that moves is styled all over again.
    QWidget* processo = secao(this, "PnlPesquisa");
    m_casos = lista("ScrollProcesso", 2, 120, processo); // a case's card has five lines, the others two
    QWidget* outros = secao(this, "PnlOutNumero");
    m_outros = lista("ScrollOutroCodigo", 3, 56, outros);
    connect(m_buscaProcesso, &ui::ButtonEdit::buttonClicked, this, &AreaProcesso::pesquisa);
    connect(m_buscaProcesso, &QLineEdit::returnPressed, this, &AreaProcesso::pesquisa);
    // The selection's row, not its key, is passed on, because m_memProc is indexed by row.
    connect(m_casos, &ui::CardList::selectionChanged, this, [this] { escolheCaso(escolhido(m_casos)); });
    connect(m_casos, &ui::CardList::activated, this, [this] {
        // A folder above 0 also proves that m_caso is a valid row, since codPasta() gives 0 for a
        // row out of range. The index into m_memProc relies on this test.
        if (codPasta() > 0)
            Navigation::open(AbreProcesso{.codPasta = codPasta(), .busca = m_memProc[m_caso].codigoPasta}, this);
    });
    m_casos->setToolTip("Clique duas vezes para abrir o processo");
    connect(m_outros, &ui::CardList::activated, this, [this](const ui::CardRef& numero) {
        if (codPasta() > 0)
            Navigation::open(AbreProcesso{.codPasta = codPasta(),
                                          .busca = m_memProc[m_caso].codigoPasta,
                                          .selecao = {.outroNumero = numero.key}},
                             this);
    });
    m_outros->setToolTip("Clique duas vezes para abrir o processo neste número");
    // Filing under another number of the case needs a case.
    connect(m_cadOutroNumero, &QCheckBox::clicked, this, [this] {
        if (m_memProc.isEmpty())
            m_cadOutroNumero->setChecked(false);
    });

    QToolButton* novoNumero = ui::iconButton("ImgADDOUTN", "add", "Cadastrar outro número");
    QToolButton* editaNumero = m_editaNumero = ui::iconButton("ImgEditOUTN", "edit", "Editar o outro número");
    connect(novoNumero, &QToolButton::clicked, this, [this] { editaOutroNumero(true); });
    connect(editaNumero, &QToolButton::clicked, this, [this] { editaOutroNumero(false); });
    // Both buttons depend on whether the number editor can be opened at all, and this is settled
    // once, as the area is built.
    for (QToolButton* button : {novoNumero, editaNumero})
        button->setEnabled(Navigation::canOpen<EditaOutroNumero>());

    preencheSecao(processo, "Processo", ui::column({m_buscaProcesso, m_statusProcesso, {m_casos, 1}}));
    preencheSecao(
        outros, "Outro(s) Numero(s)",
        ui::column({m_statusOutros, {m_outros, 1}, ui::row({m_cadOutroNumero, ui::stretch, novoNumero, editaNumero})}));
    setLayout(ui::column({processo, outros}, ui::spacing, 0));
}

int AreaProcesso::codPasta() const
{
    // Checks the row against the current list on each call. With m_caso at -1, or at 3 in a list
    // of three cases, the answer is 0 and not a stale folder.
    return m_caso >= 0 && m_caso < m_memProc.size() ? m_memProc[m_caso].codPasta : 0;
}

int AreaProcesso::codOutroNumero() const
{
    // A highlighted number counts only while the box is ticked; highlighting alone leaves the
    // publication under the case's own number.
    return m_cadOutroNumero->isChecked() && m_outros->current() ? m_outros->current()->key : 0;
}

QWidget* AreaProcesso::campoBusca() const
{
    return m_buscaProcesso;
}

void AreaProcesso::limpa()
{
    // The searches are cancelled first, so that a late answer cannot refill what is emptied below.
    m_buscaCasos.cancel();
    m_buscaOutros.cancel();
    m_memProc = {};
    m_caso = -1;
    m_codCarteira = 0;
    for (ui::CardList* list : {m_casos, m_outros}) {
        // Emptying a list must not be reported as a new selection. m_codigoNumero is kept, as it
        // only says which number to highlight if a later list has it.
        const QSignalBlocker blocker(list);
        list->setCards({});
    }
    for (QLabel* status : {m_statusProcesso, m_statusOutros})
        status->clear();
    m_cadOutroNumero->setChecked(false);
}

void AreaProcesso::pesquisa()
{
    buscaCasos(m_buscaProcesso->text(), true);
}

void AreaProcesso::setBusca(const QString& texto)
{
    m_buscaProcesso->setText(texto);
}

void AreaProcesso::buscaCasos(const QString& texto, bool digitado)
{
    m_casos->hide();
    mostraAgora(m_statusProcesso, "Limpando Registros");
    m_statusProcesso->setText("Pesquisando, Aguarde...");
    m_outros->hide();
    m_statusOutros->setText("Pesquisando Processo, Aguarde...");
    // `digitado` picks the query and goes along to mostraCasos(), which reports it in
    // casosMostrados(), so the owner can tell a typed search from one made for the publication.
    m_buscaCasos.start(
        [texto, digitado](db::Connection& db) {
            return digitado ? casosDigitados(db, texto) : casosDaPublicacao(db, texto);
        },
        [this, digitado](const Casos& casos) { mostraCasos(casos, digitado); },
        [this](const QString& error) {
            m_statusProcesso->setText("A pesquisa de processos falhou: " + error);
            m_statusOutros->setText(semProcesso);
        });
}

void AreaProcesso::mostraCasos(const Casos& casos, bool digitado)
{
    // The cases are stored before the cards are set, because a selection made by the new cards
    // leads to escolheCaso(), which reads m_memProc.
    m_memProc = casos.casos;
    // Without this reset, row 0 of the new list would pass for the row 0 chosen before, and
    // escolheCaso() would ignore it.
    m_caso = -1;
    if (casos.casos.isEmpty()) {
        m_codCarteira = 0;
        // There is nothing to choose, so the emptied list stays silent and casosMostrados() is the
        // only signal of this outcome.
        const QSignalBlocker blocker(m_casos);
        m_casos->setCards({});
        m_statusProcesso->setText("Nenhum processo encontrado!");
        m_statusOutros->setText(semProcesso);
        emit casosMostrados(digitado, true);
        return;
    }
    m_statusProcesso->clear();
    m_casos->show();
    // Emitted before the cards are set, so the owner hears that cases were found before
    // casoEscolhido() can follow.
    emit casosMostrados(digitado, false);
    m_casos->setCards(ui::labelCards(casos.linhas));
}

void AreaProcesso::escolheCaso(int linha)
{
    // A row outside the list, or the one already chosen, changes nothing; this keeps a repeated
    // selection from searching again and from emitting casoEscolhido() twice.
    if (linha < 0 || linha >= m_memProc.size() || linha == m_caso)
        return;
    m_caso = linha;
    // Row and portfolio are set before the rest: buscaOutrosNumeros() reads the folder through
    // m_caso, and receivers of casoEscolhido() may read codCarteira().
    m_codCarteira = m_memProc[linha].codCarteira;
    buscaOutrosNumeros();
    emit casoEscolhido();
}

void AreaProcesso::buscaOutrosNumeros()
{
    const int caso = codPasta();
    m_outros->hide();
    m_statusOutros->setText("Atualizando outros numeros");
    // The tick was meant for a number of the case chosen before, whose cards remain in the hidden
    // list until the answer comes. Unticked, codOutroNumero() gives 0.
    m_cadOutroNumero->setChecked(false);
    m_buscaOutros.start(
        [caso](db::Connection& db) { return outrosNumeros(db, caso); },
        [this](const QList<OutroNumero>& numeros) {
            QList<ui::Card> cards;
            for (const OutroNumero& numero : numeros)
                cards << cartao(numero.codigo, "Tp. Codigo:", numero.tipo, "Codigo:", numero.numero);
            m_outros->setCards(cards, m_codigoNumero);
            m_statusOutros->setText(numeros.isEmpty() ? "Nenhum Numero Adicional Encontrado." : QString());
            m_outros->setVisible(!numeros.isEmpty());
            m_editaNumero->setVisible(!numeros.isEmpty()); // a case without numbers offers adding only
        },
        [this](const QString& error) { m_statusOutros->setText("Os outros números não vieram: " + error); });
}

void AreaProcesso::editaOutroNumero(bool novo)
{
    const int caso = codPasta();
    if (caso <= 0)
        return messages::warn("Outro(s) Numero(s)", "Selecione o processo do número antes.");
    // A hidden list may still hold the numbers of an earlier case, so its current card counts only
    // while it is visible. Adding, or having nothing highlighted, passes 0.
    const int codNumero = !novo && m_outros->isVisible() && m_outros->current() ? m_outros->current()->key : 0;
    Navigation::open(EditaOutroNumero{.codPasta = caso,
                                      .codNumero = codNumero,
                                      .salvo = {this,
                                                [this, caso](int salvo) {
                                                    // The saved number is remembered for the next load
                                                    // even if another case has been chosen since. The
                                                    // list is read again only while the edited case is
                                                    // still the chosen one.
                                                    m_codigoNumero = salvo;
                                                    if (codPasta() == caso)
                                                        buscaOutrosNumeros();
                                                }}},
                     this);
}

} // namespace quorvan::publications
