#include "app/loginwindow.h"

#include "app/brand.h"
#include "app/logonpanel.h"
#include "app/statusline.h"
#include "platform/shell.h"
#include "shared/installation.h"
#include "shared/navigation.h"
#include "shared/requests/account.h"
#include "ui/doubleclick.h"
#include "ui/widgets.h"

#include <QScreen>
#include <QStackedWidget>

namespace quorvan::app {

namespace {

constexpr int alturaInteira = 485;

QWidget* createBrand()
{
    QLabel* motto = ui::label({}, "Processos, prazos e documentos do seu escritório.", "brandHeading");
    motto->setWordWrap(true);
    QVBoxLayout* content = ui::column({motto, ui::stretch});
    content->setContentsMargins(0, 36, 0, 0);
    return new BrandPanel(310, content);
}

/// Takes no room where the installation names no page.
QWidget* createPhoneAppLink()
{
    const QUrl page(Installation::load().phoneAppPage);
    QLabel* link = ui::label("LblAplicativo");
    if (!page.isEmpty()) {
        link->setPixmap(ui::icon("phone").pixmap(18));
        link->setToolTip("Aplicativo para celular (clique duas vezes)");
        ui::onDoubleClick(link, [page] { platform::shellOpen(page); });
    }
    return link;
}

} // namespace

TFrmLogin::TFrmLogin(const InicioLogin& inicio)
    : Window("FrmLogin", ui::WindowButtons::Close, ui::WindowKind::Main)
    , m_panels(ui::named<QStackedWidget>("PnlDados"))
    , m_logon(new LogonPanel)
    , m_tabLogon(ui::button("LblLogon", "Logon", "tab"))
    , m_tabCadastro(ui::button("LblCadastro", "Nova conta", "tab"))
    , m_tabs(createTabs())
    , m_bitChamaCadastro(inicio.bitChamaCadastro)
{
    setWindowTitle("Quorvan - Login");
    setFixedSize(719, alturaInteira);
    titleBar()->hide();

    QVBoxLayout* form = ui::column({m_tabs, {m_panels, 1}}, ui::margin);
    form->setContentsMargins(52, 0, 52, 0);
    QWidget* side = ui::panel(ui::column({ui::row({ui::stretch, ui::windowButtons(ui::WindowButtons::Close)}),
                                          {form, 1},
                                          ui::row({ui::stretch, createPhoneAppLink(), settingsButton("Image1")}, 8, 8)},
                                         0));
    ui::dragWindowBy(side);
    setBody(ui::row({createBrand(), {side, 1}}, 0));

    m_logon->setCredenciais(inicio.lembradas);
    connect(m_logon, &LogonPanel::loggedOn, this, &TFrmLogin::loggedOn);
    m_tabs->hide();
    showPanel(m_logon);
}

void TFrmLogin::showEvent(QShowEvent* event)
{
    // A screen shorter than the window, such as one at 200 %, keeps the status and the settings in view.
    m_logon->setPictureShown(!screen() || screen()->availableGeometry().height() >= alturaInteira);
    Window::showEvent(event);
}

void TFrmLogin::showFirstPanel()
{
    m_tabs->show();
    m_logon->status()->showText("Efetue o Logon");
    showPanel(m_logon);
    if (m_bitChamaCadastro)
        m_tabCadastro->click();
}

void TFrmLogin::showPanel(QWidget* panel)
{
    if (m_panels->indexOf(panel) < 0) {
        m_panels->addWidget(panel);
        ui::followLayoutTabOrder(this);
    }
    m_panels->setCurrentWidget(panel);
    panel->setFocus();
    if (panel == m_logon)
        m_tabLogon->setChecked(true);
}

bool TFrmLogin::mayClose()
{
    emit endRequested();
    return true;
}

QWidget* TFrmLogin::createTabs()
{
    for (QPushButton* tab : {m_tabLogon, m_tabCadastro}) {
        tab->setCheckable(true);
        tab->setAutoExclusive(true);
    }
    m_tabCadastro->setEnabled(Navigation::canOpen<AbreNovaConta>());
    connect(m_tabLogon, &QPushButton::clicked, this, [this] { showPanel(m_logon); });
    connect(m_tabCadastro, &QPushButton::clicked, this, [this] { Navigation::open(AbreNovaConta{}, this); });

    QLabel* bar = ui::label("LblBarraSeparadora", "/", "muted");
    return ui::panel(ui::row({ui::stretch, m_tabLogon, bar, m_tabCadastro, ui::stretch}, 12));
}

} // namespace quorvan::app
