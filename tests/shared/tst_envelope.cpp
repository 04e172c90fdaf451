/*
 * Pins down the envelope format at its levels. EnvelopeRecord turns into code text and back,
 * sealEnvelope() and openEnvelope() turn a record into keyed bytes and back, and writeEnvelope()
 * and readEnvelope() do the same with a file. The exact bytes are compared because a round trip
 * alone would not notice a change of format that leaves existing files unreadable.
 */
#include "shared/envelope.h"
#include "support/files.h"
#include "support/test.h"

#include <QDir>

using namespace quorvan;

class EnvelopeTest : public QObject {
    Q_OBJECT

    /// With characters beyond ASCII, and one with which the example meets a mask of zero.
    const QString m_key = "chaveç€00001";

    // Setting "user" after "USER" replaces the first value, since names ignore case. The entry
    // keeps its first spelling and place, which is why the code reads RE=2 with USER ahead of
    // CODUSUARIO.
    static EnvelopeRecord example()
    {
        EnvelopeRecord record;
        record.setText("USER", "first");
        record.setInteger("CODUSUARIO", 7);
        record.setText("user", "abc");
        return record;
    }

private slots:
    void writesTheBytesThatOlderCopiesRead()
    {
        const QByteArray trailer = QByteArray::fromHex("22000000") + "@DOV@";
        const QByteArray file =
            QByteArray::fromHex("0998e6a5a1bac44a3c9247ed31b718506262fcf9355393744ab1ca37f6c7d84dfc05") + trailer;
        QCOMPARE(sealEnvelope(example(), m_key), file);
        QCOMPARE(openEnvelope(file, m_key), example());
        // Without a key the code text stands as it is, followed by the same trailer.
        QCOMPARE(sealEnvelope(example(), {}), R"(RE=2;USER:S=3"abc";CODUSUARIO:I=7;)" + trailer);
    }

    void writesEmptyValuesWithoutContent()
    {
        // A value of each type may be empty and must stay so, not turn into 0 or false. The last
        // entry is the lowest 32-bit integer.
        const QString code = "RE=6;a:S=;b:I=;c:B=;d:X=;e:B=T;f:I=-2147483648;";
        QCOMPARE(EnvelopeRecord::fromCode(code).value().toCode(), code);
    }

    void keepsAwkwardValuesInAFile()
    {
        EnvelopeRecord record;
        // The quote, semicolon and line break would end the value early if the reader searched for
        // them instead of going by the stated length.
        record.setText("Ação", "a\";b:S=1\"\r\n%1 ç");
        record.setText("wide", "€“Ÿ中😀");
        record.setSecret("SENHA", "segredo€");
        // The old content is longer than the new, so any of it left behind would spoil the end of
        // the file.
        const QString path = test::writeFile(QDir::temp().filePath("Login.inf"), QByteArray(999, 'x'));
        QVERIFY(writeEnvelope(path, record));

        const EnvelopeRecord read = readEnvelope(path).value();
        QCOMPARE(read.text("AÇÃO"), record.text("Ação"));
        // Plain text is held in one byte per character: the first three fit Windows-1252, 中
        // becomes one question mark, and the emoji two, as it takes two UTF-16 units. A secret
        // keeps its euro sign.
        QCOMPARE(read.text("wide"), QString::fromLatin1("\x80\x93\x9F") + "?" + "??");
        QCOMPARE(read.secret("senha"), "segredo€");
        QVERIFY(!read.toCode().contains("segredo"));
        QCOMPARE(read.integer("missing"), 0);
        // The path lies below a regular file, so it cannot be created, and the write reports
        // false.
        QVERIFY(!writeEnvelope(path + "/below", record));
    }

    void findsNoRecordInADamagedFile()
    {
        const QByteArray good = sealEnvelope(example(), m_key);
        // The marker must close the file, and an extra byte at either end is refused too.
        const QByteArrayList files{{},         "@DOV@",    QByteArray(4, 0) + "@DOV@",
                                   good + 'x', 'x' + good, good.chopped(1) + '!'};
        for (const QByteArray& file : files)
            QVERIFY2(!openEnvelope(file, m_key), file.toHex());
        QVERIFY(!openEnvelope(good, "anotherKey12"));

        // Refused here are a count that is negative or does not match the entries, an integer one
        // above the 32-bit limit, a B value other than T or empty, an unknown type, and a text
        // length that disagrees with its quotes.
        for (const char* code :
             {"", "RE=-1;", "RE=2147483647;a:I=1;", "RE=1;a:I=1;x", "RE=1;a:I=2147483648;", "RE=1;a:B=F;", "RE=1;a:Q=;",
              "RE=1;a:S=9\"abc\";", "RE=1;a:S=2\"abc\";", "RE=1;a:S=-1\"\";", "S=1\"a\";"})
            QVERIFY2(!EnvelopeRecord::fromCode(code), code);
    }
};

QUORVAN_TEST_MAIN(EnvelopeTest)
#include "tst_envelope.moc"
