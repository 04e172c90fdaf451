#pragma once

#include "files/transfers.h"

namespace quorvan::test {

/// Handles events until no transfer is left, nor any load that their ends have started. settle() does not wait for
/// transfers, so that a test can act while one runs.
void finishTransfers();

/// Keeps the result of the job that it is given to.
class JobResult : public QObject {
public:
    operator files::Finished();

    /// Waits for all transfers.
    files::Result take();

private:
    std::optional<files::Result> m_result;
};

} // namespace quorvan::test
