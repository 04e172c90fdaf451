#include "figures.h"
#include "support/test.h"

using namespace quorvan;

/// Qt Test gives the benchmarks the sandbox and the helpers of the journeys, and chooses a group by its name.
class Benchmarks : public QObject {
    Q_OBJECT

private slots:
    void start() { bench::measureStart(); }
    void cases() { bench::measureCases(); }
    void grid() { bench::measureGrid(); }
    void stalls() { bench::measureStalls(); }
    void transfers() { bench::measureTransfers(); }
    void leaks() { bench::measureLeaks(); }
    void dashboard() { bench::measureDashboard(); }
    void finance() { bench::measureFinance(); }
    void reports() { bench::measureReports(); }
    void documents() { bench::measureDocuments(); }
};

QUORVAN_TEST_MAIN(Benchmarks)
#include "main.moc"
