#pragma once

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

namespace quorvan::platform {

/// The crypto library's functions, loaded the first time that one is needed, so that the start of the program maps
/// and binds the library on the thread of its set-up (setUpCrypto()) instead of before main(). Each has the type that
/// the library's header gives it; the program calls them through here alone, never by their own names.
struct CryptoLibrary {
    decltype(&OPENSSL_init_crypto) initCrypto;
    decltype(&ERR_clear_error) clearErrors;
    decltype(&EVP_CIPHER_fetch) cipherFetch;
    decltype(&EVP_CIPHER_free) cipherFree;
    decltype(&EVP_aes_256_gcm) aes256Gcm;
    decltype(&EVP_CIPHER_CTX_new) cipherContextNew;
    decltype(&EVP_CIPHER_CTX_free) cipherContextFree;
    decltype(&EVP_CIPHER_CTX_ctrl) cipherContextControl;
    decltype(&EVP_CipherInit_ex) cipherInit;
    decltype(&EVP_CipherUpdate) cipherUpdate;
    decltype(&EVP_CipherFinal_ex) cipherFinal;
    decltype(&d2i_PUBKEY) readPublicKey;
    decltype(&EVP_PKEY_free) keyFree;
    decltype(&EVP_PKEY_is_a) keyIsA;
    decltype(&EVP_MD_CTX_new) digestContextNew;
    decltype(&EVP_MD_CTX_free) digestContextFree;
    decltype(&EVP_DigestVerifyInit) verifyInit;
    decltype(&EVP_DigestVerify) verify;
};

/// Throws std::runtime_error, with a message for the user, when the library cannot be loaded; the next call tries
/// again.
const CryptoLibrary& crypto();

} // namespace quorvan::platform
