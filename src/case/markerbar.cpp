/*
 * Shows the markers of one case as words to click, and writes back those that were switched.
 * marcadoresProcesso() empties the bar and loads the list through m_marcadores. A click first asks
 * for the user's right; once that is granted, the word changes and joins m_switched. salva()
 * writes the switched words through a loader of its own, m_gravacao, and a successful save loads
 * the list again. m_codPasta names the case for the right and for the write, and tells whether the
 * answer to a save still concerns the case shown.
 */
#include "case/markerbar.h"

#include "case/markerword.h"
#include "case/scrollrow.h"
#include "shared/rights.h"
#include "shared/runner.h"
#include "shared/text.h"
#include "ui/scrollarrows.h"
#include "ui/widgets.h"
#include "ui/window.h"

#include <QStackedWidget>

namespace quorvan::cases {

MarkerBar::MarkerBar(QWidget* parent)
    : QWidget(parent)
    , m_message(ui::label("LblMarcador"))
    , m_pages(new QStackedWidget(this))
    , m_salva(ui::button("BtnSalvaMarcador", "Salvar", "primary"))
{
    setObjectName("PnlMarcador");
    // Without a minimum of its own, a label asks for the width of its whole text, and a long error
    // would widen the window.
    m_message->setMinimumWidth(1);
    m_pages->addWidget(m_message); // The row of markers is made by row(), with the first case that has any.
    m_pages->setFixedHeight(30);
    m_salva->setToolTip("Ocorreu alteração de Algum marcador.\nAlteração Precisa ser Salva!");
    setLayout(ui::column({ui::label("LblTituloMarc", "Marcador(es)", "caption"), ui::row({{m_pages, 1}, m_salva})}, 3));
    clear();

    connect(m_salva, &QPushButton::clicked, this, &MarkerBar::salva);
}

ScrollRow* MarkerBar::row()
{
    if (m_row)
        return m_row;
    m_row = new ScrollRow("PnlInfMarcador", "panel", ui::spacing);
    auto* arrows = new ui::ScrollArrows(m_row, Qt::Horizontal, m_pages);
    arrows->dock("rowArrow", ui::color::blue);
    arrows->stepBy([row = m_row](int direction) { row->step(direction); });
    // This becomes page 1, after the message at page 0; clear() selects it by that index.
    m_pages->addWidget(arrows);
    return m_row;
}

void MarkerBar::marcadoresProcesso(int codPasta)
{
    // Emptied before the new load starts, since clear() also cancels whatever load is under way.
    clear();
    m_codPasta = codPasta;
    m_marcadores.start(
        [codPasta](db::Connection& db) { return listaMarcadores(db, codPasta); },
        [this](const QList<Marcador>& marcadores) { mostraMarcadores(marcadores); },
        [this](const QString& error) { showMessage("Não foi possível carregar os marcadores: " + error, "error"); });
}

void MarkerBar::clear()
{
    m_marcadores.cancel();
    // A word goes only once no box is open; a switch whose right is still travelling goes now.
    for (MarkerWord* word : findChildren<MarkerWord*>())
        direitosDe(word).cancel();
    // The list holds bare pointers to the words, so it is emptied before the row lets them go.
    m_switched.clear();
    m_salva->hide();
    if (m_row) {
        m_row->clear();
        m_pages->setCurrentIndex(1);
    } else {
        m_message->clear(); // As blank as an empty row.
        m_pages->setCurrentWidget(m_message);
    }
}

void MarkerBar::mostraMarcadores(const QList<Marcador>& marcadores)
{
    if (marcadores.isEmpty())
        return showMessage("Nenhum marcador encontrado", "muted");
    // Asking for row() makes it with the first list that has markers; a case without any never
    // gets this far.
    m_pages->setCurrentWidget(row()->parentWidget());
    int number = 0;
    for (const Marcador& marcador : marcadores) {
        // Names count from 1: three markers become LblCheck1 to LblCheck3.
        auto* word = ui::named<MarkerWord>(QString("LblCheck%1").arg(++number), marcador);
        connect(word, &MarkerWord::clicked, this, [this, word] { checaMarcadores(word); });
        row()->add(word);
    }
    // The words are new widgets, so the tab order is laid anew once all of them are in the row.
    ui::followLayoutTabOrder(window());
}

void MarkerBar::showMessage(const QString& text, const char* role)
{
    // The pages are 30 pixels high, which leaves no room for an error of several lines.
    m_message->setText(emUmaLinha(text));
    ui::setRole(m_message, role);
    m_pages->setCurrentWidget(m_message);
}

void MarkerBar::checaMarcadores(MarkerWord* word)
{
    // The word's own: a second click while the right travels switches it once, and a word that goes drops it.
    direitosDe(word).pede({regraUsuario(Regra::AlterarMarcador, m_codPasta)}, [this, word] {
        word->setMarcado(!word->marcador().marcado);
        // A word switched on and off again stays in the list once, and the save writes the state
        // it ends with, even when that is the one loaded.
        if (!m_switched.contains(word))
            m_switched.append(word);
        m_salva->show();
    });
}

void MarkerBar::salva()
{
    // A question of the server lets other loads arrive, so the write works on copies.
    const int codPasta = m_codPasta;
    QList<Marcador> marcadores;
    for (const MarkerWord* word : std::as_const(m_switched))
        marcadores.append(word->marcador());

    // Disabled until the answer comes, so that a second click cannot send the same switches again.
    m_salva->setEnabled(false);
    TExecRaisErrorQuery("Marcador")
        .transaction(
            m_gravacao,
            [codPasta, marcadores](db::Connection& db) {
                for (const Marcador& marcador : marcadores)
                    gravaMarcador(db, codPasta, marcador);
            },
            [this, codPasta](const TExecRaisErrorQuery::Answer& resposta) {
                // Enabled after a failure too: the switches are still in m_switched and can be
                // saved once more.
                m_salva->setEnabled(true);
                // If folder 7 was saved and folder 9 is shown by now, the answer must not bring
                // back the markers of 7.
                if (resposta.outcome && codPasta == m_codPasta)
                    marcadoresProcesso(codPasta);
            });
}

} // namespace quorvan::cases
