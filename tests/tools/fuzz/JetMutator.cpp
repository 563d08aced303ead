#include "JetMutator.h"

#include <QStringList>

#include <cstring>

namespace kiv::test {
namespace {

// The version byte of the file header: 0 is Jet 3.
constexpr qsizetype kVersionOffset = 0x14;
// Where a page keeps its kind, owner and row table: the bytes worth
// aiming at more often than the rest.
constexpr qsizetype kPageHeader = 64;

} // namespace

qsizetype JetMutator::pageSize(const QByteArray& file)
{
    return file.size() > kVersionOffset && file[kVersionOffset] == 0 ? 2048 : 4096;
}

JetMutator::Mutant JetMutator::mutate(const QByteArray& original)
{
    Mutant mutant{original, {}};
    const qsizetype page = pageSize(original);
    QStringList steps;
    const int count = 1 + int(below(3));
    for (int i = 0; i < count && mutant.bytes.size() >= 2 * page; ++i) {
        switch (below(10)) {
        case 0: steps.append(cut(mutant.bytes, page)); break;
        case 1: steps.append(swapPages(mutant.bytes, page)); break;
        case 2: steps.append(copyPage(mutant.bytes, page)); break;
        case 3: steps.append(zeroPage(mutant.bytes, page)); break;
        default: steps.append(flipBytes(mutant.bytes, page)); break;
        }
    }
    mutant.description = steps.join(QStringLiteral("; "));
    return mutant;
}

QString JetMutator::flipBytes(QByteArray& bytes, qsizetype page)
{
    QStringList flips;
    const int count = 1 + int(below(8));
    for (int i = 0; i < count; ++i) {
        const qsizetype at =
            below(2) == 0 ? below(bytes.size() / page) * page + below(kPageHeader) : below(bytes.size());
        const char mask = char(1 + below(255));
        bytes[at] = char(bytes[at] ^ mask);
        flips.append(QStringLiteral("%1^%2").arg(at).arg(quint8(mask), 2, 16, QLatin1Char('0')));
    }
    return QStringLiteral("xor ") + flips.join(QLatin1Char(','));
}

QString JetMutator::cut(QByteArray& bytes, qsizetype page)
{
    // Mostly at a page boundary, where a file still looks whole.
    const qsizetype pages = bytes.size() / page;
    const qsizetype size = below(4) == 0 ? page + below(bytes.size() - page) : (1 + below(pages - 1)) * page;
    bytes.truncate(size);
    return QStringLiteral("cut at %1").arg(size);
}

QString JetMutator::swapPages(QByteArray& bytes, qsizetype page)
{
    const qsizetype pages = bytes.size() / page;
    const qsizetype a = below(pages), b = below(pages);
    const QByteArray first = bytes.mid(a * page, page);
    std::memcpy(bytes.data() + a * page, bytes.constData() + b * page, size_t(page));
    std::memcpy(bytes.data() + b * page, first.constData(), size_t(page));
    return QStringLiteral("swap pages %1,%2").arg(a).arg(b);
}

QString JetMutator::copyPage(QByteArray& bytes, qsizetype page)
{
    const qsizetype pages = bytes.size() / page;
    const qsizetype from = below(pages), to = below(pages);
    std::memcpy(bytes.data() + to * page, bytes.constData() + from * page, size_t(page));
    return QStringLiteral("copy page %1 over %2").arg(from).arg(to);
}

QString JetMutator::zeroPage(QByteArray& bytes, qsizetype page)
{
    const qsizetype at = below(bytes.size() / page);
    std::memset(bytes.data() + at * page, 0, size_t(page));
    return QStringLiteral("zero page %1").arg(at);
}

} // namespace kiv::test
