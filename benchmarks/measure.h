#pragma once

#include <QList>
#include <QString>

#include <functional>

class QWidget;

/// Clocks, gauges and the report. Times are in milliseconds and memory in MiB.
namespace quorvan::bench {

using Action = std::function<void()>;

/// One frame of a 60 Hz screen, which is added to the floor of what has to be painted.
inline constexpr double frameMs = 16;

class Samples {
public:
    void add(double value) { m_values.append(value); }
    double median() const;
    double highest() const;

private:
    QList<double> m_values;
};

/// Prints the figure's line, and fails the run when it is over its limit.
void report(const char* name, double value, double limit);

/// Prints what lies behind a figure, on the error stream.
void explain(const QString& what, double value, const char* unit = "ms");

double timed(const Action& action);

/// Handles events until the condition holds. Unlike test::waitFor() it never sleeps while an event waits.
void runUntil(const std::function<bool()>& condition);

/// Until no load or transfer is left, nothing slides, and closed windows are destroyed.
void runUntilQuiet();

/// The widget that shows an awaited answer; null as long as it does not show it.
using Answer = std::function<QWidget*()>;

/// From the start of the action until each answer has been painted.
double timeToPaint(const Action& action, const QList<Answer>& answers);

/// The longest time for which no event was handled, from the start of the action until all is quiet. The step names
/// what a StallWatch writes.
double longestStall(const Action& action, const QString& step = {});

double residentMib();

/// How far the resident memory rose during the action, at its peak.
double peakGrowthMib(const Action& action);

} // namespace quorvan::bench
