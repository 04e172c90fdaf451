#include "files/mail/composer.h"

#include "files/mail/accountwindow.h"
#include "files/mail/attachmentlist.h"
#include "files/mail/contactlist.h"
#include "shared/runner.h"
#include "ui/commandbar.h"
#include "ui/elidedlabel.h"
#include "ui/inputs/textdrop.h"
#include "ui/widgets.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace quorvan::files {

namespace {

constexpr char topic[] = "E-mail";

QString remetente(const ContaEmail& conta)
{
    if (conta.servidor.isEmpty())
        return "Nenhuma conta de e-mail configurada";
    return conta.nome.isEmpty() ? conta.email : QString("%1 <%2>").arg(conta.nome, conta.email);
}

} // namespace

void abreEmail(const NovoEmail& email, const QObject* opener)
{
    for (ui::Window* window : ui::Window::all()) {
        auto* aberto = qobject_cast<TFrmEmail*>(window);
        if (aberto && !aberto->isSending()) {
            // Its question is answered before the new one opens, and the opener may not outlast that.
            const QPointer<const QObject> guard = opener;
            aberto->bringToFront();
            if (aberto->close())
                abreEmail(email, guard);
            return;
        }
    }
    (new TFrmEmail(email))->showCentred(opener);
}

TFrmEmail::TFrmEmail(const NovoEmail& email)
    : Window("FrmEmail", ui::WindowButtons::All)
    , m_remetente(new ui::ElidedLabel("LblRemetente"))
    , m_para(ui::named<QLineEdit>("EdtPara"))
    , m_cc(ui::named<QLineEdit>("EdtCc"))
    , m_cco(ui::named<QLineEdit>("EdtCco"))
    , m_destino(m_para)
    , m_assunto(ui::named<QLineEdit>("EdtAssunto", email.assunto.simplified()))
    , m_mensagem(ui::named<QPlainTextEdit>("MmMensagem", email.mensagem))
    , m_anexos(new AttachmentList(email))
    , m_body(ui::panel(
          ui::column({{ui::row({{createFields(), 3}, {createLists(email.codPasta), 2}}, ui::margin, ui::margin), 1},
                      createCommands()},
                     0)))
{
    setTitle("E-mail", email.caption);
    setBody(ui::column({m_body}));
    ui::registraDropTexto(m_body);
    resize(940, 640);
    m_para->setFocus();
    loadRemetente();
}

QWidget* TFrmEmail::createFields()
{
    m_para->setPlaceholderText("Endereços separados por ponto e vírgula");
    m_mensagem->setTabChangesFocus(true);
    for (QLineEdit* campo : {m_para, m_cc, m_cco}) {
        campo->installEventFilter(this);
        connect(campo, &QLineEdit::textChanged, this, [campo] { ui::setInvalid(campo, false); });
    }
    QWidget* fields =
        ui::panel(ui::column({ui::row({ui::label({}, "De", "caption"), {m_remetente, 1}}),
                              ui::captioned("Para", m_para),
                              ui::row({{ui::captioned("Cópia", m_cc), 1}, {ui::captioned("Cópia oculta", m_cco), 1}}),
                              ui::captioned("Assunto", m_assunto),
                              {ui::captioned("Mensagem", m_mensagem), 1}},
                             10));
    fields->setObjectName("PnlCamposEmail");
    return fields;
}

QLayout* TFrmEmail::createLists(int codPasta)
{
    auto* contatos = new ContactList(codPasta);
    connect(contatos, &ContactList::chosen, this, &TFrmEmail::incluiDestinatario);
    QLayout* anexos = ui::column({ui::label({}, "Anexos (marque os que serão enviados)", "caption"),
                                  {ui::panel(ui::column({m_anexos}, 0, 2), "card"), 1}},
                                 3);
    return ui::column({{contatos, 2}, {anexos, 1}}, 10);
}

