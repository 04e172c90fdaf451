#include "platform/termination.h"

#include "platform/crypto.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/eventfd.h>

namespace quorvan::platform {

namespace {

int requests = -1;

/// Hardly anything may be called from a signal handler, so it only wakes the event loop.
void noteRequest(int)
{
    const int interruptedError = errno;
    ::eventfd_write(requests, 1);
    errno = interruptedError;
}

} // namespace

void exitOnTerminationRequest()
{
    requests = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (requests < 0)
        return;

    auto* notifier = new QSocketNotifier(requests, QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier] {
        notifier->setEnabled(false);
        QCoreApplication::exit(0);
    });

    struct sigaction action {};
    action.sa_handler = noteRequest;
    action.sa_flags = SA_RESTART | SA_RESETHAND; // A second request ends a program that hangs.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

void keepCryptoUntilExit()
{
    try {
        crypto().initCrypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
    } catch (const std::runtime_error& error) {
        // Each use of the library reports it again, as the failure of what needed it.
        qWarning("%s", error.what());
    }
}

void setUpCrypto()
{
    keepCryptoUntilExit();
    try {
        const CryptoLibrary& library = crypto();
        library.initCrypto(OPENSSL_INIT_LOAD_CONFIG | OPENSSL_INIT_ADD_ALL_CIPHERS | OPENSSL_INIT_ADD_ALL_DIGESTS
                               | OPENSSL_INIT_LOAD_CRYPTO_STRINGS,
                           nullptr);
        library.cipherFree(library.cipherFetch(nullptr, "AES-256-GCM", nullptr));
    } catch (const std::runtime_error&) {
        // keepCryptoUntilExit() has said so.
    }
}

} // namespace quorvan::platform
