#pragma once

#include "shared/runner.h"

namespace quorvan::registration {

/// Calls a registration procedure in a transaction, on a worker of the loader, with the runner's dialogue on the main
/// thread. Its row gives a verdict and then the reason or a text that names the case, which a caller reads to ask after
/// the case should the commit go unanswered. A refusal is told here, and reaches `done` as Refused.
void registerCase(const TExecRaisErrorQuery& runner, Loader& loader, QString procedure, QList<db::Value> arguments,
                  std::function<void(TExecRaisErrorQuery::Answer)> done);

/// What registerCase() shows of a registered case; also for one whose registration was in doubt and has been found.
void announceRegistered();

} // namespace quorvan::registration
