#include "platform/fonts.h"
#include "support/test.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QProcess>

using namespace quorvan;

namespace {

const char readFonts[] = "--read-fonts";

/// Reads the configuration as the program does before its first window, and says which families Qt then knows.
int listFamilies(int argc, char** argv)
{
    platform::readFontConfiguration();
    QGuiApplication application(argc, argv);
    QTextStream(stdout) << QFontDatabase::families().join(u'\n');
    return 0;
}

} // namespace

class FontsTest : public QObject {
    Q_OBJECT

private slots:
    void readsTheFontsWithoutAComplaint_data()
    {
        QTest::addColumn<QString>("configuration");
        QTest::newRow("the system's") << QString();
        QTest::newRow("none") << QDir::temp().filePath("no-such-folder/fonts.conf");
    }

    /// The program's own font is found, and nothing is printed, whether or not the system has a configuration.
    void readsTheFontsWithoutAComplaint()
    {
        QFETCH(QString, configuration);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!configuration.isEmpty())
            environment.insert("FONTCONFIG_FILE", configuration);
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        program.setProcessEnvironment(environment);
        program.start(QCoreApplication::applicationFilePath(), {readFonts, "-platform", "offscreen"});
        QVERIFY(program.waitForFinished());
        QCOMPARE(program.exitCode(), 0);
        const QString complaints = QString::fromUtf8(program.readAllStandardError());
        QVERIFY2(!complaints.contains("Fontconfig"), qPrintable(complaints));
        QVERIFY(QString::fromUtf8(program.readAllStandardOutput()).split(u'\n').contains("Inter"));
    }
};

int main(int argc, char** argv)
{
    if (argc >= 2 && qstrcmp(argv[1], readFonts) == 0)
        return listFamilies(argc, argv);
    return test::run(argc, argv, [] { return std::make_unique<FontsTest>(); });
}

#include "tst_fonts.moc"
