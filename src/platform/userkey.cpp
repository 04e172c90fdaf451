/*
 * Fetches the user's key from one of two stores, the desktop's keyring or a private file, and
 * makes a random one where the store has none. Both ways hold a lock file while they look and
 * write, so that programs starting together do not store different keys. Failure gives an empty
 * array, never a key of the wrong size. The keyring's answer lasts as long as the process, even an
 * empty one, while the file is read at each call.
 */
#include "platform/userkey.h"

#include "platform/files.h"
#include "platform/paths.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QEventLoop>
#include <QFile>
#include <QLockFile>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>

#include <qt6keychain/keychain.h>

namespace quorvan::platform {

namespace {

using namespace std::chrono_literals;

/// Long enough to unlock the keyring by hand.
constexpr auto keyringTimeLimit = 45s;
constexpr auto lockTimeLimit = 5s;

bool keyringRuns()
{
    const auto has = [](const char* variable) { return !qEnvironmentVariableIsEmpty(variable); };
    // Without a screen nobody could answer the keyring's question for its password.
    const bool desktop = (has("DISPLAY") || has("WAYLAND_DISPLAY")) && qgetenv("QT_QPA_PLATFORM") != "offscreen";
    if (!desktop || !has("DBUS_SESSION_BUS_ADDRESS"))
        return false;

    const QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    return bus
        && (bus->isServiceRegistered("org.freedesktop.secrets") || bus->isServiceRegistered("org.kde.kwalletd5"));
}

QKeychain::Error run(QKeychain::Job& job)
{
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(keyringTimeLimit, &loop, [&loop] { loop.exit(1); });
    // The job lives on the caller's stack, so it must not delete itself when it finishes.
    job.setAutoDelete(false);
    job.setKey("local-files");
    job.start();
    // quit() ends the loop with 0 and the timer with 1, so a job that ran out of time counts as
    // OtherError.
    return loop.exec() == 0 ? job.error() : QKeychain::OtherError;
}

QByteArray askKeyring()
{
    QLockFile lock(userDataFolder() + "/keyring.lock");
    if (!keyringRuns() || !lock.tryLock(lockTimeLimit))
        return {};

    QKeychain::ReadPasswordJob read("Quorvan");
    // Only a missing entry leads on to a new key. After a refusal or a timeout a key may well
    // exist, and writing would replace it and make what it protects unreadable.
    if (const QKeychain::Error error = run(read); error != QKeychain::EntryNotFound)
        return error == QKeychain::NoError ? QByteArray::fromBase64(read.textData().toLatin1()) : QByteArray();

    const QByteArray key = randomBytes(userKeySize);
    QKeychain::WritePasswordJob write("Quorvan");
    write.setTextData(key.toBase64());
    return run(write) == QKeychain::NoError ? key : QByteArray();
}

QByteArray readKey(const QString& path)
{
    QFile file(path);
    const QByteArray key = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    return key.size() == userKeySize ? key : QByteArray();
}

} // namespace

QByteArray keyringKey()
{
    static const QByteArray key = [] {
        // The keyring's jobs need an event loop, which must not be the caller's.
        QByteArray answer;
        const std::unique_ptr<QThread> thread(QThread::create([&answer] { answer = askKeyring(); }));
        thread->start();
        thread->wait();
        return answer.size() == userKeySize ? answer : QByteArray();
    }();
    return key;
}

QByteArray fileKey()
{
    const QString path = userDataFolder() + "/secret.key";
    if (const QByteArray key = readKey(path); !key.isEmpty())
        return key;

    // Two programs that start together must end up with one key.
    QLockFile lock(path + ".lock");
    // The second look, under the lock, finds a key that another program wrote during the wait.
    if (lock.tryLock(lockTimeLimit) && readKey(path).isEmpty())
        writePrivateFile(path, randomBytes(userKeySize));
    return readKey(path);
}

QByteArray randomBytes(qsizetype count)
{
    QByteArray bytes(count, 0);
    std::ranges::generate(bytes, [] { return char(QRandomGenerator::system()->generate()); });
    return bytes;
}

} // namespace quorvan::platform
