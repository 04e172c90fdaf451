/*
 * Follows the connection settings from the file to the code that uses them.
 * saveConnectionSettings() writes them as an envelope, LerIni() loads that file into the settings
 * that connectionSettings() returns, and network() and directoryParameters() turn those into what
 * storage and the database take. Both the file and the loaded settings outlast a single test, so
 * cleanup() puts them back to the defaults each time. The last test checks that a session already
 * in use follows a change.
 */
#include "shared/connectionsettings.h"
#include "shared/envelope.h"
#include "support/files.h"
#include "support/test.h"

#include <QDir>
#include <QFile>

using namespace quorvan;

class ConnectionSettingsTest : public QObject {
    Q_OBJECT

    const ConnectionSettings m_proxy{.usaProxy = true,
                                     .autoDetectProxy = false,
                                     .schemaProxy = "authNtlm",
                                     .serverProxy = "127.0.0.1",
                                     .portaProxy = "1",
                                     .userProxy = "ana",
                                     .senhaProxy = "segredo€"};

private slots:
    // Qt Test runs this after each test function and after each data row. Without it the proxy
    // saved by one test would still be in force in the next.
    void cleanup()
    {
        QVERIFY(saveConnectionSettings({}));
        // Settings equal to the defaults are kept as no file at all, not as an envelope with its
        // switches off.
        QVERIFY(!QFile::exists(connectionSettingsFile()));
        QCOMPARE(connectionSettings(), ConnectionSettings());
    }

    void savesOnlyWhatIsSwitchedOnAndFilledIn()
    {
        // Of the four fields given, two are dropped: the host because it is only blanks, and
        // serverProxy because usaProxy is off. RE=4 counts what remains: the firewall switch, its
        // user, and the proxy and SQL switches, which are written with nothing after B= when off.
        QVERIFY(saveConnectionSettings(
            {.usaFirewall = true, .hostFirewall = "  ", .userFirewall = "ana", .serverProxy = "off"}));
        QCOMPARE(readEnvelope(connectionSettingsFile())->toCode(),
                 R"(RE=4;USEFirewall:B=T;FirewallUser:S=3"ana";USEProxy:B=;USESQL:B=;)");

        QVERIFY(saveConnectionSettings(m_proxy));
        // readConnectionSettings() goes to the file, so this compares a full round trip, with the
        // euro sign in the password included.
        QCOMPARE(readConnectionSettings(), m_proxy);
        const QString code = readEnvelope(connectionSettingsFile())->toCode();
        // The detection flag is stored as text, S=5"FALSE", and not as a B value like the switch
        // before it.
        QVERIFY(code.contains(R"(;USEProxy:B=T;ProxyAutoDetect:S=5"FALSE";ProxyAuthScheme:S=8"authNtlm";)"));
        QVERIFY(!code.contains("segredo"));
    }

    void aGoodFileReplacesEverySettingAndADamagedOneNone()
    {
        QVERIFY(saveConnectionSettings(m_proxy));
        // With its last byte gone the envelope no longer opens. LerIni() must then leave the
        // loaded settings alone and not fall back to the defaults.
        test::writeFile(connectionSettingsFile(), test::readFile(connectionSettingsFile()).chopped(1));
        LerIni();
        QCOMPARE(connectionSettings(), m_proxy);

        // This file names only the SQL block, so the proxy loaded before has to disappear: a good
        // file replaces the settings as a whole and is not merged into them. The names are in
        // another case than the one saving uses, and must still match.
        writeEnvelope(connectionSettingsFile(), *EnvelopeRecord::fromCode(R"(RE=2;usesql:B=T;PORTASQL:S=4"1433";)"));
        LerIni();
        QCOMPARE(connectionSettings(), (ConnectionSettings{.usaSql = true, .portaSql = "1433"}));
        QCOMPARE(directoryParameters().port, "1433");
    }

