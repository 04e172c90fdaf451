/*
 * Provides the clocks, waits and memory readings that the figures are built on. Waiting is done by
 * turning the event loop in runUntil(), so the window goes on loading and painting while a
 * measurement waits. timeToPaint() adds a watch on paint events to this, and longestStall() a fast
 * timer whose gaps show how long the loop was blocked.
 */
#include "measure.h"

#include "files/transfers.h"
#include "shared/background.h"
#include "shared/session.h"
#include "stallwatch.h"
#include "support/files.h"
#include "support/gui.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

namespace quorvan::bench {

namespace {

using namespace std::chrono_literals;

double millisecondsOf(const QElapsedTimer& clock)
{
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

/// Strikes each answer off as it is painted.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QList<Answer> answers)
        : m_awaited(std::move(answers))
    {
        qApp->installEventFilter(this);
    }

    bool isDone() const { return m_awaited.isEmpty(); }

private:
    // Asks each answer again at every paint, since its widget may not exist before. The filter
    // runs ahead of the widget, and returning false lets the paint go on; it is finished before
    // runUntil() looks at isDone() again.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Every list and pane paints on a viewport.
        if (event->type() == QEvent::Paint && qobject_cast<QAbstractScrollArea*>(watched->parent()))
            m_awaited.removeIf([watched](const Answer& answer) { return answer() == watched; });
        return false;
    }

    QList<Answer> m_awaited;
};

bool isSliding()
{
    return std::ranges::any_of(QApplication::topLevelWidgets(), [](const QWidget* window) {
        return window->findChild<QWidget*>("ImgDeslizando") != nullptr;
    });
}

// A line "VmRSS: 2048 kB" gives 2. A field that is not found gives 0.
double statusMib(const QString& field)
{
    const QString status = test::readFile("/proc/self/status");
    return QRegularExpression(field + R"(:\s*(\d+) kB)").match(status).captured(1).toDouble() / 1024;
}

} // namespace

double Samples::median() const
{
    // Four values average indexes 1 and 2; five take index 2 twice. There must be at least one
    // value.
    QList<double> sorted = m_values;
    std::ranges::sort(sorted);
    return (sorted[(sorted.size() - 1) / 2] + sorted[sorted.size() / 2]) / 2;
}

double Samples::highest() const
{
    return std::ranges::max(m_values);
}

void report(const char* name, double value, double limit)
{
    QTextStream(stdout) << name << ' ' << QString::number(value, 'f', 2) << ' ' << limit << Qt::endl;
    // A value equal to its limit passes.
    if (value > limit)
        QTest::qFail(qPrintable(QString("%1 is over its limit").arg(name)), __FILE__, __LINE__);
}

void explain(const QString& what, double value, const char* unit)
{
    QTextStream(stderr) << "    " << what << ": " << QString::number(value, 'f', 1) << ' ' << unit << Qt::endl;
}

double timed(const Action& action)
{
    QElapsedTimer clock;
    clock.start();
    action();
    return millisecondsOf(clock);
}

void runUntil(const std::function<bool()>& condition)
{
    QTimer wake; // A worker may end without an event.
    wake.start(5ms);
    for (const QDeadlineTimer patience(2min); !condition();) {
        if (patience.hasExpired())
            test::abortTest("Timed out");
        // Sleeps until an event comes; the timer above bounds that sleep, so the condition and the
        // deadline are looked at regularly.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Calling processEvents() in a loop like this does not carry out deleteLater(), so closed
        // windows would pile up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void runUntilQuiet()
{
    // The heap's walk waits for a quiet moment, as a user who reads what has come gives it.
    const auto isQuiet = [] {
        return background::isIdle() && !background::isFreeMemoryOwed() && !files::transfers().isBusy() && !isSliding();
    };
    // Handling the remaining events may start new loads, so quiet counts only if it still holds
    // afterwards.
    do {
        runUntil(isQuiet);
        // What the loop still holds, which may start more: test::settle() would sleep through that between its looks.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (!isQuiet());
}

double timeToPaint(const Action& action, const QList<Answer>& answers)
{
    return timed([&] {
        // Runs before the watch exists: only paints that come later, from the event loop, can
        // strike off an answer.
        action();
        const PaintWatch watch(answers);
        runUntil([&] { return watch.isDone(); });
    });
}

double longestStall(const Action& action, const QString& step)
{
    runUntilQuiet(); // Begun once all is quiet, the heap's walk that the last step asked for included.
    double longest = 0;
    QElapsedTimer sinceBeat;
    StallWatch watch(step);
    // While the event loop is blocked no beat comes, so the time between two beats is the length
    // of the stall.
    const auto beat = [&] {
        longest = std::max(longest, millisecondsOf(sinceBeat));
        sinceBeat.start();
        watch.beat();
    };
    QTimer heart;
    heart.setTimerType(Qt::PreciseTimer);
    heart.callOnTimeout(beat);
    heart.start(1ms);

    sinceBeat.start();
    action();
    runUntilQuiet();
    // Counts the stretch since the last tick, which no timer would report any more.
    beat();
    return longest;
}

double residentMib()
{
    return statusMib("VmRSS");
}

double peakGrowthMib(const Action& action)
{
    // The reset must come before the action, or an earlier peak would count. From 200 MiB, a peak
    // of 260 gives 60, even if memory falls back to 210 at the end.
    test::writeFile("/proc/self/clear_refs", "5"); // Resets the peak.
    const double before = residentMib();
    action();
    return statusMib("VmHWM") - before;
}

} // namespace quorvan::bench
