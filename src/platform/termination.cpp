#include "platform/termination.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <openssl/crypto.h>
#include <openssl/evp.h>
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
    OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
}

void setUpCrypto()
{
    keepCryptoUntilExit();
    OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CONFIG | OPENSSL_INIT_ADD_ALL_CIPHERS | OPENSSL_INIT_ADD_ALL_DIGESTS
                            | OPENSSL_INIT_LOAD_CRYPTO_STRINGS,
                        nullptr);
    EVP_CIPHER_free(EVP_CIPHER_fetch(nullptr, "AES-256-GCM", nullptr));
}

} // namespace quorvan::platform
