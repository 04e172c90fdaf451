#pragma once

namespace quorvan::platform {

/// Makes the system's requests to end the process (SIGTERM, SIGINT, SIGHUP) leave the event loop, so that the program
/// cleans up as on any other exit. Call it once, after the application object is made.
void exitOnTerminationRequest();

/// Keeps the crypto library's state until the process is gone, instead of tearing it down among the exit handlers.
/// A thread that Qt has ended may still be running its thread-exit cleanup, the crypto library's included, when
/// main() returns: torn down under it, the library would lose that thread's state or free what the thread still uses.
/// Call it first in main(), before anything uses the library, since only its first set-up decides. It loads the
/// library (crypto()); one that cannot be loaded is only warned of here.
void keepCryptoUntilExit();

/// keepCryptoUntilExit(), then the rest of the crypto library's set-up, which its first cipher would otherwise do on
/// the spot: its configuration file, its tables of algorithms and its default provider's AES-GCM, which protect()
/// takes. Several milliseconds, so the program runs it on a thread of its own as it starts.
void setUpCrypto();

} // namespace quorvan::platform
