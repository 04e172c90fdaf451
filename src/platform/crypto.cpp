/*
 * Fills a table of OpenSSL function pointers at run time, on the first call of crypto(), and hands
 * out that one table from then on.
 */
#include "platform/crypto.h"

#include "platform/library.h"

namespace quorvan::platform {

namespace {

CryptoLibrary load()
{
    // This object ends with the function while the pointers live on, so the library has to stay
    // mapped after it is gone.
    const SharedLibrary library("libcrypto.so.3");
    CryptoLibrary loaded{};
    // The member's type comes from the header but the symbol is plain text, so the compiler does
    // not notice a name that belongs to another function.
    library.take(loaded.initCrypto, "OPENSSL_init_crypto");
    library.take(loaded.clearErrors, "ERR_clear_error");
    library.take(loaded.cipherFetch, "EVP_CIPHER_fetch");
    library.take(loaded.cipherFree, "EVP_CIPHER_free");
    library.take(loaded.aes256Gcm, "EVP_aes_256_gcm");
    library.take(loaded.cipherContextNew, "EVP_CIPHER_CTX_new");
    library.take(loaded.cipherContextFree, "EVP_CIPHER_CTX_free");
    library.take(loaded.cipherContextControl, "EVP_CIPHER_CTX_ctrl");
    library.take(loaded.cipherInit, "EVP_CipherInit_ex");
    library.take(loaded.cipherUpdate, "EVP_CipherUpdate");
    library.take(loaded.cipherFinal, "EVP_CipherFinal_ex");
    library.take(loaded.readPublicKey, "d2i_PUBKEY");
    library.take(loaded.keyFree, "EVP_PKEY_free");
    library.take(loaded.keyIsA, "EVP_PKEY_is_a");
    library.take(loaded.digestContextNew, "EVP_MD_CTX_new");
    library.take(loaded.digestContextFree, "EVP_MD_CTX_free");
    library.take(loaded.verifyInit, "EVP_DigestVerifyInit");
    library.take(loaded.verify, "EVP_DigestVerify");
    return loaded;
}

} // namespace

// Threads that arrive during the first load wait for it and then share the same table.
const CryptoLibrary& crypto()
{
    // A failed load leaves it uninitialised, so the next call tries again.
    static const CryptoLibrary library = load();
    return library;
}

} // namespace quorvan::platform
