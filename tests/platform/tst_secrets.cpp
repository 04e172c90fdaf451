#include "platform/paths.h"
#include "platform/secrets.h"
#include "support/test.h"

#include <QFile>
#include <QSet>

#include <future>

using namespace quorvan;
using platform::protect;
using platform::unprotect;

class SecretsTest : public QObject {
    Q_OBJECT

    const QString m_secret = "Senh@ç€ 123";
    static QString keyFile() { return platform::userDataFolder() + "/secret.key"; }

private slots:
    void threadsThatStartTogetherShareOnePrivateKey()
    {
        std::vector<std::future<QString>> threads;
        for (int count = 0; count < 6; ++count)
            threads.push_back(std::async(std::launch::async, protect, m_secret));

        QSet<QString> values;
        for (auto& thread : threads)
            values << thread.get();
        QCOMPARE(values.size(), 6);
        for (const QString& value : values) {
            QCOMPARE(unprotect(value), m_secret);
            QVERIFY(!QByteArray::fromBase64(value.section(':', 1).toLatin1()).contains("Senh"));
        }
        QVERIFY(!(QFile::permissions(keyFile()) & (QFile::ReadGroup | QFile::ReadOther)));
    }

    void damagedAndForeignValuesReadAsEmpty()
    {
        const QString value = protect(m_secret);
        QString altered = value;
        altered[value.size() - 6] = value[value.size() - 6] == 'A' ? 'B' : 'A';
        for (const QString& bad :
             {altered, value.left(20), m_secret, QString(), QString(value).replace("file", "keyring")})
            QCOMPARE(unprotect(bad), QString());

        QVERIFY(QFile::remove(keyFile())); // Now we are another user.
        QCOMPARE(unprotect(value), QString());
    }
};

QUORVAN_TEST_MAIN(SecretsTest)
#include "tst_secrets.moc"
