#pragma once

namespace quorvan::platform {

/// Makes the system's requests to end the process (SIGTERM, SIGINT, SIGHUP) leave the event loop, so that the program
/// cleans up as on any other exit. Call it once, after the application object is made.
void exitOnTerminationRequest();

} // namespace quorvan::platform
