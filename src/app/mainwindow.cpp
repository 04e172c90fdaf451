#include "app/mainwindow.h"

#include "app/brand.h"
#include "app/tiles.h"
#include "app/userpicture.h"
#include "app/version.h"
#include "files/transfers.h"
#include "platform/processes.h"
#include "shared/messages.h"
#include "shared/navigation.h"
#include "shared/requests/account.h"
#include "ui/doubleclick.h"
#include "ui/widgets.h"

#include <QMenu>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QSystemTrayIcon>

namespace quorvan::app {

namespace {

QLabel* wrapped(const QString& objectName, const QString& text, const char* role)
{
    QLabel* label = ui::label(objectName, text, role);
    label->setWordWrap(true);
    if (text.isEmpty())
        label->hide();
    return label;
}

bool isModule(const ui::Window* window)
{
    return qobject_cast<const ui::ModuleWindow*>(window) != nullptr;
}

/// What the databases had to say at the logon, which the login window showed for an instant only.
QLabel* createRecados(const Acesso& acesso)
{
    QStringList textos{acesso.escritorio.recado.texto, acesso.conta.recado.texto};
    textos.removeAll(QString());
    QLabel* label = wrapped("LblRecado", textos.join(u'\n'), "notice");
    label->setContentsMargins(28, 6, 22, 6);
    return label;
}

/// Each open editor or dialog is closed as by its own close button, so that one holding a record asks its question;
/// one that the user keeps, or that is saving, is brought to the front and the program goes on.
bool editorsLetGo()
{
    const QList<ui::Window*> open = ui::Window::all();
    for (const QPointer<ui::Window> window : open) {
        if (!window || window->kind() != ui::WindowKind::Dialog || !window->isVisible())
            continue;
        if (!window->close()) {
            window->bringToFront();
            return false;
        }
    }
    return true;
}

bool mayEnd()
{
    if (!files::transfers().isBusy())
        return editorsLetGo();
    const messages::Answer answer =
        messages::show({.icon = messages::Icon::Warning,
                        .caption = messages::caption("Aviso"),
                        .text = "Há transferências em andamento, que serão canceladas. Deseja encerrar mesmo assim?",
                        .buttons = {"Sim", "Não"},
                        .defaultButton = 1});
    return answer.button == 0 && editorsLetGo();
}

} // namespace

TFrmPrincipal::TFrmPrincipal(const Acesso& acesso)
    : Window("FrmPrincipal", ui::WindowButtons::Close, ui::WindowKind::Main)
    , m_picture(new RoundPicture("ImgUser", 100))
{
    setWindowTitle("Quorvan");
    titleBar()->hide();
    QLabel* recados = createRecados(acesso);
    QLayout* areas = ui::row({createUserArea(acesso.conta), {createMenuArea(acesso.escritorio.modoApp), 1}}, 0);
    setBody(ui::column({{areas, 1}, recados}, 0));
    constexpr QSize usual(1020, 580);
    setFixedSize(usual + QSize(0, recados->text().isEmpty() ? 0 : recados->heightForWidth(usual.width())));
    createTray();

    m_picture->setPicture(imagemLocal(acesso.conta.usuario.login));
    m_pictureUpdate.startTask(
        [foto = acesso.conta.foto](std::stop_token stop) { return atualizaImagemUser(foto, stop); },
        [this](const QImage& picture) { m_picture->setPicture(picture); });
}

bool TFrmPrincipal::mayClose()
{
    if (std::ranges::any_of(Window::all(), isModule)) {
        stepAside();
        return false;
    }
    if (!mayEnd())
        return false;
    emit endRequested();
    return true;
}

QWidget* TFrmPrincipal::createUserArea(const Conta& conta)
{
    if (Navigation::canOpen<AbreImagemUsuario>())
        ui::onDoubleClick(m_picture, [this] { Navigation::open(AbreImagemUsuario{}, this); });

    QVBoxLayout* content = ui::column({m_picture,
                                       ui::column({wrapped("LblNomeUsuario", conta.usuario.nome, "brandHeading"),
                                                   wrapped("LblTpUsuario", conta.usuario.tipo, "brandMuted")},
                                                  2),
                                       wrapped("LblEscritorio", conta.nomeEscritorio, "brandText"), ui::stretch},
                                      14);
    content->setContentsMargins(0, 40, 0, 0);
    return new BrandPanel(246, content);
}

QWidget* TFrmPrincipal::createMenuArea(const QString& titulo)
{
    auto* tiles = new TileMenu;
    connect(tiles, &TileMenu::chosen, this, &TFrmPrincipal::openModule);

    const QString versao = QString("%1 - %2 bit").arg(VersaoExe()).arg(QSysInfo::WordSize);
    QHBoxLayout* footer = ui::row({{ui::label("LblTituloPrincipal", titulo, "heading"), 1},
                                   ui::label("LblVersao", versao, "caption"),
                                   settingsButton("Image4")});
    footer->setContentsMargins(28, 8, 22, 8);

    // On a small screen the tiles scroll between the window's buttons and the footer, which stay in view.
    QScrollArea* menu =
        ui::scrolling("ScrollMenu", ui::column({ui::row({ui::stretch, tiles, ui::stretch}, 0), ui::stretch}, 0));
    QWidget* area = ui::panel(ui::column({ui::row({ui::stretch, ui::windowButtons(ui::WindowButtons::MinimizeClose)}),
                                          {menu, 1},
                                          ui::panel(footer, "footer")},
                                         0));
    ui::dragWindowBy(area);
    return area;
}

void TFrmPrincipal::createTray()
{
    auto* menu = ui::named<QMenu>("PopTrayApp", this);
    menu->addAction("Abrir ", this, &Window::bringToFront)->setObjectName("AbrirMenu1");
    menu->addSeparator();
    const auto endEverything = [this] {
        if (!mayEnd())
            return;
        platform::ProcessoExiste(platform::Program::Scanner);
        emit endRequested();
    };
    menu->addAction("Encerrar Aplicação", this, endEverything)->setObjectName("EncerrarAplicao1");

    auto* tray = ui::named<QSystemTrayIcon>("TrayApp", windowIcon(), this);
    tray->setToolTip("Quorvan");
    tray->setContextMenu(menu);
    // Most Linux trays never report a double click, so a single one opens too.
    connect(tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger)
            bringToFront();
    });
    tray->show();
}

