#include "platform/sqlcipher/KeyCache.h"
#include "platform/sqlcipher/Pbkdf2.h"

#include <QCryptographicHash>
#include <QMutexLocker>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <mutex>
#include <system_error>
#include <thread>

namespace kiv {
namespace {

constexpr int kRounds = 64000;
constexpr int kKeyBytes = 32;
constexpr int kSaltBytes = 16;

// What the engine's first keyed page of a process makes OpenSSL set up: the
// provider's SHA-1 for its page MACs (and their key, derived in two rounds)
// and AES-256-CBC for the pages. That setting up costs a few milliseconds
// once per process, as much as a third of the key derivation, so it is done
// on a thread of its own while the key is derived.
void prepareCipherEngine()
{
    const unsigned char material[32] = {};
    unsigned char out[32];
    PKCS5_PBKDF2_HMAC_SHA1(reinterpret_cast<const char*>(material), sizeof material, material, 16, 2, sizeof out, out);
    if (EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new()) {
        EVP_CipherInit_ex(context, EVP_aes_256_cbc(), nullptr, material, material, 0);
        EVP_CIPHER_CTX_free(context);
    }
}

// The key of a password and salt met for the first time; the first of the
// process also has the engine prepared meanwhile.
QByteArray derivedKey(const QString& password, const QByteArray& salt)
{
    static std::once_flag prepared;
    std::thread preparing;
    std::call_once(prepared, [&preparing] {
        try {
            preparing = std::thread(prepareCipherEngine);
        } catch (const std::system_error&) {
            prepareCipherEngine(); // no thread to spare: at once
        }
    });
    QByteArray key = KeyCache::deriveKey(password, salt);
    if (preparing.joinable())
        preparing.join();
    return key;
}

} // namespace

KeyCache& KeyCache::instance()
{
    static KeyCache cache;
    return cache;
}

QByteArray KeyCache::deriveKey(const QString& password, const QByteArray& salt)
{
    return pbkdf2HmacSha1(password.toUtf8(), salt, kRounds, kKeyBytes);
}

QByteArray KeyCache::cachedKey(const QString& password, const QByteArray& salt)
{
    // The cache is indexed by a hash of password and salt, so the table
    // itself holds no password.
    const QByteArray index = QCryptographicHash::hash(salt + '\0' + password.toUtf8(), QCryptographicHash::Sha256);
    QMutexLocker lock(&mutex_);
    auto it = keys_.find(index);
    if (it == keys_.end())
        it = keys_.insert(index, derivedKey(password, salt));
    return *it;
}

KeyCache::~KeyCache()
{
    if (preparing_.joinable())
        preparing_.join();
}

void KeyCache::prepare(const QString& password, const QByteArray& salt)
{
    QMutexLocker lock(&preparingMutex_);
    if (preparing_.joinable())
        preparing_.join();
    try {
        preparing_ = std::thread([this, password, salt = salt.left(kSaltBytes)] { cachedKey(password, salt); });
    } catch (const std::system_error&) {
        // No thread to spare: the open derives the key itself.
    }
}

QByteArray KeyCache::rawKeySpec(const QString& password, const QByteArray& salt)
{
    return "x'" + cachedKey(password, salt.left(kSaltBytes)).toHex() + "'";
}

QByteArray KeyCache::newFileKeySpec(const QString& password)
{
    QByteArray salt(kSaltBytes, '\0');
    RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltBytes);
    return "x'" + cachedKey(password, salt).toHex() + salt.toHex() + "'";
}

} // namespace kiv