QWidget* TFrmEmail::createCommands()
{
    auto* bar = new ui::CommandBar("PnlModifica");
    bar->addCommand("BtnConta", "settings", "Conta", [this] {
        if (m_leitura.isRunning())
            return;
        m_leitura.start(
            contaEmail, [this](const ContaEmail& conta) { editaConta(conta); },
            [](const QString& error) { messages::error(topic, error); });
    });
    bar->addSeparator();
    bar->addCommand("BtnEnviar", "mail", "Enviar", [this] { envia(); });
    return bar;
}

bool TFrmEmail::mayClose()
{
    if (m_sending) {
        hide();
        return false;
    }
    const bool escrito = m_mensagem->document()->isModified() || m_assunto->isModified()
                      || !(m_para->text() + m_cc->text() + m_cco->text()).trimmed().isEmpty();
    return !escrito || messages::confirm(topic, "Descartar o e-mail que não foi enviado?");
}

bool TFrmEmail::eventFilter(QObject* watched, QEvent* event)
{
    // Not the focus: tabbing on to the contacts passes through all three.
    const bool typed = event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() != Qt::Key_Tab;
    if (typed || event->type() == QEvent::MouseButtonPress)
        m_destino = static_cast<QLineEdit*>(watched);
    return false;
}

void TFrmEmail::loadRemetente()
{
    m_conta.start(
        contaEmail, [this](const ContaEmail& conta) { m_remetente->setText(remetente(conta)); },
        [this](const QString&) { m_remetente->setText("Não foi possível ler a conta de e-mail"); });
}

void TFrmEmail::editaConta(const ContaEmail& conta)
{
    ui::fresh<TFrmContaEmail>(conta, Reply<>(this, [this] { loadRemetente(); }))->showCentred(this);
}

void TFrmEmail::incluiDestinatario(const QString& email)
{
    const QStringList incluidos = separaEnderecos(m_destino->text());
    if (!incluidos.contains(email, Qt::CaseInsensitive))
        m_destino->setText((incluidos + QStringList{email}).join("; "));
}

bool TFrmEmail::confereDestinatarios()
{
    const auto recusa = [](QLineEdit* campo, const QString& aviso) {
        ui::setInvalid(campo, true);
        campo->setFocus();
        messages::warn(topic, aviso);
        return false;
    };
    bool algum = false;
    for (QLineEdit* campo : {m_para, m_cc, m_cco}) {
        for (const QString& endereco : separaEnderecos(campo->text())) {
            if (!isEndereco(endereco))
                return recusa(campo, "Endereço de e-mail inválido: " + endereco);
            algum = true;
        }
    }
    return algum || recusa(m_para, "Informe ao menos um destinatário.");
}

void TFrmEmail::envia()
{
    if (m_sending || !confereDestinatarios())
        return;
    // The account is read on a worker, the window already busy, so that a second click sends nothing twice.
    setSending(true);
    m_leitura.start(
        contaEmail, [this](const ContaEmail& conta) { enviaPela(conta); },
        [this](const QString& error) {
            setSending(false);
            messages::error(topic, error);
        });
}

void TFrmEmail::enviaPela(const ContaEmail& conta)
{
    if (conta.servidor.isEmpty() || conta.faltaSenha()) {
        setSending(false);
        messages::warn(topic, conta.servidor.isEmpty()
                                  ? "Configure a sua conta de e-mail antes de enviar."
                                  : "Confira a sua conta de e-mail e digite a senha neste computador.");
        return editaConta(conta);
    }

    const Envelope envelope{separaEnderecos(m_para->text()), separaEnderecos(m_cc->text()),
                            separaEnderecos(m_cco->text()), m_assunto->text()};
    enviarEmail(conta, {envelope, m_mensagem->toPlainText(), m_anexos->ticked()}, {this, [this](const Result& result) {
                                                                                       if (result)
                                                                                           return finish();
                                                                                       setSending(false);
                                                                                       bringToFront();
                                                                                   }});
}

void TFrmEmail::setSending(bool sending)
{
    m_sending = sending;
    m_body->setEnabled(!sending);
    setTitle(sending ? "E-mail (enviando...)" : "E-mail", windowTitle());
}

} // namespace quorvan::files
