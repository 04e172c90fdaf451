/*
 * Reads the menu of a portfolio and keeps one checkable button for each tab, whose id in the group
 * is its position in m_abas. Clicks, shortcuts and choose() all end in selecionaAba(), which
 * remembers the tab and emits chosen(). While a menu is being read nothing is emitted; showMenu()
 * makes the choice when it arrives.
 */
#include "case/tabstrip.h"

#include "case/rules.h"
#include "case/scrollrow.h"
#include "records/casetabs.h"
#include "shared/text.h"
#include "ui/scrollarrows.h"
#include "ui/strip.h"
#include "ui/widgets.h"

#include <QButtonGroup>
#include <QShortcut>
#include <QStackedWidget>

namespace quorvan::cases {

namespace {

QToolButton* createTab(const Aba& aba)
{
    auto* tab = ui::named<QToolButton>(aba.nome);
    ui::setRole(tab, "stripTab");
    // Qt takes a single ampersand in a button's text for a mnemonic; "A & B" has to be given as "A
    // && B".
    tab->setText(QString(aba.caption).replace('&', "&&"));
    tab->setCheckable(true);
    tab->setEnabled(records::hasFrame(aba.nome));
    tab->setFixedHeight(ui::stripHeight);
    tab->setCursor(Qt::PointingHandCursor);
    return tab;
}

} // namespace

TabStrip::TabStrip(QWidget* parent)
    : QWidget(parent)
    , m_message(ui::label("LblListaMenu", {}, "stripText"))
    , m_pages(new QStackedWidget(this))
    , m_buttons(new QButtonGroup(this))
{
    setObjectName("PnlListaMenu");
    ui::setRole(this, "strip");
    setFixedHeight(ui::stripHeight);
    m_message->setIndent(ui::margin);
    // A label otherwise asks for the width of its text, and a long error would then widen the
    // window.
    m_message->setMinimumWidth(1);
    m_pages->addWidget(m_message); // The row of tabs is made by row(), with the first menu.
    setLayout(ui::row({m_pages}));

    // idClicked comes from the user's clicks and not from setChecked(), so selecionaAba() can
    // check a button without being called again.
    connect(m_buttons, &QButtonGroup::idClicked, this, &TabStrip::selecionaAba);

    // Tab alone first walks the header's links, so the strip is reached by these from wherever the focus is. X11
    // reports Ctrl+Shift+Tab as Ctrl+Shift+Tab, not as the Backtab of the standard binding.
    const std::pair<int, QList<QKeySequence>> keys[] = {
        {1, QKeySequence::keyBindings(QKeySequence::NextChild) << (Qt::CTRL | Qt::Key_PageDown)},
        {-1, QKeySequence::keyBindings(QKeySequence::PreviousChild)
                 << (Qt::CTRL | Qt::SHIFT | Qt::Key_Tab) << (Qt::CTRL | Qt::Key_PageUp)},
    };
    for (const auto& [passo, sequences] : keys) {
        auto* shortcut = new QShortcut(this);
        shortcut->setKeys(sequences);
        connect(shortcut, &QShortcut::activated, this, [this, passo = passo] { step(passo); });
    }
}

ScrollRow* TabStrip::row()
{
    if (m_row)
        return m_row;
    m_row = new ScrollRow("ScrollTopMenu", "strip", 0);
    auto* arrows = new ui::ScrollArrows(m_row, Qt::Horizontal, m_pages);
    arrows->dock("stripArrow", Qt::white);
    arrows->stepBy([row = m_row](int direction) { row->step(direction); });
    m_pages->addWidget(arrows);
    return m_row;
}

void TabStrip::criaMenuTopProcesso(int codCarteira)
{
    m_message->setText("Construindo menu de acordo com filtro de carteira");
    m_menu.start([codCarteira](db::Connection& db) { return menuProcesso(db, codCarteira); },
                 [this](const QList<Aba>& abas) { showMenu(abas); },
                 [this](const QString& error) { showMessage("Não foi possível carregar o menu: " + error); });
}

void TabStrip::request(const QString& aba)
{
    m_pedida = aba;
    if (!aba.isEmpty())
        m_ultimaAba.setText(aba);
}

QStringList TabStrip::nomesComFrame() const
{
    QStringList nomes;
    for (const Aba& aba : m_abas) {
        if (records::hasFrame(aba.nome))
            nomes.append(aba.nome);
    }
    return nomes;
}

void TabStrip::choose()
{
    if (m_menu.isRunning())
        return;
    const QStringList nomes = nomesComFrame();
    if (nomes.isEmpty())
        return;
    const QString nome = abaInicial(nomes, m_pedida, m_ultimaAba.text());
    // abaInicial() returns one of the names it was given, and these come from m_abas, so the
    // search finds a position.
    selecionaAba(static_cast<int>(std::ranges::find(m_abas, nome, &Aba::nome) - m_abas.begin()));
}

void TabStrip::chooseRequested()
{
    if (m_menu.isRunning())
        return;
    // A request that matches no tab is dropped here; choose() would answer it with the first tab.
    if (nomesComFrame().filter(m_pedida, Qt::CaseInsensitive).isEmpty())
        m_pedida.clear();
    else
        choose();
}

void TabStrip::showMenu(const QList<Aba>& abas)
{
    if (abas.isEmpty())
        return showMessage("Nenhum menu encontrado para esta carteira.");
    row();
    // Page 0 is the message and page 1 the arrows around the row, which row() has just made sure
    // of.
    m_pages->setCurrentIndex(1);
    setAbas(abas);
    choose();
}

void TabStrip::showMessage(const QString& text)
{
    m_message->setText(emUmaLinha(text));
    m_pages->setCurrentWidget(m_message);
    setAbas({});
}

void TabStrip::setAbas(const QList<Aba>& abas)
{
    // An unchanged menu keeps its buttons, and with them the checked one and the scroll position.
    if (std::exchange(m_abas, abas) == abas)
        return;
    // The old buttons leave the group before new ones take the same ids.
    for (QAbstractButton* tab : m_buttons->buttons())
        m_buttons->removeButton(tab);
    if (m_row)
        m_row->clear();
    for (int position = 0; position < abas.size(); ++position) {
        QToolButton* tab = createTab(abas[position]);
        m_buttons->addButton(tab, position);
        row()->add(tab);
    }
}

// Needs a valid position, and a row, which exists once there are buttons. A tab clicked during a
// read is checked and remembered, and the request is dropped, so that the new menu opens on it if
// it has a tab of that name.
void TabStrip::selecionaAba(int position)
{
    QAbstractButton* tab = m_buttons->button(position);
    tab->setChecked(true);
    m_row->reveal(tab);
    m_pedida.clear();
    m_ultimaAba.setText(m_abas[position].nome);
    if (!m_menu.isRunning())
        emit chosen(m_abas[position], position);
}

void TabStrip::step(int passo)
{
    QList<bool> habilitadas;
    for (int position = 0; position < m_abas.size(); ++position)
        habilitadas.append(m_buttons->button(position)->isEnabled());
    // With tabs enabled, disabled, enabled and the last one checked, a step of 1 goes round to
    // position 0. With no other tab to choose the answer is -1 and nothing happens.
    if (const int position = abaVizinha(habilitadas, m_buttons->checkedId(), passo); position >= 0)
        selecionaAba(position);
}

} // namespace quorvan::cases
