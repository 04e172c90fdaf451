/*
 * Runs LibreOffice as a child process to turn one file into another format and copies the result
 * into the caller's folder. convert() checks the program and the input, lets the suite write into
 * a temporary folder, waits up to the limit, ends the process group and only then judges the
 * outcome. filterOf and extensionOf must agree on each target's extension, because the result is
 * looked up by name. Errors leave through fail() as OfficeError.
 */
#include "officedocs/libreoffice.h"

#include "officedocs/document.h"
#include "platform/processgroup.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace quorvan::officedocs {

namespace {

[[noreturn]] void fail(const QString& message)
{
    throw OfficeError(message.toStdString());
}

QString suiteProgram()
{
    // Looked up in the PATH at each call, so a suite installed while the program runs is found;
    // the result is empty when there is none.
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

QString filterOf(Target target)
{
    switch (target) {
    case Target::Docx:
        // The part before the colon is the extension of the file written, the part after it the
        // name of the suite's export filter.
        return QStringLiteral("docx:MS Word 2007 XML");
    case Target::Xlsx:
        return QStringLiteral("xlsx:Calc MS Excel 2007 XML");
    default:
        return QStringLiteral("pdf");
    }
}

} // namespace

QString extensionOf(Target target)
{
    switch (target) {
    case Target::Docx:
        return QStringLiteral(".docx");
    case Target::Xlsx:
        return QStringLiteral(".xlsx");
    default:
        return QStringLiteral(".pdf");
    }
}

std::optional<Target> legacyTarget(const QString& fileName)
{
    // Only what follows the last dot counts: "a.b.DOC" gives "doc", while "docx" matches neither
    // case.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == u"doc")
        return Target::Docx;
    if (suffix == u"xls")
        return Target::Xlsx;
    return std::nullopt;
}

bool officeSuiteAvailable()
{
    return !suiteProgram().isEmpty();
}

QString convert(const QString& file, Target target, const QString& outputFolder, std::chrono::milliseconds limit)
{
    const QString program = suiteProgram();
    if (program.isEmpty())
        fail(QStringLiteral("O LibreOffice não está instalado neste computador, e sem ele o arquivo não pode ser "
                            "convertido."));
    const QFileInfo input(file);
    if (!input.isFile())
        fail("O arquivo " + input.fileName() + " não foi encontrado.");

    // The profile and the output of each conversion are its own, so that conversions running at once, and the user's
    // own office program, never meet.
    const QTemporaryDir work(QDir::temp().filePath(QStringLiteral("quorvan-office-XXXXXX")));
    if (!work.isValid())
        fail(QStringLiteral("Não foi possível criar a pasta temporária da conversão."));
    // Both folders lie within the temporary one, whose destructor removes them on every way out,
    // exceptions included.
    const QString profile = work.filePath(QStringLiteral("profile"));
    const QString output = work.filePath(QStringLiteral("output"));
    QDir().mkpath(output);

    QProcess suite;
    suite.setProgram(program);
    suite.setArguments({QStringLiteral("--headless"), QStringLiteral("--invisible"), QStringLiteral("--norestore"),
                        QStringLiteral("--nolockcheck"), QStringLiteral("--nodefault"), QStringLiteral("--nologo"),
                        "-env:UserInstallation=" + QUrl::fromLocalFile(profile).toString(),
                        QStringLiteral("--convert-to"), filterOf(target), QStringLiteral("--outdir"), output,
                        input.absoluteFilePath()});
    suite.setProcessChannelMode(QProcess::MergedChannels);
    // Has to be set up before the start, as it concerns how the process is started.
    platform::ownProcessGroup(suite);
    suite.start();
    if (!suite.waitForStarted(30'000))
        fail(suite.error() == QProcess::FailedToStart
                 ? QStringLiteral("O LibreOffice não pôde ser iniciado: o programa não foi encontrado ou não pode ser "
                                  "executado.")
                 : QStringLiteral("O LibreOffice não pôde ser iniciado em 30 segundos."));
    // Taken while the process is known to have started, because QProcess gives 0 once it has
    // ended.
    const qint64 leader = suite.processId();

    // QProcess takes the time as an int, so a longer limit is cut to INT_MAX milliseconds, about
    // 24 days.
    const bool ended = suite.waitForFinished(static_cast<int>(std::min<qint64>(limit.count(), INT_MAX)));
    // What the suite left behind goes too, whether it ended or not.
    platform::endProcessGroup(leader);
    if (!ended) {
        // Gives the process up to five seconds to be seen as ended before QProcess is destroyed.
        suite.waitForFinished(5'000);
        fail(QString("O LibreOffice não terminou de converter o arquivo %1 em %2 segundos.")
                 .arg(input.fileName())
                 .arg(std::max<qint64>(1, std::chrono::duration_cast<std::chrono::seconds>(limit).count())));
    }

    // The suite keeps the name up to the last dot: "report.v2.doc" becomes "report.v2.docx".
    const QString made = QDir(output).filePath(input.completeBaseName() + extensionOf(target));
    // An exit code of 0 does not settle it: the file must also exist and hold something.
    if (suite.exitStatus() != QProcess::NormalExit || suite.exitCode() != 0 || !QFileInfo(made).isFile()
        || QFileInfo(made).size() == 0)
        fail("O LibreOffice não conseguiu converter o arquivo " + input.fileName() + ".");

    const QString destination = QDir(outputFolder).filePath(QFileInfo(made).fileName());
    // QFile::copy does not overwrite, so an older file has to go first. This comes after the
    // checks, so a failed conversion leaves the older file in place.
    QFile::remove(destination);
    if (!QDir().mkpath(outputFolder) || !QFile::copy(made, destination))
        fail("O arquivo convertido não pôde ser gravado em " + outputFolder + ".");
    return destination;
}

} // namespace quorvan::officedocs