void TFrmPrincipal::openModule(Modulo modulo)
{
    if (m_opening)
        return;
    const Regra regra = modulo == Modulo::Kolm ? Regra::AbrirKolm : Regra::AbrirModulo;
    m_direitos.pede({regraUsuario(regra, static_cast<int>(modulo))}, [this, modulo] {
        if (m_opening)
            return;
        const QScopedValueRollback opening(m_opening, true);
        messages::guarded("Erro", [&] {
            if (Navigation::openModule(modulo, this))
                stepAside();
        });
    });
}

void TFrmPrincipal::stepAside()
{
    // For a module that shows in a turn of its own, the window steps aside as that show comes: until then it stays in
    // view, for what is asked meanwhile to stand over, and the module is not yet one that brings it back.
    for (Window* window : Window::all()) {
        if (isModule(window) && window->isShowPending()) {
            connect(window, &Window::shownInItsTurn, this, &TFrmPrincipal::stepAside,
                    Qt::ConnectionType(Qt::SingleShotConnection | Qt::UniqueConnection));
            return;
        }
    }
    // Hidden, the window comes back only through the tray or when a module closes. With neither, the taskbar must do.
    const auto isShownModule = [](const Window* window) { return isModule(window) && window->isVisible(); };
    if (QSystemTrayIcon::isSystemTrayAvailable() || std::ranges::any_of(Window::all(), isShownModule))
        hide();
    else
        showMinimized();
}

} // namespace quorvan::app
