#include "RowCodec.h"

#include <cstring>

namespace kiv::jet {
namespace {

enum Kind : char { kNull, kFalse, kTrue, kInteger, kDouble, kText, kBytes };

template <typename T> void put(QByteArray& out, T value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Reads a T at `at` when the bytes hold one.
template <typename T> bool take(const QByteArray& in, qsizetype& at, T& value)
{
    if (in.size() - at < qsizetype(sizeof value))
        return false;
    std::memcpy(&value, in.constData() + at, sizeof value);
    at += qsizetype(sizeof value);
    return true;
}

} // namespace

void RowCodec::append(QByteArray& out, const QVariantList& row)
{
    put(out, quint32(row.size()));
    for (const QVariant& v : row) {
        if (v.isNull()) {
            out.append(kNull);
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::Bool: out.append(v.toBool() ? kTrue : kFalse); break;
        case QMetaType::Double:
            out.append(kDouble);
            put(out, v.toDouble());
            break;
        case QMetaType::QString: {
            const QString& text = *static_cast<const QString*>(v.constData());
            out.append(kText);
            put(out, quint32(text.size()));
            out.append(reinterpret_cast<const char*>(text.constData()), text.size() * qsizetype(sizeof(QChar)));
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray& bytes = *static_cast<const QByteArray*>(v.constData());
            out.append(kBytes);
            put(out, quint32(bytes.size()));
            out.append(bytes);
            break;
        }
        default: out.append(kInteger); put(out, v.toLongLong());
        }
    }
}

bool RowCodec::read(const QByteArray& in, qsizetype& at, QVariantList& row)
{
    qsizetype p = at;
    quint32 count = 0;
    // Each value takes at least its kind byte.
    if (!take(in, p, count) || count > quint32(in.size() - p))
        return false;
    row.resize(qsizetype(count));
    for (QVariant& v : row) {
        char kind = 0;
        if (!take(in, p, kind))
            return false;
        switch (kind) {
        case kNull: v = QVariant(); break;
        case kFalse:
        case kTrue: v = QVariant(kind == kTrue); break;
        case kInteger: {
            qint64 value = 0;
            if (!take(in, p, value))
                return false;
            v = QVariant(value);
            break;
        }
        case kDouble: {
            double value = 0;
            if (!take(in, p, value))
                return false;
            v = QVariant(value);
            break;
        }
        case kText:
        case kBytes: {
            quint32 size = 0;
            if (!take(in, p, size))
                return false;
            const qsizetype bytes = kind == kText ? qsizetype(size) * qsizetype(sizeof(QChar)) : qsizetype(size);
            if (in.size() - p < bytes)
                return false;
            if (kind == kText)
                v = QVariant(QString(reinterpret_cast<const QChar*>(in.constData() + p), qsizetype(size)));
            else
                v = QVariant(QByteArray(in.constData() + p, bytes));
            p += bytes;
            break;
        }
        default: return false;
        }
    }
    at = p;
    return true;
}

} // namespace kiv::jet
