#include "platform/sqlcipher/KeyCache.h"
#include "platform/sqlcipher/Pbkdf2.h"

#include <QCryptographicHash>
#include <QMutexLocker>

#include <openssl/rand.h>

namespace kiv {
namespace {

constexpr int kRounds = 64000;
constexpr int kKeyBytes = 32;
constexpr int kSaltBytes = 16;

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
        it = keys_.insert(index, deriveKey(password, salt));
    return *it;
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
