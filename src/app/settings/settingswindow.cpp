/*
 * Lets the user edit, save, import and try out the connection settings. carregaINI() copies the
 * stored settings into the blocks, and shown() collects them back into a new ConnectionSettings,
 * which both saving and testing use. An import goes through the stored settings too: the chosen
 * file is imported first, then the fields are read again. The blocks hold the only copy of unsaved
 * entries, so whatever reloads them discards those entries.
 */
#include "app/settings/settingswindow.h"

#include "app/settings/blocks.h"
#include "app/settings/testlog.h"
#include "shared/messages.h"
#include "shared/opening.h"
#include "ui/commandbar.h"
#include "ui/widgets.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QScrollArea>

namespace quorvan::app {

namespace {

constexpr char topic[] = "Ini";
constexpr char notWritten[] = "Não foi possível gravar o arquivo de configurações.";

} // namespace

// The designated initialisers must keep the order in which Description declares its members. Both
// gateways get the same kind of block and differ just in names, captions, choices and member
// table.
TFrmConfiguracao::TFrmConfiguracao()
    : Window("FrmConfiguracao")
    , m_firewall(new GatewayBlock({.title = "Firewall",
                                   .toggleName = "tgFirewall",
                                   .members = firewallMembers,
                                   .kind = {"CmbTipoFirewall", "Tipo"},
                                   .kindHint = "Informe o tipo do firewall: túnel HTTP, SOCKS 4 ou SOCKS 5.",
                                   .kinds = ConnectionSettings::firewallTypes(),
                                   .host = {"EdtHostFirewall", "Host"},
                                   .user = {"EdtUserFirewall", "Usurario"}}))
    , m_proxy(new GatewayBlock({.title = "Proxy",
                                .toggleName = "TgProxy",
                                .members = proxyMembers,
                                .kind = {"CmbSchemaProxy", "Schema"},
                                .kindHint = "Informe como o proxy autentica o usuário.",
                                .kinds = ConnectionSettings::proxySchemes(),
                                .host = {"EdtServerProxy", "Server"},
                                .user = {"edtUserProxy", "User "}}))
    , m_sql(new SettingsBlock("tgSql", "SQL Server"))
    , m_portaSql(ui::named<QLineEdit>("edtPortaSql"))
{
    setTitle("Configurações de acesso ao servidores", messages::caption("Configurações"));
    resize(780, 560);
    m_portaSql->setToolTip("Informe qual porta o sql devera utilizar.");
    m_sql->setFields(ui::row({ui::captioned("Porta", m_portaSql), ui::stretch}));
    setBody(ui::column({{createBlocks(), 1}, createCommands()}, 0));
    // Comes after the blocks have been made, since it writes straight into their fields.
    carregaINI();
}

QWidget* TFrmConfiguracao::createBlocks()
{
    auto* scroll = ui::named<QScrollArea>("ScrollInfAndamento");
    // Makes the panel follow the width of the scroll area instead of keeping its own preferred
    // size.
    scroll->setWidgetResizable(true);
    // Keeps the Tab key moving between the inputs, without a stop on the scroll area.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(ui::panel(ui::column({ui::label({}, "Parametros para o acesso", "heading"),
                                            ui::label({}, "Configurações Azure-blob", "group"),
                                            ui::row({{m_firewall, 1}, {m_proxy, 1}}, ui::margin),
                                            ui::label({}, "Configurações SQL Server", "group"), m_sql, ui::stretch},
                                           ui::margin, ui::margin),
                                "panel"));
    return scroll;
}

QWidget* TFrmConfiguracao::createCommands()
{
    auto* bar = new ui::CommandBar("PnlBotoes");
    bar->addCommand("BtnCarregar", "upload", "Carregar Configurações", [this] { escolherArquivo(); });
    bar->addCommand("BtnAbrirLocal", "folder", "Abrir local do arquivo", [this] { abrirLocal(); });
    bar->addSeparator();
    // shown() runs at the click, not when the bar is built, so a test gets the entries as they are
    // at that moment.
    bar->addCommand("BtnTesteSql", "grid", "Testar Sql Server", [this] { logTeste()->testeSqlServer(shown()); });
    bar->addCommand("BtnTesteAzure", "cloud", "Testar Azure blob", [this] { logTeste()->testeAzure(shown()); });
    bar->addCommand("BtnTesteTodos", "checklist", "Testar todos", [this] { logTeste()->testeTodos(shown()); });
    bar->addSeparator();
    bar->addCommand("BtnSalvar", "save", "Salvar", [this] { salvar(); });
    return bar;
}

// Without readable settings the fields stay as they are: at their initial values in a new window.
void TFrmConfiguracao::carregaINI()
{
    const std::optional<ConnectionSettings> settings = readConnectionSettings();
    if (!settings)
        return;
    m_firewall->load(*settings);
    m_proxy->load(*settings);
    m_sql->setOn(settings->usaSql);
    m_portaSql->setText(settings->portaSql);
}

// The SQL values are set here, then both gateways write their own members into the same object.
// Those members do not overlap, so the order of the two calls is free. The port is trimmed but not
// checked to be a number: " 1433 " becomes "1433".
ConnectionSettings TFrmConfiguracao::shown() const
{
    ConnectionSettings settings{.usaSql = m_sql->isOn(), .portaSql = m_portaSql->text().trimmed()};
    m_firewall->store(settings);
    m_proxy->store(settings);
    return settings;
}

void TFrmConfiguracao::salvar()
{
    // The window finishes only after a successful write; on failure it stays open with the entries
    // intact, so that the user can try again.
    if (saveConnectionSettings(shown()))
        finish();
    else
        messages::error(topic, notWritten);
}

void TFrmConfiguracao::abrirLocal()
{
    // The folder is opened, not the file: for "conf/a.ini" that is the absolute path of "conf".
    // The file must exist, or the user is told that it has not been created.
    if (const QFileInfo file(connectionSettingsFile()); file.exists())
        abreComPrograma(file.absolutePath(), topic);
    else
        messages::warn(topic, "Arquivo de inicialização não foi criado!");
}

void TFrmConfiguracao::escolherArquivo()
{
    auto* dialog = new QFileDialog(this, messages::caption("Carregar Configurações"), {}, "Arquivo ini (*.ini)");
    // open() returns at once, so the dialog must outlive this method; it deletes itself when
    // closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    // Queued, so that the dialog has gone before a message about the file comes.
    connect(dialog, &QFileDialog::fileSelected, this, &TFrmConfiguracao::importar, Qt::QueuedConnection);
    // Does not wait for an answer. A chosen file arrives through fileSelected; a cancelled dialog
    // emits no such signal and changes nothing.
    dialog->open();
}

void TFrmConfiguracao::importar(const QString& path)
{
    // Only a completed import reloads the fields, replacing unsaved entries. The two failures
    // leave the fields untouched. There is no default case, so that the compiler can point out a
    // result added later.
    switch (importConnectionSettings(path)) {
    case SettingsImport::Done:
        return carregaINI();
    case SettingsImport::NotSettings:
        return messages::warn(topic, "O arquivo escolhido não é um arquivo de configurações desta instalação.");
    case SettingsImport::NotWritten:
        return messages::error(topic, notWritten);
    }
}

TFrmLogTeste* TFrmConfiguracao::logTeste()
{
    auto* log = ui::single<TFrmLogTeste>();
    // Shown before the pointer is handed back, so the caller's test writes its first lines to a
    // visible log.
    log->showCentred(this);
    return log;
}

} // namespace quorvan::app
