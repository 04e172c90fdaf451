#include "support/test.h"

#include "shared/background.h"
#include "ui/theme.h"
#include "ui/window.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

namespace quorvan::test {

namespace {

void isolate(const QDir& sandbox)
{
    for (const char* variable : {"HOME", "TMPDIR", "XDG_RUNTIME_DIR"}) {
        sandbox.mkdir(variable, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(variable, sandbox.filePath(variable).toLocal8Bit());
    }
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "DBUS_SESSION_BUS_ADDRESS"})
        qunsetenv(variable);
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("QUORVAN_INSTALLATION", sandbox.filePath("quorvan.ini").toLocal8Bit());

    QFile screens(sandbox.filePath("screens.json"));
    screens.open(QIODevice::WriteOnly);
    screens.write(R"({"screens": [{"name": "laptop", "width": 1366, "height": 768, "logicalDpi": 96}]})");
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());

    QSettings installation(sandbox.filePath("quorvan.ini"), QSettings::IniFormat);
    installation.setValue("database/port", qEnvironmentVariable("PGPORT"));
    installation.setValue("files/envelope_key", "chaveDeTeste");
    installation.setValue("storage/endpoint", QUrl::fromLocalFile(sandbox.filePath("blobs")).toString());
}

} // namespace

int run(int argc, char** argv, const std::function<std::unique_ptr<QObject>()>& createTests)
{
    const QTemporaryDir sandbox;
    isolate(sandbox.path());

    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ui::applyTheme();

    int failures = 1;
    try {
        failures = QTest::qExec(createTests().get(), argc, argv);
    } catch (const std::exception& exception) {
        qCritical("Ended by: %s", exception.what());
    }
    ui::Window::destroyAll();
    background::waitForAll();
    return failures;
}

} // namespace quorvan::test

namespace quorvan::db {

char* toString(const Value& value)
{
    return QTest::toString(value.isNull() ? "null"
                                          : QString("%1 (type %2)").arg(value.toString()).arg(int(value.type())));
}

char* toString(const Decimal& number)
{
    return QTest::toString(number.toString());
}

} // namespace quorvan::db
