#include "platform/ruffle/SwfHeader.h"

#include <QFile>
#include <QtEndian>

namespace kiv::ruffle {
namespace {

// The largest movie read; far beyond an animation of a title's time.
constexpr qint64 kLargestMovie = 256 * 1024 * 1024;
constexpr int kTwipsPerPixel = 20;

enum TagCode : int { ShowFrame = 1, SetBackgroundColor = 9, FileAttributes = 69 };

// Reads the movie's bytes from the end of the 8-byte file header on.
class Reader {
public:
    explicit Reader(QByteArrayView bytes) : bytes_(bytes) {}

    bool has(qsizetype count) const { return at_ + count <= bytes_.size(); }
    quint8 u8() { return quint8(bytes_[at_++]); }
    quint16 u16()
    {
        const quint16 value = qFromLittleEndian<quint16>(bytes_.data() + at_);
        at_ += 2;
        return value;
    }
    quint32 u32()
    {
        const quint32 value = qFromLittleEndian<quint32>(bytes_.data() + at_);
        at_ += 4;
        return value;
    }
    void skip(qsizetype count) { at_ += count; }

    // A RECT: a 5-bit field width, then four signed fields.
    std::optional<QSize> rectangle()
    {
        if (!has(1))
            return std::nullopt;
        const int width = quint8(bytes_[at_]) >> 3;
        const qsizetype bits = 5 + 4 * qsizetype(width);
        if (!has((bits + 7) / 8))
            return std::nullopt;
        qint32 values[4];
        qsizetype bit = 5;
        for (qint32& value : values) {
            quint32 field = 0;
            for (int i = 0; i < width; ++i, ++bit)
                field = (field << 1) | ((quint8(bytes_[at_ + bit / 8]) >> (7 - bit % 8)) & 1);
            // Sign-extend the field.
            value = width > 0 && width < 32 && (field >> (width - 1)) ? qint32(field | ~((1u << width) - 1))
                                                                      : qint32(field);
        }
        at_ += (bits + 7) / 8;
        return QSize((values[1] - values[0]) / kTwipsPerPixel, (values[3] - values[2]) / kTwipsPerPixel);
    }

private:
    QByteArrayView bytes_;
    qsizetype at_ = 0;
};

} // namespace

std::optional<SwfHeader> SwfHeader::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestMovie)
        return std::nullopt;
    const QByteArray head = file.read(8);
    if (head.size() != 8 || head.mid(1, 2) != "WS" || (head[0] != 'F' && head[0] != 'C'))
        return std::nullopt;
    const quint32 length = qFromLittleEndian<quint32>(head.constData() + 4);
    if (length < 8 || length > kLargestMovie)
        return std::nullopt;
    QByteArray body = file.readAll();
    if (head[0] == 'C') {
        // qUncompress wants the length of what it makes in front, big-endian.
        char bigEndian[4];
        qToBigEndian(length - 8, bigEndian);
        body = qUncompress(QByteArray(bigEndian, 4) + body);
    }
    if (body.isEmpty())
        return std::nullopt;

    Reader reader(body);
    SwfHeader header;
    const std::optional<QSize> stage = reader.rectangle();
    if (!stage || stage->isEmpty() || !reader.has(4))
        return std::nullopt;
    header.stage = *stage;
    header.framesPerSecond = reader.u16() / 256.0;
    header.frames = reader.u16();
    // The first frame's tags say whether a background colour is set and
    // which ActionScript the movie has.
    while (reader.has(2)) {
        const quint16 code = reader.u16();
        qsizetype size = code & 0x3f;
        if (size == 0x3f) {
            if (!reader.has(4))
                break;
            size = reader.u32();
        }
        if (!reader.has(size))
            break;
        switch (code >> 6) {
        case SetBackgroundColor:
            if (size >= 3) {
                const int red = reader.u8();
                const int green = reader.u8();
                header.background = QColor(red, green, reader.u8());
                size -= 3;
            }
            break;
        case FileAttributes:
            if (size >= 1) {
                header.actionScript3 = reader.u8() & 0x08;
                size -= 1;
            }
            break;
        default: break;
        }
        if ((code >> 6) == ShowFrame || (code >> 6) == 0)
            break;
        reader.skip(size);
    }
    return header;
}

} // namespace kiv::ruffle
