/*
 * Rewords a std::exception as the given Failure, checking for a cancel first so it isn't reported
 * as an error.
 */
#include "files/job.h"

namespace quorvan::files {

void TtaskAcoes::attempt(Failure failure, const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& error) {
        control().throwIfStopped();
        failure.details = error.what();
        throw failure;
    }
}

} // namespace quorvan::files
