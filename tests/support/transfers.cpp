/*
 * Waits until file transfers have ended and hands a job's result to the test.
 */
#include "support/transfers.h"

#include "support/gui.h"

namespace quorvan::test {

void finishTransfers()
{
    // Events handled by settle() may start another transfer, hence the loop.
    do {
        waitFor([] { return !files::transfers().isBusy(); }, "the transfers to end");
        settle();
    } while (files::transfers().isBusy());
}

JobResult::operator files::Finished()
{
    return {this, [this](const files::Result& result) { m_result = result; }};
}

files::Result JobResult::take()
{
    finishTransfers();
    if (!m_result)
        abortTest("The job gave no result");
    // Empties the member, so that a later job without a result is noticed.
    return *std::exchange(m_result, {});
}

} // namespace quorvan::test
