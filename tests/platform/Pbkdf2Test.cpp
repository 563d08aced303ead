#include "platform/sqlcipher/Pbkdf2.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>

using namespace kiv;

namespace {

QByteArray opensslPbkdf2(const QByteArray& secret, const QByteArray& salt, int rounds, int length)
{
    QByteArray key(length, '\0');
    PKCS5_PBKDF2_HMAC_SHA1(secret.constData(), int(secret.size()),
                           reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()), rounds, length,
                           reinterpret_cast<unsigned char*>(key.data()));
    return key;
}

// Published vectors (RFC 6070) pin the algorithm itself.
TEST(Pbkdf2Test, PublishedVectors)
{
    struct Case {
        QByteArray secret, salt;
        int rounds, length;
        const char* hex;
    };
    const Case cases[] = {
        {"password", "salt", 1, 20, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
        {"password", "salt", 2, 20, "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
        {"password", "salt", 4096, 20, "4b007901b765489abead49d926f721d065a429c1"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {QByteArray("pass\0word", 9), QByteArray("sa\0lt", 5), 4096, 16, "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pbkdf2HmacSha1(c.secret, c.salt, c.rounds, c.length).toHex(), QByteArray(c.hex)) << c.secret.data();
}

// Lengths around the 20-byte block, secrets longer than a hash block and
// empty inputs give the same bytes as the library call.
TEST(Pbkdf2Test, MatchesOpenSslAtTheEdges)
{
    const QByteArray longSecret(150, 'k');
    const QByteArray salt16("0123456789abcdef");
    struct Case {
        QByteArray secret, salt;
        int rounds, length;
    };
    const Case cases[] = {
        {"q7bx2mw", salt16, 64000, 32}, {"q7bx2mw", salt16, 3, 1},        {"q7bx2mw", salt16, 3, 21},
        {"q7bx2mw", salt16, 3, 64},     {longSecret, salt16, 5, 40},      {QByteArray(64, 'x'), salt16, 5, 20},
        {QByteArray(), salt16, 2, 32},  {"q7bx2mw", QByteArray(), 2, 32},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pbkdf2HmacSha1(c.secret, c.salt, c.rounds, c.length),
                  opensslPbkdf2(c.secret, c.salt, c.rounds, c.length))
            << c.secret.size() << " byte secret, " << c.rounds << " rounds, " << c.length << " bytes";
    }
    EXPECT_EQ(pbkdf2HmacSha1("q7bx2mw", salt16, 5, 0), QByteArray());
}

} // namespace
