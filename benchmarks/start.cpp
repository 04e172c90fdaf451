/*
 * Compares how long the program and a bare window take from launch to first paint. Each runs with
 * a preloaded probe that prints a line once the named window is painted, which stops the clock,
 * and then ends the process.
 */
#include "figures.h"
#include "measure.h"
#include "office.h"
#include "support/gui.h"

#include <QProcess>

namespace quorvan::bench {

namespace {

double timeToWindow(const QString& program, const QString& window)
{
    const QDir programs(QCoreApplication::applicationDirPath());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LD_PRELOAD", programs.filePath("libpaintprobe.so"));
    environment.insert("QUORVAN_PROBED_WINDOW", window);

    QProcess process;
    process.setProcessEnvironment(environment);
    const double time = timed([&] {
        process.start(programs.filePath(program));
        if (!process.waitForReadyRead())
            test::abortTest(program + " did not paint " + window);
    });
    // Outside the clock, but needed so that one launch does not overlap the next.
    process.waitForFinished();
    return time;
}

} // namespace

void measureStart()
{
    const GeneratedOffice office; // Its logon has answered the question of a first access.
    Samples login, empty;
    // The two take turns, so that a change in the machine's load touches both medians alike.
    for (int round = 0; round < 21; ++round) {
        login.add(timeToWindow("quorvan", "FrmLogin"));
        empty.add(timeToWindow("empty-window", "Empty"));
    }
    explain("login window", login.median());
    explain("empty window", empty.median());
    report("start_ratio", login.median() / empty.median(), 3);
}

} // namespace quorvan::bench
