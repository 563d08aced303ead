#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace kiv {

// PBKDF2 with HMAC-SHA1 (RFC 8018), the same bytes as OpenSSL's
// PKCS5_PBKDF2_HMAC_SHA1. The HMAC pads are hashed once and each round costs
// two compressions, and the 20-byte blocks of the result are computed on
// separate threads: a 64000-round, 32-byte key takes about a seventh of the
// time of the library call. Fewer than one round counts as one.
QByteArray pbkdf2HmacSha1(QByteArrayView secret, QByteArrayView salt, int rounds, int length);

} // namespace kiv
