#include "SwfWriter.h"

#include <QtEndian>
#include <bit>
#include <cmath>

namespace kiv::swf {
namespace {

constexpr int kTwipsPerPixel = 20;

enum TagCode : int {
    ShowFrame = 1,
    DefineShape = 2,
    SetBackgroundColor = 9,
    DoAction = 12,
    PlaceObject2 = 26,
    RemoveObject2 = 28,
    FileAttributes = 69,
};

// SWF's bit fields: written most significant bit first, padded to a whole
// byte where a field of bytes follows.
class BitWriter {
public:
    void unsignedBits(quint32 value, int width)
    {
        for (int i = width - 1; i >= 0; --i) {
            pending_ = quint8((pending_ << 1) | ((value >> i) & 1));
            if (++held_ == 8)
                flush();
        }
    }
    void signedBits(qint32 value, int width) { unsignedBits(quint32(value) & ((1u << width) - 1), width); }

    // The width a signed field needs to hold every one of `values`.
    static int signedWidth(std::initializer_list<qint32> values)
    {
        int width = 1;
        for (const qint32 value : values) {
            const quint32 magnitude = quint32(value < 0 ? ~value : value);
            width = qMax(width, int(std::bit_width(magnitude)) + 1);
        }
        return width;
    }

    QByteArray bytes()
    {
        if (held_ > 0) {
            pending_ = quint8(pending_ << (8 - held_));
            flush();
        }
        return std::exchange(bytes_, {});
    }

private:
    void flush()
    {
        bytes_.append(char(pending_));
        pending_ = 0;
        held_ = 0;
    }

    QByteArray bytes_;
    quint8 pending_ = 0;
    int held_ = 0;
};

void appendU16(QByteArray& bytes, quint16 value)
{
    char little[2];
    qToLittleEndian(value, little);
    bytes.append(little, 2);
}

void appendU32(QByteArray& bytes, quint32 value)
{
    char little[4];
    qToLittleEndian(value, little);
    bytes.append(little, 4);
}

void appendRgb(QByteArray& bytes, const QColor& colour)
{
    bytes.append(char(colour.red())).append(char(colour.green())).append(char(colour.blue()));
}

QByteArray rectangle(const QRect& pixels)
{
    const qint32 left = pixels.left() * kTwipsPerPixel;
    const qint32 right = (pixels.left() + pixels.width()) * kTwipsPerPixel;
    const qint32 top = pixels.top() * kTwipsPerPixel;
    const qint32 bottom = (pixels.top() + pixels.height()) * kTwipsPerPixel;
    const int width = BitWriter::signedWidth({left, right, top, bottom});
    BitWriter bits;
    bits.unsignedBits(quint32(width), 5);
    for (const qint32 value : {left, right, top, bottom})
        bits.signedBits(value, width);
    return bits.bytes();
}

// Shape records of the outlines, all in the shape's one fill style: a
// move to each outline's first corner, then an edge to each next corner
// and back to the first.
QByteArray shapeRecords(const QList<QPolygon>& outlines)
{
    BitWriter bits;
    bits.unsignedBits(1, 4); // fill style index bits
    bits.unsignedBits(0, 4); // line style index bits
    bool first = true;
    for (const QPolygon& outline : outlines) {
        if (outline.size() < 3)
            continue;
        const QPoint start = outline.first() * kTwipsPerPixel;
        bits.unsignedBits(0, 1); // a style change
        bits.unsignedBits(0, 3); // no new styles, no line style, no second fill
        bits.unsignedBits(first ? 1 : 0, 1);
        bits.unsignedBits(1, 1); // a move
        const int moveWidth = BitWriter::signedWidth({start.x(), start.y()});
        bits.unsignedBits(quint32(moveWidth), 5);
        bits.signedBits(start.x(), moveWidth);
        bits.signedBits(start.y(), moveWidth);
        if (first)
            bits.unsignedBits(1, 1); // the fill, once for all outlines
        first = false;
        QPoint at = start;
        for (qsizetype i = 1; i <= outline.size(); ++i) {
            const QPoint to = outline[i % outline.size()] * kTwipsPerPixel;
            const QPoint delta = to - at;
            at = to;
            const int width = qMax(2, BitWriter::signedWidth({delta.x(), delta.y()}));
            bits.unsignedBits(0b11, 2); // a straight edge
            bits.unsignedBits(quint32(width - 2), 4);
            bits.unsignedBits(1, 1); // in both directions
            bits.signedBits(delta.x(), width);
            bits.signedBits(delta.y(), width);
        }
    }
    bits.unsignedBits(0, 6); // the end of the shape
    return bits.bytes();
}

} // namespace

SwfWriter::SwfWriter(int version, QSize stage, double framesPerSecond)
    : version_(version), stage_(stage), framesPerSecond_(framesPerSecond)
{
    if (version_ >= 8)
        tag(FileAttributes, QByteArray(4, '\0')); // ActionScript 1/2, local files only
}

void SwfWriter::setBackground(const QColor& colour)
{
    QByteArray body;
    appendRgb(body, colour);
    tag(SetBackgroundColor, body);
}

quint16 SwfWriter::defineShape(const QList<QPolygon>& outlines, const QColor& colour)
{
    const quint16 character = nextCharacter_++;
    QRect bounds;
    for (const QPolygon& outline : outlines)
        bounds |= outline.boundingRect();
    QByteArray body;
    appendU16(body, character);
    body.append(rectangle(bounds));
    body.append(char(1)); // one fill style: solid
    body.append(char(0));
    appendRgb(body, colour);
    body.append(char(0)); // no line styles
    body.append(shapeRecords(outlines));
    tag(DefineShape, body);
    return character;
}

void SwfWriter::place(quint16 character, quint16 depth, QPoint offset)
{
    QByteArray body;
    body.append(char(0x06)); // a character and a matrix
    appendU16(body, depth);
    appendU16(body, character);
    const QPoint twips = offset * kTwipsPerPixel;
    BitWriter matrix;
    matrix.unsignedBits(0, 2); // neither scaled nor rotated
    const int width = BitWriter::signedWidth({twips.x(), twips.y()});
    matrix.unsignedBits(quint32(width), 5);
    matrix.signedBits(twips.x(), width);
    matrix.signedBits(twips.y(), width);
    body.append(matrix.bytes());
    tag(PlaceObject2, body);
}

void SwfWriter::remove(quint16 depth)
{
    QByteArray body;
    appendU16(body, depth);
    tag(RemoveObject2, body);
}

void SwfWriter::doAction(const QByteArray& code)
{
    tag(DoAction, code + QByteArray(1, '\0'));
}

void SwfWriter::showFrame()
{
    tag(ShowFrame, {});
    ++frames_;
}

QByteArray SwfWriter::movie() const
{
    QByteArray body = rectangle(QRect(QPoint(), stage_));
    appendU16(body, quint16(std::lround(framesPerSecond_ * 256))); // 8.8 fixed point
    appendU16(body, frames_);
    body.append(tags_);
    body.append("\0\0", 2); // End
    QByteArray movie("FWS");
    movie.append(char(version_));
    appendU32(movie, quint32(8 + body.size()));
    return movie + body;
}

void SwfWriter::tag(int code, const QByteArray& body)
{
    // A short header holds lengths up to 62; 63 says a long one follows.
    if (body.size() < 63) {
        appendU16(tags_, quint16((code << 6) | body.size()));
    } else {
        appendU16(tags_, quint16((code << 6) | 63));
        appendU32(tags_, quint32(body.size()));
    }
    tags_.append(body);
}

} // namespace kiv::swf
