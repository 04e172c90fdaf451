/*
 * Gives a process its own group, so that one signal reaches its descendants there too.
 */
#include "platform/processgroup.h"

#include <QProcess>

#include <signal.h>
#include <unistd.h>

namespace quorvan::platform {

void ownProcessGroup(QProcess& process)
{
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
}

void endProcessGroup(qint64 leader)
{
    // Zero would signal our own group.
    if (leader > 0)
        ::kill(-static_cast<pid_t>(leader), SIGKILL);
}

} // namespace quorvan::platform
