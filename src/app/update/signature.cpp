#include "app/update/signature.h"

#include <QCryptographicHash>
#include <QScopeGuard>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

namespace quorvan::app {

namespace {

const unsigned char* bytesOf(const QByteArray& array)
{
    return reinterpret_cast<const unsigned char*>(array.constData());
}

bool verifies(const QByteArray& message, const QByteArray& signature, const QByteArray& publicKey)
{
    // An error left in the thread's queue would be blamed on its next TLS connection.
    const auto forgetErrors = qScopeGuard(ERR_clear_error);
    const unsigned char* cursor = bytesOf(publicKey);
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(d2i_PUBKEY(nullptr, &cursor, publicKey.size()),
                                                                  EVP_PKEY_free);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    return key && context && EVP_PKEY_is_a(key.get(), "ED25519")
        && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1
        && EVP_DigestVerify(context.get(), bytesOf(signature), signature.size(), bytesOf(message), message.size()) == 1;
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
