/*
 * Turns a secret into a text that can be stored, and back. protect() takes the keyring's key, or
 * the file's when the keyring gives none, and writes which one it was as a prefix; unprotect()
 * picks the key by that prefix. Both go through crypt(), and any failure ends as an empty string.
 */
#include "platform/secrets.h"

#include "platform/crypto.h"
#include "platform/userkey.h"

#include <memory>
#include <optional>

// A value is the name of the key's place, then nonce, tag and AES-256-GCM cipher text in Base64. Naming the place
// keeps a value that was written without the keyring readable once it runs.
namespace quorvan::platform {

namespace {

constexpr QLatin1String inKeyring("keyring:");
constexpr QLatin1String inFile("file:");
constexpr int nonceSize = 12;
constexpr int tagSize = 16;

// The numbers are those that OpenSSL's cipher init takes as its direction.
enum Direction { Decrypt = 0, Encrypt = 1 };

const uchar* raw(const QByteArray& bytes)
{
    return reinterpret_cast<const uchar*>(bytes.constData());
}

/// Encrypting fills the tag; decrypting checks it.
std::optional<QByteArray> crypt(const CryptoLibrary& library, Direction direction, const QByteArray& key,
                                const QByteArray& nonce, const QByteArray& input, QByteArray& tag)
{
    // Frees the context on every way out.
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(library.cipherContextFree)> owner(library.cipherContextNew(),
                                                                                     library.cipherContextFree);
    EVP_CIPHER_CTX* cipher = owner.get();
    QByteArray output(input.size(), 0);
    auto* out = reinterpret_cast<uchar*>(output.data());
    int length = 0;
    const auto control = [&](int what) { return library.cipherContextControl(cipher, what, tagSize, tag.data()) == 1; };
    // The order matters: decrypting sets the expected tag before the final step, which checks it,
    // and encrypting can fetch the tag only after that step. An empty key, as from a missing
    // keyring, fails the size test. GCM output is as long as its input, so the buffer needs no
    // spare room.
    const bool done = cipher && key.size() == userKeySize
                   && library.cipherInit(cipher, library.aes256Gcm(), nullptr, raw(key), raw(nonce), direction) == 1
                   && library.cipherUpdate(cipher, out, &length, raw(input), int(input.size())) == 1
                   && (direction == Encrypt || control(EVP_CTRL_GCM_SET_TAG))
                   && library.cipherFinal(cipher, out + length, &length) == 1
                   && (direction == Decrypt || control(EVP_CTRL_GCM_GET_TAG));
    return done ? std::optional(output) : std::nullopt;
}

/// A library that cannot be loaded fails as a cipher that refuses the text does.
std::optional<QByteArray> crypt(Direction direction, const QByteArray& key, const QByteArray& nonce,
                                const QByteArray& input, QByteArray& tag)
{
    try {
        return crypt(crypto(), direction, key, nonce, input, tag);
    } catch (const std::runtime_error& error) {
        qWarning("%s", error.what());
        return std::nullopt;
    }
}

} // namespace

QString protect(const QString& secret)
{
    if (secret.isEmpty())
        return {};

    const bool keyring = !keyringKey().isEmpty();
    // New for each call, since GCM must never use a nonce twice with one key. The same secret
    // therefore gives a different text each time.
    const QByteArray nonce = randomBytes(nonceSize);
    QByteArray tag(tagSize, 0);
    const auto hidden = crypt(Encrypt, keyring ? keyringKey() : fileKey(), nonce, secret.toUtf8(), tag);
    return hidden ? (keyring ? inKeyring : inFile) + QString::fromLatin1((nonce + tag + *hidden).toBase64())
                  : QString();
}

QString unprotect(const QString& value)
{
    const bool keyring = value.startsWith(inKeyring);
    const QByteArray bytes = QByteArray::fromBase64(value.section(':', 1).toLatin1());
    // The nonce and the tag take 28 bytes, and protect() never encrypts an empty secret, so a
    // valid value has at least 29. A secret of 5 bytes makes 33, or 44 characters of Base64.
    if ((!keyring && !value.startsWith(inFile)) || bytes.size() <= nonceSize + tagSize)
        return {};

    // Bytes 0 to 11 are the nonce, 12 to 27 the tag, and the cipher text starts at 28.
    QByteArray tag = bytes.mid(nonceSize, tagSize);
    const auto secret =
        crypt(Decrypt, keyring ? keyringKey() : fileKey(), bytes.left(nonceSize), bytes.mid(nonceSize + tagSize), tag);
    return QString::fromUtf8(secret.value_or(QByteArray()));
}

} // namespace quorvan::platform
