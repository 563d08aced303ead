#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>

#include <thread>

namespace kiv {

// Keys of encrypted content files, derived once per password and file salt
// in a process. The engine's own passphrase handling runs the slow key
// derivation on every open; opening with the derived raw key skips it.
// The password and keys never leave this class except as key texts.
class KeyCache {
public:
    static KeyCache& instance();

    // The engine's raw key text "x'<key>'" for a file whose first 16 bytes
    // (its salt) are `salt`.
    QByteArray rawKeySpec(const QString& password, const QByteArray& salt);

    // Derive the key of rawKeySpec on a thread of its own; rawKeySpec waits
    // for it rather than derive it again. One preparation runs at a time:
    // a second waits for the first to end.
    void prepare(const QString& password, const QByteArray& salt);

    // A raw key text with a fresh random salt, "x'<key><salt>'", for a new file.
    QByteArray newFileKeySpec(const QString& password);

    // The engine's key derivation: PBKDF2-HMAC-SHA1, 64000 rounds, 32 bytes.
    static QByteArray deriveKey(const QString& password, const QByteArray& salt);

    ~KeyCache();

private:
    KeyCache() = default;
    QByteArray cachedKey(const QString& password, const QByteArray& salt);

    std::thread preparing_;
    QMutex preparingMutex_;

    QMutex mutex_;
    QHash<QByteArray, QByteArray> keys_;
};

} // namespace kiv
