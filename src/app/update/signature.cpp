/*
 * Decides whether a file on disk is the one its publisher signed. The file is hashed with SHA-256,
 * the hash goes with the name and edition into the text from declaracao, and the Ed25519 signature
 * is checked over that text, not over the file itself. A failure on the way, from an unreadable
 * file to a missing library, ends as false rather than as an exception.
 */
#include "app/update/signature.h"

#include "platform/crypto.h"

#include <QCryptographicHash>
#include <QScopeGuard>

namespace quorvan::app {

namespace {

const unsigned char* bytesOf(const QByteArray& array)
{
    return reinterpret_cast<const unsigned char*>(array.constData());
}

bool verifies(const platform::CryptoLibrary& library, const QByteArray& message, const QByteArray& signature,
              const QByteArray& publicKey)
{
    // An error left in the thread's queue would be blamed on its next TLS connection.
    const auto forgetErrors = qScopeGuard(library.clearErrors);
    // The reader moves the pointer it is given past the bytes it has parsed, so it gets a copy.
    const unsigned char* cursor = bytesOf(publicKey);
    const std::unique_ptr<EVP_PKEY, decltype(library.keyFree)> key(
        library.readPublicKey(nullptr, &cursor, publicKey.size()), library.keyFree);
    const std::unique_ptr<EVP_MD_CTX, decltype(library.digestContextFree)> context(library.digestContextNew(),
                                                                                   library.digestContextFree);
    // The order matters: a null key or context stops here before use, and a key of another
    // algorithm is refused. No digest is named because Ed25519 hashes the message itself. Both
    // calls must return exactly 1, since an error may be negative and would count as true.
    return key && context && library.keyIsA(key.get(), "ED25519")
        && library.verifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1
        && library.verify(context.get(), bytesOf(signature), signature.size(), bytesOf(message), message.size()) == 1;
}

/// Without the crypto library no signature is authentic.
bool verifies(const QByteArray& message, const QByteArray& signature, const QByteArray& publicKey)
{
    try {
        return verifies(platform::crypto(), message, signature, publicKey);
    } catch (const std::runtime_error& error) {
        qWarning("%s", error.what());
        return false;
    }
}

} // namespace

bool isAutentico(const QString& arquivo, const Publicacao& publicacao, const QByteArray& assinatura,
                 const QString& chavePublica)
{
    QFile file(arquivo);
    QCryptographicHash sha256(QCryptographicHash::Sha256);
    return file.open(QIODevice::ReadOnly) && sha256.addData(&file)
        && verifies(declaracao(publicacao, sha256.result()), assinatura,
                    QByteArray::fromBase64(chavePublica.toLatin1()));
}

} // namespace quorvan::app
