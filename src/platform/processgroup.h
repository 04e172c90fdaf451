#pragma once

#include <QtGlobal>

class QProcess;

/// Programs that start programs of their own, such as an office suite, are ended whole.
namespace quorvan::platform {

/// Call before start(): the process becomes the leader of a process group of its own, to which the processes that it
/// starts belong too.
void ownProcessGroup(QProcess& process);

/// Ends at once every process still in the group that the process of that id leads.
void endProcessGroup(qint64 leader);

} // namespace quorvan::platform
