#include "shared/background.h"
#include "support/test.h"

#include <QElapsedTimer>

#include <semaphore>

using namespace quorvan;

namespace {

/// Runs the loop for that long, and says whether the heap was walked meanwhile.
bool walkedWithin(std::chrono::milliseconds span)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < span.count()) {
        if (!background::isFreeMemoryOwed())
            return true;
        QTest::qWait(5);
    }
    return !background::isFreeMemoryOwed();
}

/// Until the heap has been walked and the walk has ended.
void waitForTheWalk()
{
    QTRY_VERIFY_WITH_TIMEOUT(!background::isFreeMemoryOwed() && background::isIdle(), 5000);
}

} // namespace

class HeapWalkTest : public QObject {
    Q_OBJECT

private slots:
    void init() { waitForTheWalk(); }

    // The walk holds every thread's allocations, so it waits for a quiet moment: each call begins the wait again,
    // whichever thread makes it, and the heap is walked once the calls have stopped; calls that never stop do not put
    // it off for ever.
    void theWalkWaitsUntilTheCallsStop()
    {
        for (int call = 0; call < 8; ++call) {
            if (call % 2 == 0)
                background::returnFreeMemory();
            else
                background::run(background::returnFreeMemory); // As a value let go on a worker calls it.
            QVERIFY(!walkedWithin(std::chrono::milliseconds(20)));
        }
        waitForTheWalk();

        QElapsedTimer calling;
        calling.start();
        bool walked = false;
        while (!walked && calling.elapsed() < 5000) {
            background::returnFreeMemory();
            walked = walkedWithin(std::chrono::milliseconds(20));
        }
        QVERIFY(walked);
        waitForTheWalk();
    }

    // Work on its way, whose answer is to be shown, puts the walk off; work that goes on and on does not put it off for
    // ever.
    void workOnItsWayPutsTheWalkOff()
    {
        std::binary_semaphore answer(0);
        background::run([&answer] { answer.acquire(); });
        background::returnFreeMemory();
        QVERIFY(!walkedWithin(std::chrono::milliseconds(600)));
        answer.release();
        waitForTheWalk();

        std::binary_semaphore never(0);
        background::run([&never] { never.acquire(); });
        background::returnFreeMemory();
        QVERIFY(walkedWithin(std::chrono::seconds(5)));
        QVERIFY(!background::isIdle()); // Walked while that work still ran.
        never.release();
        waitForTheWalk();
    }
};

QUORVAN_TEST_MAIN(HeapWalkTest)
#include "tst_heapwalk.moc"
