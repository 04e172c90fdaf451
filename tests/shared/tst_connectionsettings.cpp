#include "shared/connectionsettings.h"
#include "shared/envelope.h"
#include "support/files.h"
#include "support/test.h"

#include <QDir>
#include <QFile>

using namespace quorvan;

class ConnectionSettingsTest : public QObject {
    Q_OBJECT

    const ConnectionSettings m_proxy{.UsaProxy = true,
                                     .AutoDetectProxy = "false",
                                     .SchemaProxy = "authNtlm",
                                     .ServerProxy = "127.0.0.1",
                                     .PortaProxy = "1",
                                     .UserProxy = "ana",
                                     .SenhaProxy = "segredo€"};

private slots:
    void cleanup()
    {
        QVERIFY(saveConnectionSettings({}));
        QVERIFY(!QFile::exists(connectionSettingsFile()));
        QCOMPARE(connectionSettings(), ConnectionSettings());
    }

    void savesOnlyWhatIsSwitchedOnAndFilledIn()
    {
        QVERIFY(saveConnectionSettings(
            {.UsaFirewall = true, .HostFirewall = "  ", .UserFirewall = "ana", .ServerProxy = "off"}));
        QCOMPARE(readEnvelope(connectionSettingsFile())->toCode(),
                 R"(RE=4;USEFirewall:B=T;FirewallUser:S=3"ana";USEProxy:B=;USESQL:B=;)");

        QVERIFY(saveConnectionSettings(m_proxy));
        QCOMPARE(readConnectionSettings(), m_proxy);
        QVERIFY(!readEnvelope(connectionSettingsFile())->toCode().contains("segredo"));
    }

    void aGoodFileReplacesEverySettingAndADamagedOneNone()
    {
        QVERIFY(saveConnectionSettings(m_proxy));
        test::writeFile(connectionSettingsFile(), test::readFile(connectionSettingsFile()).chopped(1));
        LerIni();
        QCOMPARE(connectionSettings(), m_proxy);

        writeEnvelope(connectionSettingsFile(), *EnvelopeRecord::FromCode(R"(RE=2;usesql:B=T;PORTASQL:S=4"1433";)"));
        LerIni();
        QCOMPARE(connectionSettings(), (ConnectionSettings{.UsaSql = true, .PortaSql = "1433"}));
        QCOMPARE(directoryParameters().port, "1433");
    }

    void convertsTheBlocksThatAreOn()
    {
        using namespace storage;
        QCOMPARE(m_proxy.network(),
                 (NetworkSettings{.proxy = {Proxy::Authentication::Ntlm, {false, "127.0.0.1", 1, "ana", "segredo€"}}}));

        ConnectionSettings settings{.AutoDetectFirewall = "", .TipoFirewall = "fwSOCKS5", .PortaFirewall = " "};
        QCOMPARE(settings.network(), NetworkSettings());
        settings.UsaFirewall = true;
        QVERIFY_THROWS_EXCEPTION(Error, settings.network());
        settings.AutoDetectFirewall = "-1";
        QCOMPARE(settings.network().firewall, (Firewall{Firewall::Type::Socks5, {.autoDetect = true}}));
        settings.PortaFirewall = "80a";
        QVERIFY_THROWS_EXCEPTION(Error, settings.network());
    }

    void theSessionFollowsTheSettings()
    {
        test::Office office;
        const Session& session = Session::current();
        const QString file = test::writeFile(QDir::temp().filePath("a.txt"));
        session.store()->upload(file, {"docdigitais", "a.txt"});
        QCOMPARE(session.store()->containers(), QStringList("docdigitais"));
        session.pool()->acquire();

        QVERIFY(saveConnectionSettings({.UsaSql = true, .PortaSql = "1"}));
        QVERIFY_THROWS_EXCEPTION(db::Error, session.pool()->acquire());
        QVERIFY(saveConnectionSettings({}));
        session.pool()->acquire();

        office.useAzure();
        QCOMPARE(Session::current().store()->containers(), QStringList());
        QVERIFY(saveConnectionSettings(m_proxy));
        QVERIFY_THROWS_EXCEPTION(storage::Error, Session::current().store()->containers());
    }
};

QUORVAN_TEST_MAIN(ConnectionSettingsTest)
#include "tst_connectionsettings.moc"
