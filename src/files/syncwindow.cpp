/*
 * Shows the running transfers in a small window at the corner of the screen, one panel for each
 * job. The service's signals add, update and remove panels, and m_panels finds a job's panel by
 * its id. Each change in their number passes through fitToPanels(), and the window finishes when
 * the last one goes.
 */
#include "files/syncwindow.h"

#include "files/jobpanel.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace quorvan::files {

namespace {

constexpr int panelWidth = 354;
constexpr int mostVisiblePanels = 4;
constexpr int screenMargin = 10;
constexpr int borders = 2;

} // namespace

void TFrmSync::present(Transfers& service)
{
    if (!ui::existing<TFrmSync>())
        (new TFrmSync(service))->show();
}

TFrmSync::TFrmSync(Transfers& service)
    : Window("FrmSync", ui::WindowButtons::MinimizeClose)
    , m_service(service)
    , m_list(ui::column({}, 0))
{
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Appears without taking the keyboard from the window in use.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Left open, it does not keep the program from quitting after its other windows close.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Puts the window on the user's screen first, since fitToPanels() stays on the screen it finds
    // it on.
    if (const QWidget* active = QApplication::activeWindow())
        move(active->screen()->availableGeometry().center());

    // Built where it stays, and each job's panel inside the list: each move of a styled tree styles all of it again.
    auto* scroll = ui::named<QScrollArea>("ScrollSync", bodyParent());
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QWidget* lista = ui::panelIn(scroll->viewport(), "panel");
    lista->setLayout(ui::column({m_list, ui::stretch}, 0));
    scroll->setWidget(lista);
    setBody(ui::column({scroll}));

    // Jobs that started before the window was made send no more start signals, so they get their
    // panels here.
    for (const int id : service.jobs())
        addPanel(id);
    connect(&service, &Transfers::jobStarted, this, &TFrmSync::addPanel);
    connect(&service, &Transfers::jobEnded, this, &TFrmSync::removePanel);
    connect(&service, &Transfers::jobChanged, this, [this](int id) { m_panels[id]->setStatus(m_service.status(id)); });
    connect(&service, &QObject::destroyed, this, &Window::finish);
    // Once closed, the window must not react to further jobs while it still exists.
    connect(this, &Window::closed, &service, [this] { m_service.disconnect(this); });
}

void TFrmSync::addPanel(int id)
{
    // The list has this parent only since the constructor put it in the panel's layout.
    auto* panel = new JobPanel(m_list->parentWidget());
    panel->setStatus(m_service.status(id));
    connect(panel, &JobPanel::cancelRequested, &m_service, [service = &m_service, id] { service->cancel(id); });
    m_list->addWidget(panel);
    m_panels.insert(id, panel);
    fitToPanels();
}

void TFrmSync::removePanel(int id)
{
    // Taken out of the map first, so the count below is without it.
    ui::discard(m_panels.take(id));
    if (m_panels.isEmpty())
        finish();
    else
        fitToPanels();
}

void TFrmSync::fitToPanels()
{
    const int count = static_cast<int>(m_panels.size());
    setTitle(count == 1 ? "1 Sincronização" : QString("%1 Sincronizações").arg(count));

    // With five panels four are visible, and the width grows by the scroll bar so that it covers
    // none of them.
    const int scrollBar =
        count > mostVisiblePanels ? findChild<QScrollArea*>("ScrollSync")->verticalScrollBar()->sizeHint().width() : 0;
    const int heading = std::max(titleBar()->minimumHeight(), titleBar()->sizeHint().height());
    setFixedSize(panelWidth + scrollBar,
                 heading + std::min(count, mostVisiblePanels) * JobPanel::fixedHeight + borders);
    // Needs the new size from above. The lower right corner stays in place, so the window grows
    // upwards.
    move(screen()->availableGeometry().bottomRight() - QPoint(width() + screenMargin, height() + screenMargin));
}

} // namespace quorvan::files
