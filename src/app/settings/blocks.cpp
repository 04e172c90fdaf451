/*
 * Builds the cards of the settings window and moves values between their fields and a
 * ConnectionSettings. SettingsBlock supplies the switch and the panel it enables; GatewayBlock
 * fills that panel and serves both firewall and proxy, reaching the right settings through a table
 * of member pointers. Data enters by load() and leaves by store(), which share that table, so a
 * new gateway field needs a member pointer, an input and a line in both.
 */
#include "app/settings/blocks.h"

#include "ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace quorvan::app {

using Settings = ConnectionSettings;

// Filled by position, so the order must be that of GatewayMembers. Most entries are of the same
// QString type, and the compiler would accept two of them swapped.
const GatewayMembers firewallMembers{&Settings::usaFirewall,  &Settings::autoDetectFirewall, &Settings::tipoFirewall,
                                     &Settings::hostFirewall, &Settings::portaFirewall,      &Settings::userFirewall,
                                     &Settings::senhaFirewall};
const GatewayMembers proxyMembers{&Settings::usaProxy,    &Settings::autoDetectProxy, &Settings::schemaProxy,
                                  &Settings::serverProxy, &Settings::portaProxy,      &Settings::userProxy,
                                  &Settings::senhaProxy};

SettingsBlock::SettingsBlock(const QString& toggleName, const QString& title)
    : m_toggle(ui::named<QCheckBox>(toggleName, title))
    , m_fields(new QWidget)
{
    // A QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    ui::setRole(this, "card");
    ui::setRole(m_toggle, "switch");
    m_toggle->setToolTip("O sistema irá tentar utilizar as informações desse bloco.");
    // toggled fires on a change only, so setOn(false) on a new block emits nothing; the panel has
    // to start disabled to match the unchecked switch.
    m_fields->setEnabled(false);
    connect(m_toggle, &QCheckBox::toggled, m_fields, &QWidget::setEnabled);
    setLayout(ui::column({ui::row({m_toggle, ui::stretch}), m_fields}, ui::spacing, ui::margin));
}

void SettingsBlock::setFields(QLayout* fields)
{
    // A widget accepts one layout, so this can be called once per block.
    m_fields->setLayout(fields);
}

bool SettingsBlock::isOn() const
{
    return m_toggle->isChecked();
}

void SettingsBlock::setOn(bool on)
{
    m_toggle->setChecked(on);
}

GatewayBlock::GatewayBlock(const Description& description)
    : SettingsBlock(description.toggleName, description.title)
    , m_members(description.members)
    , m_autoDetect(ui::named<QComboBox>("CmbAutoDetect" + description.title))
    , m_kind(ui::named<QComboBox>(description.kind.name))
    , m_host(ui::named<QLineEdit>(description.host.name))
    , m_port(ui::named<QLineEdit>("EdtPorta" + description.title))
    , m_user(ui::named<QLineEdit>(description.user.name))
    , m_password(ui::named<QLineEdit>("EdtSenha" + description.title))
{
    m_autoDetect->addItems({"Sim", "Não"});
    m_kind->addItems(description.kinds);
    m_password->setEchoMode(QLineEdit::Password);

    // The hint is taken by value because replace() changes it in place: for the proxy, "Informe a
    // porta do %1." becomes "Informe a porta do proxy."
    const auto field = [&](const QString& caption, QWidget* input, QString hint) {
        input->setToolTip(hint.replace("%1", description.title.toLower()));
        return ui::Item(ui::captioned(caption, input), 1);
    };
    setFields(ui::column({
        ui::row({field("Auto Detect", m_autoDetect, "Sem um endereço informado, utiliza o %1 do sistema."),
                 field(description.kind.caption, m_kind, description.kindHint)}),
        ui::row({field(description.host.caption, m_host, "Informe o nome ou o endereço IP do %1."),
                 field("Porta", m_port, "Informe a porta do %1.")}),
        ui::row({field(description.user.caption, m_user, "Informe o usuário, se o %1 pedir um."),
                 field("Senha", m_password, "Informe a senha do usuário do %1.")}),
    }));
}

void GatewayBlock::load(const ConnectionSettings& settings)
{
    setOn(settings.*m_members.on);
    // An unset optional is not equal to false, so it shows "Sim" like true does, and a later
    // store() writes true.
    m_autoDetect->setCurrentIndex(settings.*m_members.autoDetect == false ? 1 : 0);
    // findText gives -1 for a kind that is not in the list; the first entry is then selected
    // instead of none.
    m_kind->setCurrentIndex(std::max(m_kind->findText(settings.*m_members.kind), 0));
    m_host->setText(settings.*m_members.host);
    m_port->setText(settings.*m_members.port);
    m_user->setText(settings.*m_members.user);
    m_password->setText(settings.*m_members.password);
}

void GatewayBlock::store(ConnectionSettings& settings) const
{
    // The fields are stored even while the switch is off, so turning a gateway off keeps its
    // address and user for later.
    settings.*m_members.on = isOn();
    settings.*m_members.autoDetect = m_autoDetect->currentIndex() == 0;
    settings.*m_members.kind = m_kind->currentText();
    settings.*m_members.host = m_host->text();
    settings.*m_members.port = m_port->text();
    settings.*m_members.user = m_user->text();
    settings.*m_members.password = m_password->text();
}

} // namespace quorvan::app
