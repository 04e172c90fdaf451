/*
 * Works the connection settings window as a user would: fills in its fields, saves, imports, and
 * compares the log of its connection tests with the expected text. Storage is reached through real
 * proxy programs on the loopback, so a success shows that the settings were really applied. State
 * lives in two files, the installation file with the storage test account and the connection
 * settings file, and the latter is reset after each test. The last journey checks that a whole
 * session adds nothing unexpected to the home folder.
 */
#include "platform/paths.h"
#include "shared/connectionsettings.h"
#include "shared/envelope.h"
#include "support/fakeserver.h"
#include "support/files.h"
#include "support/test.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>

using namespace quorvan;
using namespace quorvan::test;

namespace {

const QString connected = " - Conectado com sucesso!";
// The start of the message only; the tests append the cause they expect, or look for this part
// alone.
const QString storageFailed = " - Não foi possivel se conectar ao azure blob.\n - Erro:";

QString unusedPort()
{
    // The temporary server holds the port just until the end of this statement, so nothing of the
    // test listens on the number returned. It serves both for a proxy about to start and for a
    // connection that has to fail.
    return QString::number(FakeServer([](FakeServer::Peer&) {}).port());
}

/// A real proxy program on the loopback, which wants the login ana/segredo.
class Gateway {
public:
    explicit Gateway(bool socks)
    {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        if (socks) {
            m_process.start("microsocks", {"-i", "127.0.0.1", "-p", port, "-u", "ana", "-P", "segredo"});
        } else {
            const QByteArray settings = "Listen 127.0.0.1\nPort " + port.toLatin1() + "\nBasicAuth ana segredo\n";
            // With -d the proxy stays in the foreground, so it remains the child that the
            // destructor kills instead of detaching itself.
            m_process.start("tinyproxy", {"-d", "-c", writeFile(m_folder.filePath("tinyproxy.conf"), settings)});
        }
        // Builds the entry of a listening socket as the kernel lists it: the port in four hex
        // digits, an empty remote address and state 0A, which is LISTEN. Port 8080 gives ":1F90
        // 00000000:0000 0A". Qt writes hex in lower case, the kernel in upper case, hence toUpper.
        const QByteArray listening = QString(":%1 00000000:0000 0A").arg(port.toInt(), 4, 16, QChar('0')).toLatin1();
        waitFor([&] { return readFile("/proc/net/tcp").contains(listening.toUpper()); }, m_process.program());
    }

    ~Gateway()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    // Public for the tests, and set before the constructor's body runs, which already needs it for
    // the command line and the configuration.
    const QString port = unusedPort();

private:
    QTemporaryDir m_folder;
    QProcess m_process;
};

void setTestAccount(const QString& account, const QString& key)
{
    // QSettings writes its changes when it is destroyed, so the file is up to date as soon as this
    // function returns. Empty arguments blank the account.
    QSettings installation(platform::installationFile(), QSettings::IniFormat);
    installation.setValue("storage/endpoint", StorageAccount::endpoint());
    installation.setValue("storage/test_account", account);
    installation.setValue("storage/test_key", key);
}

QWidget* openSettings()
{
    QWidget* login = findWindow("FrmLogin");
    // The settings can be opened from the login window or from the main one, so this works on
    // either side of logging on.
    login ? click(login, "Image1") : click(window("FrmPrincipal"), "Image4");
    return window("FrmConfiguracao");
}

void choose(const QWidget* form, const QString& name, const QString& item)
{
    // In a box that is not editable, a text that matches no item is ignored without error: a
    // misspelt item would leave the previous choice in place.
    child<QComboBox>(form, name)->setCurrentText(item);
}

/// The log of one test, without its rules and times.
QString tryOut(const QWidget* form, const QString& button)
{
    // An earlier log still open could be found in place of the new one, and its old text would be
    // compared.
    if (QWidget* earlier = findWindow("FrmLogTeste"))
        earlier->close();
    click(form, button);
    // Strips rules of 82 signs together with their line breaks, and the date and time that open a
    // line. The space behind the time stays, which is why the expected lines begin with one.
    static const QRegularExpression noise(R"(^([=-]{82}\n*|\d\d/\d\d/\d{4} \d\d:\d\d:\d\d))",
                                          QRegularExpression::MultilineOption);
    return child<QPlainTextEdit>(window("FrmLogTeste"), "Memo1")->toPlainText().remove(noise);
}

void importFile(const QWidget* form, const QString& path)
{
    click(form, "BtnCarregar");
    // Held as a QDialog because accept is public there but protected in QFileDialog. The field
    // name below belongs to Qt's own dialog, so this cannot work with a native one.
    QDialog* dialog = form->findChild<QFileDialog*>();
    child<QLineEdit>(dialog, "fileNameEdit")->setText(path);
    dialog->accept();
    settle();
}

} // namespace

class SettingsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after every test function and every data row, also after a failure, so
    // saved settings do not leak into the next one.
    void cleanup() { saveConnectionSettings({}); }

    void reachesTheStorageThroughARealGateway_data()
    {
        QTest::addColumn<bool>("socks");
        QTest::newRow("HTTP proxy") << false;
        QTest::newRow("SOCKS 5") << true;
    }

    void reachesTheStorageThroughARealGateway()
    {
        QFETCH(bool, socks);
        const Journey journey;
        const StorageAccount account;
        const Gateway gateway(socks);
        // The two halves of the window name most of their fields alike, so the suffix picks the
        // half under test; the few that differ are spelled out where they are used.
        const QString block = socks ? "Firewall" : "Proxy";
        setTestAccount(account.name(), StorageAccount::key());

        QWidget* form = openSettings();
        // The port can be typed only after its half has been switched on, so the click on the
        // switch has to come before the fields are filled.
        QVERIFY(!child(form, "EdtPorta" + block)->isEnabled());
        // The kinds are offered under the names that the file keeps; the detections read as words.
        const auto items = [form](const QString& name) {
            const auto* box = child<QComboBox>(form, name);
            QStringList listed;
            for (int i = 0; i < box->count(); ++i)
                listed << box->itemText(i);
            return listed;
        };
        QCOMPARE(items("CmbTipoFirewall"), QStringList({"fwNone", "fwTunnel", "fwSOCKS4", "fwSOCKS5"}));
        QCOMPARE(items("CmbSchemaProxy"),
                 QStringList({"authBasic", "authDigest", "authProprietary", "authNone", "authNtlm", "authNegotiate"}));
        QCOMPARE(items("CmbAutoDetect" + block), QStringList({"Sim", "Não"}));
        click(form, socks ? "tgFirewall" : "TgProxy");
        choose(form, "CmbAutoDetect" + block, "Não");
        // Chosen in both runs. In the proxy run the firewall stays switched off, and the log below
        // must say that it does not apply, whatever kind is selected.
        choose(form, "CmbTipoFirewall", "fwSOCKS5");
        type(form, socks ? "EdtHostFirewall" : "EdtServerProxy", "127.0.0.1");
        type(form, "EdtPorta" + block, gateway.port);
        type(form, socks ? "EdtUserFirewall" : "edtUserProxy", "ana");
        type(form, "EdtSenha" + block, "segredo");
        click(form, "BtnSalvar");
        QVERIFY(!findWindow("FrmConfiguracao"));
        const ConnectionSettings saved = connectionSettings();
        QCOMPARE(socks ? saved.portaFirewall : saved.portaProxy, gateway.port);

        // A fresh window, so its fields come from what was saved and not from what was typed.
        form = openSettings();
        screenshot(form, "settings");
        // The proxy run never picks a scheme and so expects the first one offered, authBasic.
        const QString fields = QString(" Auto Detect: Não\n TIPO:  %1\n Host:  127.0.0.1\n Porta: %2\n User:  ana\n"
                                       " Senha: *******\n")
                                   .arg(socks ? "fwSOCKS5" : "authBasic", gateway.port);
        QCOMPARE(tryOut(form, "BtnTesteAzure"),
                 " -  Iniciando teste azure\n -  Aplicando configurações da tela anterior\n"
                     + (socks ? " - FIREWALL\n" + fields + " - Não se aplica Proxy\n"
                              : " - Não se aplica Firewall\n - Proxy\n" + fields)
                     + " - Conectando ao azure blob\n" + connected);

        // The HTTP 403 comes from the storage itself, so the request did pass the gateway. The
        // right key is then put back, so that the failures that follow are due to the gateway
        // fields alone.
        setTestAccount(account.name(), "ZXJyYWRh");
        QVERIFY(tryOut(form, "BtnTesteAzure").contains(storageFailed + "O armazenamento negou o acesso (HTTP 403"));
        setTestAccount(account.name(), StorageAccount::key());

        // The tests use what the window shows, and change nothing.
        type(form, "EdtSenha" + block, "errada");
        QVERIFY(tryOut(form, "BtnTesteAzure").contains(storageFailed));
        type(form, "EdtSenha" + block, "segredo");
        type(form, "EdtPorta" + block, unusedPort());
        QVERIFY(tryOut(form, "BtnTesteAzure").contains(storageFailed + "Falha na comunicação com o servidor"));
        // A port that is not a number ends the log with its own message, without the connection
        // error of the cases before.
        type(form, "EdtPorta" + block, "oito");
        QVERIFY(tryOut(form, "BtnTesteAzure").endsWith("'oito' não é uma porta válida."));
        QVERIFY(connectionSettings() == saved);
    }

    void testsTheDatabaseAfterTheStorage()
    {
        const Journey journey;
        // Without an account the storage test fails and names the missing entry; the log must
        // still go on to the database and succeed there.
        setTestAccount({}, {});
        QWidget* form = openSettings();
        const QString log = tryOut(form, "BtnTesteTodos");
        QVERIFY(log.endsWith("(storage/test_account).\n -  Iniciando teste SQL Server\n"
                             " - Aplicando configurações padrões\n - Conectando ao Sql Server\n"
                             + connected + '\n'));
        screenshot(window("FrmLogTeste"), "settings-log");

        click(form, "tgSql");
        // Typed but not saved: the log has to show that the test took the port from the window,
        // and the dead port makes the failure certain.
        type(form, "edtPortaSql", unusedPort());
        QVERIFY(tryOut(form, "BtnTesteSql")
                    .contains("+ Porta especificada na tela anterior\n - Conectando ao Sql Server\n"
                              " - Não foi possivel se conectar ao SQL Server.\n - Erro:"));
    }

    void importsOnlyASettingsFile()
    {
        Journey journey;
        const QTemporaryDir folder;
        QWidget* form = openSettings();
        // Pressed before this test has saved anything, the button gives a message; at the end,
        // with a file in place, the same button opens the folder.
        click(form, "BtnAbrirLocal");
        QCOMPARE(journey.dialogs.takeTexts(), {"Quorvan - Ini: Arquivo de inicialização não foi criado!"});

        // The exported copy sets only proxy fields and the settings saved after it only firewall
        // fields, so a later check cannot mistake one set for the other.
        QVERIFY(saveConnectionSettings({.usaProxy = true, .schemaProxy = "authDigest", .serverProxy = "proxy"}));
        const QString exported = writeFile(folder.filePath("outro.ini"), readFile(connectionSettingsFile()));
        const ConnectionSettings ours{.usaFirewall = true, .hostFirewall = "firewall"};
        QVERIFY(saveConnectionSettings(ours));

        // A well-formed envelope with other contents: the import has to look at what the file
        // holds, not just at whether it can be read.
        EnvelopeRecord login;
        login.setText("USER", "ana");
        QVERIFY(writeEnvelope(folder.filePath("login.ini"), login));
        for (const QString& foreign : {writeFile(folder.filePath("texto.ini")), folder.filePath("login.ini")}) {
            importFile(form, foreign);
            QCOMPARE(journey.dialogs.take().size(), 1);
            QVERIFY(readConnectionSettings() == ours);
        }

        importFile(form, exported);
        // Importing the settings file onto itself must not damage it; the proxy values are read
        // back from it afterwards.
        importFile(form, connectionSettingsFile());
        QVERIFY(child<QCheckBox>(form, "TgProxy")->isChecked());
        QCOMPARE(child<QComboBox>(form, "CmbSchemaProxy")->currentText(), "authDigest");
        QCOMPARE(readConnectionSettings()->serverProxy, "proxy");
        // The file now holds the imported values, while the settings in use are still the former
        // ones.
        QVERIFY(connectionSettings() == ours);

        click(form, "BtnAbrirLocal");
        QCOMPARE(journey.opened.take(), {QUrl::fromLocalFile(platform::programDataFolder())});
    }

    /// A session through the modules and the settings keeps its files in the program's own folders: the home folder
    /// gains at most the standard folders of per-user settings, data and cache.
    void aSessionLeavesTheHomeFolderAsItWas()
    {
        const auto listing = [] {
            return QDir::home().entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        };
        // Taken before the journey exists, so whatever its start creates counts as new.
        const QStringList antes = listing();
        // Started from the home folder, where a file named without a folder would land.
        const QString onde = QDir::currentPath();
        // A failed QVERIFY or QCOMPARE returns from the function at once; the guard restores the
        // working folder on that path too.
        const auto volta = qScopeGuard([onde] { QDir::setCurrent(onde); });
        QDir::setCurrent(QDir::homePath());
        Journey journey;
        // Shows that the session did write its files, and in the temporary folder; otherwise a
        // clean home folder would prove little.
        QVERIFY(QFileInfo::exists(platform::PastaTemporaria() + "/Login.inf"));
        QVERIFY(QFileInfo::exists(platform::PastaTemporaria() + "/SELPRIMEIROACESSO.inf"));
        for (const auto& [modulo, name] : {std::pair(Modulo::Consulta, "FrmModuloConsultaProcesso"),
                                           {Modulo::Tarefa, "FrmModuloTarefa"},
                                           {Modulo::Financeiro, "FrmModoFin"}}) {
            journey.clickTile(modulo);
            QWidget* janela = window(name);
            // Not every module needs to have a search field; where there is one, Return starts a
            // search, so that the module does some work before it is closed.
            if (auto* busca = janela->findChild<QLineEdit*>("BtnEdtBusca"))
                press(busca, Qt::Key_Return);
            settle();
            click(janela, "PnlFechar");
        }
        QWidget* form = openSettings();
        click(form, "tgSql");
        type(form, "edtPortaSql", "1433");
        click(form, "BtnSalvar");
        QVERIFY(!findWindow("FrmConfiguracao"));
        const std::optional<EnvelopeRecord> salvo = readEnvelope(connectionSettingsFile());
        QVERIFY(salvo);
        QCOMPARE(QList<bool>({salvo->boolean("USEFirewall"), salvo->boolean("USEProxy"), salvo->boolean("USESQL")}),
                 QList<bool>({false, false, true}));
        QCOMPARE(salvo->text("PortaSQL"), "1433");

        QStringList novos = listing();
        // Keeps only names that were not there before. A file that was changed or removed does not
        // show up, since just the names added are compared.
        novos.removeIf([&](const QString& name) { return antes.contains(name); });
        novos.removeIf([](const QString& name) { return QStringList{".local", ".config", ".cache"}.contains(name); });
        // Compared with an empty list rather than tested for being empty, so that a failure
        // reports the difference.
        QCOMPARE(novos, QStringList());
    }
};

QUORVAN_TEST_MAIN(SettingsTest)
#include "tst_settings.moc"
