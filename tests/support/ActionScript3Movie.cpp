#include "support/ActionScript3Movie.h"

#include <QtEndian>

namespace kiv::test {
namespace {

constexpr quint16 kFileAttributes = 69;
constexpr quint16 kDoAbc = 82;
constexpr quint32 kActionScript3 = 0x08;

QByteArray tag(quint16 code, const QByteArray& body)
{
    QByteArray bytes(6, '\0');
    qToLittleEndian<quint16>(quint16(code << 6 | 0x3f), bytes.data());
    qToLittleEndian<quint32>(quint32(body.size()), bytes.data() + 2);
    return bytes + body;
}

QByteArray u32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// An ActionScript byte code file of one script whose initialiser pushes
// its scope and returns: version 46.16, an empty constant pool, one method
// and its body.
QByteArray byteCode()
{
    return QByteArray::fromHex("1000"
                               "2e00" // minor, major version
                               "00"
                               "00"
                               "00"
                               "00"
                               "00"
                               "00"
                               "00" // ints, uints, doubles, strings, namespaces, sets, names
                               "01"
                               "00"
                               "00"
                               "00"
                               "00" // one method: no parameters, any result, no name, no flags
                               "00" // no metadata
                               "00" // no classes
                               "01"
                               "00"
                               "00" // one script: initialiser 0, no traits
                               "01"
                               "00"
                               "01"
                               "01"
                               "00"
                               "01" // one body: method 0, stack 1, locals 1, scopes 0 to 1
                               "03"
                               "d03047" // getlocal0, pushscope, returnvoid
                               "00"
                               "00"); // no exceptions, no traits
}

} // namespace

QByteArray actionScript3Movie(const QByteArray& movie)
{
    if (movie.size() < 9 || !movie.startsWith("FWS"))
        return {};
    // Header: signature and version (4), length (4), the stage rectangle
    // (5 bits of field size, then four fields), frame rate and count (4).
    const int fieldBits = quint8(movie[8]) >> 3;
    const int headerSize = 8 + (5 + 4 * fieldBits + 7) / 8 + 4;
    QByteArray result = movie.left(headerSize);
    result[3] = 10;
    result += tag(kFileAttributes, u32(kActionScript3));
    // Lazily initialised (1), with an empty name.
    result += tag(kDoAbc, u32(1) + QByteArray(1, '\0') + byteCode());
    result += movie.mid(headerSize);
    qToLittleEndian<quint32>(quint32(result.size()), result.data() + 4);
    return result;
}

} // namespace kiv::test
