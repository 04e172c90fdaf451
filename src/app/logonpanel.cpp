/*
 * Builds the logon form and connects it to a Logon object. Enter or the button leads to entra(),
 * which passes the fields to Logon; its signals come back as status text, as a failure that points
 * to a field, or as complete(), which may save the login before announcing loggedOn(). Separately,
 * each change of the login text loads a picture preview in a task of its own.
 */
#include "app/logonpanel.h"

#include "app/brand.h"
#include "app/rememberedlogin.h"
#include "app/statusline.h"
#include "app/userpicture.h"
#include "shared/navigation.h"
#include "shared/requests/account.h"
#include "ui/passwordedit.h"
#include "ui/widgets.h"

#include <QCheckBox>

namespace quorvan::app {

namespace {

constexpr int fieldHeight = 36;

// Whether the link is enabled is decided once, here, so the route for Request must be registered
// before the panel is built. The window is looked up at the click, because the button has no
// parent yet when it is created.
template <typename Request>
QPushButton* link(const QString& objectName, const QString& text)
{
    QPushButton* button = ui::button(objectName, text, "link");
    button->setEnabled(Navigation::canOpen<Request>());
    QObject::connect(button, &QPushButton::clicked, button,
                     [button] { Navigation::open(Request{}, button->window()); });
    return button;
}

} // namespace

LogonPanel::LogonPanel()
    : m_picture(new RoundPicture("ImgUser", 92))
    , m_login(ui::named<QLineEdit>("edtLogin"))
    , m_senha(new ui::PasswordEdit("BtnEdtSenha", "Senha"))
    , m_lembrar(ui::named<QCheckBox>("chkLogLogin", "Lembrar logon"))
    , m_status(new StatusLine("LblStatusProgressLogin"))
{
    setObjectName("PnlLogon");
    m_picture->setPicture(imagemPadrao());
    m_login->setPlaceholderText("Login e Dominio do Escritorio");
    m_lembrar->setChecked(true);
    // Needs the login's placeholder set above, since createLayout() copies it into the accessible
    // name.
    createLayout();
    setFocusProxy(m_login);

    // textChanged also fires for setText(), so a login filled in by setCredenciais() gets its
    // picture too. The password uses textEdited below, which reacts to the user's typing alone and
    // leaves the status in place when the program fills the field.
    connect(m_login, &QLineEdit::textChanged, this, &LogonPanel::previewPicture);
    connect(m_login, &QLineEdit::returnPressed, this,
            [this] { m_senha->text().isEmpty() ? m_senha->setFocus() : entra(); });
    connect(m_senha, &QLineEdit::returnPressed, this, &LogonPanel::entra);
    connect(m_senha, &ui::PasswordEdit::buttonClicked, this, [this] { m_status->showText({}); });
    connect(m_senha, &QLineEdit::textEdited, this, [this] { m_status->showText({}); });

    connect(&m_logon, &Logon::progressed, this, [this](const QString& text) { m_status->showText(text); });
    connect(&m_logon, &Logon::failed, this, &LogonPanel::showFailure);
    connect(&m_logon, &Logon::succeeded, this, &LogonPanel::complete);
}

Credenciais LogonPanel::credenciais() const
{
    return {m_login->text(), m_senha->text()};
}

void LogonPanel::setCredenciais(const Credenciais& credenciais)
{
    m_login->setText(credenciais.login);
    // Concealed before the new text arrives, so that a filled-in password does not appear in a
    // field left revealed.
    m_senha->setRevealed(false);
    m_senha->setText(credenciais.senha);
}

void LogonPanel::createLayout()
{
    for (QLineEdit* field : std::array<QLineEdit*, 2>{m_login, m_senha}) {
        field->setFixedHeight(fieldHeight);
        field->setAccessibleName(field->placeholderText());
        ui::dropLeadingBlanks(field);
    }
    QPushButton* logon = ui::button("BtnLogon", "Entrar", "primary");
    logon->setFixedHeight(fieldHeight);
    connect(logon, &QPushButton::clicked, this, &LogonPanel::entra);

    QLayout* picture = ui::row({ui::stretch, m_picture, ui::stretch});
    picture->setContentsMargins(0, 0, 0, ui::spacing);
    // The widgets were created without a parent; setLayout() makes the panel their parent and so
    // their owner.
    setLayout(ui::column({picture,
                          m_login,
                          m_senha,
                          m_lembrar,
                          logon,
                          ui::row({link<AbreAlteraSenha>("LblAlterarSenha", "Alterar senha"), ui::stretch,
                                   link<RecuperaSenha>("LblRecuperarSenha", "Recuperar senha")}),
                          {m_status, 1}},
                         10));
}

void LogonPanel::setPictureShown(bool shown)
{
    m_picture->setVisible(shown);
}

// Enter and the button may both call this during an attempt; rotinaLogin() ignores the extra
// calls.
void LogonPanel::entra()
{
    m_logon.rotinaLogin(credenciais());
}

void LogonPanel::previewPicture()
{
    // The login is copied here, so the task never touches the widget from its own thread.
    m_preview.startTask([login = m_login->text()](std::stop_token) { return imagemLocal(login); },
                        [this](const QImage& picture) { m_picture->setPicture(picture); });
}

void LogonPanel::showFailure(const FalhaLogon& falha)
{
    m_status->showError(falha.texto, falha.detalhes);
    if (falha.campo != FalhaLogon::Campo::Nenhum) {
        QLineEdit* field = falha.campo == FalhaLogon::Campo::Login ? m_login : m_senha;
        field->setFocus();
        // With the rejected text selected, the next typing replaces it.
        field->selectAll();
    }
}

// Takes the credentials from the signal, not from the fields, which the user may have edited
// during the attempt. The user's code is known only now, so saving waits for success.
void LogonPanel::complete(const Acesso& acesso, const Credenciais& credenciais)
{
    if (m_lembrar->isChecked())
        SalvaConfig(credenciais, acesso.conta.usuario.codigo);
    m_status->showText("Criando Menu Principal.");
    emit loggedOn(acesso);
}

} // namespace quorvan::app