    void convertsTheBlocksThatAreOn()
    {
        using namespace storage;
        // The texts are converted here: port "1" becomes the number 1 and "authNtlm" the Ntlm
        // scheme. The firewall is off and keeps its default value.
        QCOMPARE(m_proxy.network(),
                 (NetworkSettings{.proxy = {Proxy::Authentication::Ntlm, {false, "127.0.0.1", 1, "ana", "segredo€"}}}));

        // An unknown detection flag and a blank port do no harm while the firewall is off, because
        // a block that is off is not converted. Once it is on, the missing flag throws. With
        // detection set to true the blank port is accepted, but "80a" is still refused.
        ConnectionSettings settings{
            .autoDetectFirewall = std::nullopt, .tipoFirewall = "fwSOCKS5", .portaFirewall = " "};
        QCOMPARE(settings.network(), NetworkSettings());
        settings.usaFirewall = true;
        QVERIFY_THROWS_EXCEPTION(Error, settings.network());
        settings.autoDetectFirewall = true;
        QCOMPARE(settings.network().firewall, (Firewall{Firewall::Type::Socks5, {.autoDetect = true}}));
        settings.portaFirewall = "80a";
        QVERIFY_THROWS_EXCEPTION(Error, settings.network());
    }

    void readsTheAutoDetectionsTextAsABoolean_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<bool>>("autoDetect");
        QTest::newRow("TRUE") << "TRUE" << std::optional(true);
        QTest::newRow("false") << "false" << std::optional(false);
        QTest::newRow("-1") << "-1" << std::optional(true);
        QTest::newRow("0") << "0" << std::optional(false);
        // A null text stands for a value that is not written to the file at all. Like the unknown
        // word "Sim", it must give no answer, which is different from false.
        QTest::newRow("missing") << QString() << std::optional<bool>();
        QTest::newRow("Sim") << "Sim" << std::optional<bool>();
    }

    void readsTheAutoDetectionsTextAsABoolean()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<bool>, autoDetect);
        EnvelopeRecord record;
        // Both blocks are switched on so that network() has to look at both flags.
        record.setBoolean("USEFirewall", true);
        record.setBoolean("USEProxy", true);
        if (!text.isNull()) {
            record.setText("FirewallAutoDetect", text);
            record.setText("ProxyAutoDetect", text);
        }
        QVERIFY(writeEnvelope(connectionSettingsFile(), record));
        LerIni();
        const ConnectionSettings settings = connectionSettings();
        QCOMPARE(settings.autoDetectFirewall, autoDetect);
        QCOMPARE(settings.autoDetectProxy, autoDetect);
        if (autoDetect) {
            QCOMPARE(settings.network().firewall.gateway.autoDetect, *autoDetect);
            QCOMPARE(settings.network().proxy.gateway.autoDetect, *autoDetect);
        } else {
            // An unknown flag stops the conversion; it is not quietly taken as off.
            QVERIFY_THROWS_EXCEPTION(storage::Error, settings.network());
        }
    }

    void theSessionFollowsTheSettings()
    {
        test::Office office;
        const Session& session = Session::current();
        const QString file = test::writeFile(QDir::temp().filePath("a.txt"));
        session.store()->upload(file, {"docdigitais", "a.txt"});
        QCOMPARE(session.store()->containers(), QStringList("docdigitais"));
        session.pool()->acquire();

        // Saving is enough for the pool to change its target: no LerIni() is called in between.
        // The port moves to 1, where no database is expected to answer, and the defaults saved
        // next make the same pool work again.
        QVERIFY(saveConnectionSettings({.usaSql = true, .portaSql = "1"}));
        QVERIFY_THROWS_EXCEPTION(db::Error, session.pool()->acquire());
        QVERIFY(saveConnectionSettings({}));
        session.pool()->acquire();

        office.useAzure();
        // The earlier store listed docdigitais, so an empty list shows that the session now uses
        // another store.
        QCOMPARE(Session::current().store()->containers(), QStringList());
        QVERIFY(saveConnectionSettings(m_proxy));
        // The proxy in m_proxy is port 1 of this machine, so the call can only fail if storage
        // really goes through the saved proxy.
        QVERIFY_THROWS_EXCEPTION(storage::Error, Session::current().store()->containers());
    }
};

QUORVAN_TEST_MAIN(ConnectionSettingsTest)
#include "tst_connectionsettings.moc"
