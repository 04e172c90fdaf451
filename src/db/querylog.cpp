/*
 * Creates the one shared log at its first use.
 */
#include "db/querylog.h"

namespace quorvan::db {

QueryLog& QueryLog::instance()
{
    static QueryLog log;
    return log;
}

} // namespace quorvan::db
