/*
 * Changes a user's password in two stages that both run in the background. pedeAlteracao() checks
 * the fields, keeps copies of the passwords and starts a logon with the current one; when that
 * succeeds, alteraSenha() writes the new one to the office's database. Failures of either stage
 * end in showFailure(), which leaves the panel open, while complete() returns the user to the
 * logon panel.
 */
#include "app/account/alterasenhapanel.h"

#include "app/account/fields.h"
#include "app/account/queries.h"
#include "app/loginwindow.h"
#include "app/logonpanel.h"
#include "app/statusline.h"
#include "shared/connectionsettings.h"
#include "ui/passwordedit.h"
#include "ui/widgets.h"

namespace quorvan::app {

namespace {

constexpr int fieldHeight = 36;

} // namespace

AlteraSenhaPanel::AlteraSenhaPanel(TFrmLogin* window)
    : QWidget(window)
    , m_window(window)
    , m_login(ui::named<QLineEdit>("edtLoginTrocaSenha"))
    , m_atual(passwordField("BtnEdtSenhaAtual", "Senha atual"))
    , m_nova(passwordField("BtnEdtNovaSenha", "Nova senha"))
    , m_confirmacao(passwordField("BtnEdtconfirmaNovaSenha", "Confirmar nova senha"))
    , m_status(new StatusLine("LblStatusProgressAlterasenha"))
    , m_logon({.buscando = "Buscando Servidor do Escritorio", .verificando = "Verificando Dados do Usuario"})
{
    setObjectName("PnlAlteraSenha");
    m_login->setPlaceholderText("Login e dominio do Escritorio");
    m_login->setAccessibleName(m_login->placeholderText());
    createLayout();
    setFocusProxy(m_login);

    connect(m_login, &QLineEdit::textEdited, m_status, &QLabel::clear);
    // textChanged also fires when the program sets the text, unlike the textEdited used for the
    // login, so filling these fields in code clears the status too. A message must therefore be
    // shown after the fields are set.
    for (ui::PasswordEdit* senha : {m_atual, m_nova, m_confirmacao}) {
        connect(senha, &QLineEdit::textChanged, m_status, &QLabel::clear);
        connect(senha, &ui::PasswordEdit::buttonClicked, m_status, &QLabel::clear);
    }
    // Enter in the login or the confirmation submits, while in the two fields between them it
    // moves on to the next.
    connect(m_login, &QLineEdit::returnPressed, this, &AlteraSenhaPanel::pedeAlteracao);
    connect(m_atual, &QLineEdit::returnPressed, m_nova, qOverload<>(&QWidget::setFocus));
    connect(m_nova, &QLineEdit::returnPressed, m_confirmacao, qOverload<>(&QWidget::setFocus));
    connect(m_confirmacao, &QLineEdit::returnPressed, this, &AlteraSenhaPanel::pedeAlteracao);

    // The logon reports through these signals, and the write starts only from succeeded, so a
    // wrong current password never reaches gravaSenha().
    connect(&m_logon, &Logon::progressed, m_status, &StatusLine::showText);
    connect(&m_logon, &Logon::failed, this, &AlteraSenhaPanel::showFailure);
    connect(&m_logon, &Logon::succeeded, this, &AlteraSenhaPanel::alteraSenha);
}

void AlteraSenhaPanel::createLayout()
{
    QPushButton* alterar = ui::button("btnAlteraSenha", "Alterar senha", "primary");
    QPushButton* cancelar = ui::button("BtnCancelaTrocaSenha", "Cancelar");
    connect(alterar, &QPushButton::clicked, this, &AlteraSenhaPanel::pedeAlteracao);
    connect(cancelar, &QPushButton::clicked, this, [this] { m_window->showPanel(m_window->logonPanel()); });
    // The element type is spelled out because line edits and buttons have only QWidget in common.
    for (QWidget* control : std::array<QWidget*, 6>{m_login, m_atual, m_nova, m_confirmacao, alterar, cancelar})
        control->setFixedHeight(fieldHeight);

    QLayout* content = ui::column({ui::label({}, "Alteração de senha", "heading"),
                                   m_login,
                                   m_atual,
                                   m_nova,
                                   m_confirmacao,
                                   ui::row({alterar, cancelar}),
                                   {m_status, 1}},
                                  10);
    content->setContentsMargins(0, ui::margin, 0, 0);
    setLayout(content);
}

// The new password and its confirmation start empty and hidden, while the login and current
// password are carried over from the logon panel.
void AlteraSenhaPanel::abre()
{
    for (ui::PasswordEdit* senha : {m_atual, m_nova, m_confirmacao}) {
        senha->setText({}); // Unlike clear(), this cannot be undone.
        senha->setRevealed(false);
    }
    const Credenciais digitadas = m_window->logonPanel()->credenciais();
    m_login->setText(digitadas.login);
    m_atual->setText(digitadas.senha);
    m_status->clear();
    m_window->showPanel(this);
}

void AlteraSenhaPanel::pedeAlteracao()
{
    // Both stages are tested, since the logon is over by the time the write runs. isComplete()
    // comes last so that its message does not replace the progress text of a running change.
    if (m_logon.isRunning() || m_gravacao.isRunning() || !isComplete())
        return;
    m_senhaAtual = m_atual->text();
    // isComplete() has just found this equal to the confirmation.
    m_senhaConfirmada = m_nova->text();
    m_logon.rotinaLogin({m_login->text(), m_senhaAtual});
}

bool AlteraSenhaPanel::isComplete()
{
    struct Check {
        bool fails;
        const char* message;
        QLineEdit* field;
    };
    // All conditions are computed at once, but only the first that fails is reported, so the order
    // matters. A login without "@" is named before any empty password, and two empty new passwords
    // are caught before the comparison that would find them equal.
    const Check checks[] = {
        {m_login->text().trimmed().isEmpty(), "Informe o Login e o Dominio", m_login},
        {!m_login->text().contains(u'@'), "Dominio Invalido, Verifique!", m_login},
        {m_atual->text().isEmpty(), "Informe a Senha Atual", m_atual},
        {m_nova->text().isEmpty(), "Informe Nova Senha", m_nova},
        {m_confirmacao->text().isEmpty(), "Confirme Nova Senha", m_confirmacao},
        {m_confirmacao->text() != m_nova->text(), "Confirmação de Senha Invalida", m_confirmacao},
    };
    const Check* failed = std::ranges::find_if(checks, &Check::fails);
    if (failed == std::end(checks))
        return true;
    m_status->showError(failed->message);
    failed->field->setFocus();
    return false;
}

void AlteraSenhaPanel::alteraSenha(const Acesso& acesso)
{
    m_status->showText("Alterando Senha");
    // The worker gets copies of all it needs, because the fields may be edited meanwhile and
    // acesso is only a reference. The connection is opened, used and closed inside the task. No
    // value returned means success; a db::Error comes back as a value for the callback to show.
    m_gravacao.startTask(
        [parameters = connectionSettings().appliedTo(acesso.escritorio.servidor.database),
         codUser = acesso.conta.usuario.codigo, atual = m_senhaAtual,
         nova = m_senhaConfirmada](std::stop_token) -> std::optional<FalhaLogon> {
            try {
                db::Connection office(parameters);
                gravaSenha(office, codUser, atual, nova);
                return std::nullopt;
            } catch (const db::Error& error) {
                return falhaDoServidor(error);
            }
        },
        [this, login = acesso.conta.usuario.login](const std::optional<FalhaLogon>& falha) {
            falha ? showFailure(*falha) : complete(login);
        });
}

void AlteraSenhaPanel::showFailure(const FalhaLogon& falha)
{
    m_status->showError(falha.texto, falha.detalhes);
    // A failure that names a field other than the login puts the focus on the current password.
    if (falha.campo != FalhaLogon::Campo::Nenhum)
        (falha.campo == FalhaLogon::Campo::Login ? m_login : m_atual)->setFocus();
}

void AlteraSenhaPanel::complete(const QString& login)
{
    LogonPanel* logon = m_window->logonPanel();
    // The logon panel gets the new password only if it holds the same account, ignoring case;
    // another login typed there is left alone. The user's own spelling is kept. m_senhaConfirmada
    // is still the password that was saved, as pedeAlteracao() takes no new one while the write
    // runs.
    if (const QString digitado = logon->credenciais().login; digitado.compare(login, Qt::CaseInsensitive) == 0)
        logon->setCredenciais({digitado, m_senhaConfirmada});
    logon->status()->showText(login + " teve a senha alterada com sucesso!");
    m_status->showText("Senha Alterada Com Sucesso!");
    m_window->showPanel(logon);
}

} // namespace quorvan::app
