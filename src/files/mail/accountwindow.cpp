#include "files/mail/accountwindow.h"

#include "files/mail/headers.h"
#include "files/mail/queries.h"
#include "shared/runner.h"
#include "ui/commandbar.h"
#include "ui/passwordedit.h"
#include "ui/widgets.h"

#include <QComboBox>

namespace quorvan::files {

namespace {

constexpr char topic[] = "E-mail";
constexpr int highestPort = 65535;

enum Seguranca { StartTls, TlsDireto };

} // namespace

TFrmContaEmail::TFrmContaEmail(const ContaEmail& conta, Reply<> gravada)
    : Window("FrmContaEmail")
    , m_gravada(std::move(gravada))
    , m_nome(ui::named<QLineEdit>("EdtNome", conta.nome))
    , m_email(ui::named<QLineEdit>("EdtEmail", conta.email))
    , m_servidor(ui::named<QLineEdit>("EdtServidor", conta.servidor))
    , m_seguranca(ui::named<QComboBox>("CmbSeguranca"))
    , m_porta(ui::named<QLineEdit>("EdtPorta", QString::number(conta.porta)))
    , m_usuario(ui::named<QLineEdit>("EdtUsuario", conta.usuario))
    , m_senha(new ui::PasswordEdit("EdtSenha"))
{
    setTitle("Conta de e-mail");
    m_seguranca->addItems({"STARTTLS", "SSL/TLS"});
    m_seguranca->setCurrentIndex(conta.tlsDireto ? TlsDireto : StartTls);
    m_senha->setText(conta.senha);
    m_usuario->setPlaceholderText("Vazio se o servidor não pede");
    connect(m_seguranca, &QComboBox::currentIndexChanged, this, &TFrmContaEmail::followSeguranca);

    auto* bar = new ui::CommandBar("PnlModifica");
    bar->addCommand("BtnSalvar", "save", "Salvar", [this] { salva(); });
    setBody(ui::column({{createFields(), 1}, bar}, 0));
    resize(540, sizeHint().height());
    (conta.servidor.isEmpty() ? m_servidor : m_senha)->setFocus();
}

QLayout* TFrmContaEmail::createFields()
{
    m_porta->setFixedWidth(70);
    return ui::column(
        {ui::row({{ui::captioned("Nome do remetente", m_nome), 1}, {ui::captioned("E-mail", m_email), 1}}),
         ui::row({{ui::captioned("Servidor SMTP", m_servidor), 1},
                  ui::captioned("Segurança", m_seguranca),
                  ui::captioned("Porta", m_porta)}),
         ui::row({{ui::captioned("Usuário", m_usuario), 1}, {ui::captioned("Senha", m_senha), 1}}),
         ui::label({}, "A senha só pode ser lida neste computador. Em outro, digite-a uma vez.", "muted"), ui::stretch},
        12, ui::margin);
}

void TFrmContaEmail::followSeguranca()
{
    const ContaEmail conta = digitada();
    if (conta.porta == ContaEmail::portaStartTls || conta.porta == ContaEmail::portaTlsDireto)
        m_porta->setText(QString::number(conta.tlsDireto ? ContaEmail::portaTlsDireto : ContaEmail::portaStartTls));
}

ContaEmail TFrmContaEmail::digitada() const
{
    return {.nome = m_nome->text().simplified(),
            .email = m_email->text().trimmed(),
            .servidor = m_servidor->text().trimmed(),
            .porta = m_porta->text().toInt(),
            .tlsDireto = m_seguranca->currentIndex() == TlsDireto,
            .usuario = m_usuario->text().trimmed(),
            .senha = m_senha->text()};
}

bool TFrmContaEmail::confere(const ContaEmail& conta)
{
    const auto exige = [](bool certo, QLineEdit* campo, const QString& aviso) {
        ui::setInvalid(campo, !certo);
        if (!certo) {
            campo->setFocus();
            messages::warn(topic, aviso);
        }
        return certo;
    };
    return exige(isEndereco(conta.email), m_email, "Informe um endereço de e-mail válido.")
        && exige(isServidor(conta.servidor), m_servidor, "Informe o nome do servidor SMTP, sem a porta.")
        && exige(conta.porta > 0 && conta.porta <= highestPort, m_porta, "Informe uma porta de 1 a 65535.")
        && exige(!conta.faltaSenha(), m_senha, "Informe a senha da conta.");
}

void TFrmContaEmail::salva()
{
    if (m_gravacao.isRunning())
        return;
    const ContaEmail conta = digitada();
    if (!confere(conta))
        return;
    const QString selada = conta.usuario.isEmpty() ? QString() : selaSenha(codUsuario(), conta);
    if (selada.isEmpty() && !conta.usuario.isEmpty())
        return messages::warn(topic, "Não foi possível proteger a senha neste computador. A conta não foi salva.");
    // Written on a worker; the window takes no input meanwhile.
    setGravando(true);
    TExecRaisErrorQuery(topic).transaction(
        m_gravacao, [conta, selada](db::Connection& db) { gravaContaEmail(db, conta, selada); },
        [this](const TExecRaisErrorQuery::Answer& answer) {
            setGravando(false);
            if (!answer.outcome)
                return;
            m_gravada();
            finish();
        });
}

void TFrmContaEmail::setGravando(bool gravando)
{
    for (QWidget* campo :
         std::initializer_list<QWidget*>{m_nome, m_email, m_servidor, m_seguranca, m_porta, m_usuario, m_senha})
        campo->setEnabled(!gravando);
    if (gravando)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

bool TFrmContaEmail::mayClose()
{
    return !m_gravacao.isRunning();
}

} // namespace quorvan::files
