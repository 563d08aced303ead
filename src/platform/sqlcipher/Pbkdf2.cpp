/*
 * Derives a key of a requested length from a secret and a salt by chaining HMAC-SHA1 rounds.
 * pbkdf2HmacSha1 builds one HmacSha1, whose two keyed states are read by every block, and runs
 * deriveBlock once per 20-byte block, each writing to its own slice of one buffer. Within a block,
 * first must run before next, because next works in place on the digest that first produced.
 * Helper threads are joined before the buffer is read and before the shared states are wiped.
 */
#include "platform/sqlcipher/Pbkdf2.h"

// The one-block SHA-1 transform is the fastest way to run the rounds
// (it uses the processor's SHA instructions); OpenSSL 3 marks it deprecated
// in favour of EVP, whose per-call overhead is what this file avoids.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

namespace kiv {
namespace {

constexpr int kBlockBytes = SHA_CBLOCK;         // 64
constexpr int kDigestBytes = SHA_DIGEST_LENGTH; // 20

// SHA-1 is defined on big-endian words, so the bytes are placed by shifts, whatever the
// processor's order: 0x01020304 becomes 01 02 03 04.
void putBigEndian(std::uint32_t value, unsigned char* out)
{
    out[0] = static_cast<unsigned char>(value >> 24);
    out[1] = static_cast<unsigned char>(value >> 16);
    out[2] = static_cast<unsigned char>(value >> 8);
    out[3] = static_cast<unsigned char>(value);
}

void putDigest(const SHA_CTX& state, unsigned char* out)
{
    putBigEndian(state.h0, out);
    putBigEndian(state.h1, out + 4);
    putBigEndian(state.h2, out + 8);
    putBigEndian(state.h3, out + 12);
    putBigEndian(state.h4, out + 16);
}

// HMAC-SHA1 with the key's inner and outer pads already absorbed.
class HmacSha1 {
public:
    // A secret longer than 64 bytes is replaced by its 20-byte SHA-1 digest; a shorter one is
    // padded with zeros, and an empty one leaves the block all zero.
    explicit HmacSha1(QByteArrayView secret)
    {
        unsigned char key[kBlockBytes] = {};
        if (secret.size() > kBlockBytes)
            SHA1(reinterpret_cast<const unsigned char*>(secret.data()), size_t(secret.size()), key);
        else if (!secret.isEmpty())
            std::memcpy(key, secret.data(), size_t(secret.size()));
        unsigned char pad[kBlockBytes];
        for (int i = 0; i < kBlockBytes; ++i)
            pad[i] = key[i] ^ 0x36;
        SHA1_Init(&inner_);
        SHA1_Update(&inner_, pad, kBlockBytes);
        for (int i = 0; i < kBlockBytes; ++i)
            pad[i] = key[i] ^ 0x5c;
        SHA1_Init(&outer_);
        SHA1_Update(&outer_, pad, kBlockBytes);
        OPENSSL_cleanse(key, sizeof key);
        OPENSSL_cleanse(pad, sizeof pad);
    }
    ~HmacSha1()
    {
        OPENSSL_cleanse(&inner_, sizeof inner_);
        OPENSSL_cleanse(&outer_, sizeof outer_);
    }
    HmacSha1(const HmacSha1&) = delete;
    HmacSha1& operator=(const HmacSha1&) = delete;

    // The first round: the MAC of salt and the block's index.
    void first(QByteArrayView salt, std::uint32_t index, unsigned char* out) const
    {
        unsigned char count[4];
        putBigEndian(index, count);
        // Working on a copy leaves inner_ and outer_ as the constructor set them, so several
        // threads can use one object at once.
        SHA_CTX state = inner_;
        SHA1_Update(&state, salt.data(), size_t(salt.size()));
        SHA1_Update(&state, count, sizeof count);
        SHA1_Final(out, &state);
        state = outer_;
        SHA1_Update(&state, out, kDigestBytes);
        SHA1_Final(out, &state);
        OPENSSL_cleanse(&state, sizeof state);
    }

    // Every later round: `message` holds the previous digest in its first 20
    // bytes followed by SHA-1 padding for a 84-byte message, and receives the
    // new digest in place.
    void next(unsigned char* message) const
    {
        SHA_CTX state = inner_;
        SHA1_Transform(&state, message);
        // Only the first 20 bytes are overwritten, so the padding behind them stays valid for the
        // outer transform and for the next round.
        putDigest(state, message);
        state = outer_;
        SHA1_Transform(&state, message);
        putDigest(state, message);
    }

private:
    SHA_CTX inner_;
    SHA_CTX outer_;
};

void deriveBlock(const HmacSha1& mac, QByteArrayView salt, int rounds, std::uint32_t index, unsigned char* out)
{
    unsigned char message[kBlockBytes] = {};
    mac.first(salt, index, message);
    unsigned char sum[kDigestBytes];
    std::memcpy(sum, message, kDigestBytes);
    // The length counts the 64 pad bytes already absorbed: 84 bytes are 672 bits, 0x02A0, so the
    // last two bytes become 02 and A0. The bytes between the 0x80 marker and the length must stay
    // zero.
    constexpr std::uint32_t paddedBits = (kBlockBytes + kDigestBytes) * 8;
    message[kDigestBytes] = 0x80;
    message[kBlockBytes - 2] = static_cast<unsigned char>(paddedBits >> 8);
    message[kBlockBytes - 1] = static_cast<unsigned char>(paddedBits);
    // Counting starts at 1 because first was already a round; with one round the sum is just that
    // first digest.
    for (int round = 1; round < rounds; ++round) {
        mac.next(message);
        for (int i = 0; i < kDigestBytes; ++i)
            sum[i] ^= message[i];
    }
    std::memcpy(out, sum, kDigestBytes);
    OPENSSL_cleanse(sum, sizeof sum);
    OPENSSL_cleanse(message, sizeof message);
}

} // namespace

QByteArray pbkdf2HmacSha1(QByteArrayView secret, QByteArrayView salt, int rounds, int length)
{
    const HmacSha1 mac(secret);
    rounds = std::max(rounds, 1);
    length = std::max(length, 0);
    // Rounded up to whole blocks: 32 bytes need (32 + 19) / 20 = 2 blocks, and the last 8 of their
    // 40 bytes are dropped below. A length of 0 gives no blocks and an empty key.
    const int blocks = (length + kDigestBytes - 1) / kDigestBytes;
    std::vector<unsigned char> digests(size_t(blocks) * kDigestBytes);
    std::vector<std::thread> helpers;
    helpers.reserve(size_t(blocks));
    for (int b = 1; b < blocks; ++b) {
        unsigned char* out = digests.data() + b * kDigestBytes;
        try {
            // The object is passed by reference, as it cannot be copied, and salt is only a view;
            // both stay alive because the helpers are joined before returning.
            helpers.emplace_back(deriveBlock, std::cref(mac), salt, rounds, std::uint32_t(b + 1), out);
        } catch (const std::system_error&) {
            deriveBlock(mac, salt, rounds, std::uint32_t(b + 1), out); // no thread to spare
        }
    }
    // The calling thread computes block 1 itself, so a 32-byte key starts a single helper, for
    // block 2.
    if (blocks > 0)
        deriveBlock(mac, salt, rounds, 1, digests.data());
    for (std::thread& t : helpers)
        t.join();
    QByteArray key(reinterpret_cast<const char*>(digests.data()), length);
    OPENSSL_cleanse(digests.data(), digests.size());
    return key;
}

} // namespace kiv
