/*
 * Enlarges one table of a Jet file by editing the file's bytes in memory. mdbtools only finds the
 * table: layoutOf turns its catalog and table definition into file offsets. growJetTable then
 * appends copies of the table's data pages, adds bitmap pages that mark the old and new ones,
 * points the page map at those bitmaps and multiplies the row count. The copies come first because
 * the bitmaps need their final page numbers. A table that cannot be grown is refused before the
 * destination is opened.
 */
#include "JetTableGrower.h"

#include <QFile>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include <glib.h>

#include <mdbtools.h>

namespace kiv::test {
namespace {

constexpr unsigned char kDataPage = 0x01;
constexpr unsigned char kUsageBitmapPage = 0x05;
constexpr unsigned char kPageReferenceMap = 0x01;
constexpr int kBitmapStart = 4;
// Row offsets share their 16 bits with flags in the top three, so only the low 13 bits are a
// position.
constexpr int kOffsetMask = 0x1fff;
constexpr unsigned char kPrimaryKeyIndex = 1;
constexpr unsigned char kUniqueIndexFlag = 0x01;

// Being noreturn, it lets callers use a pointer right after the check that calls it.
[[noreturn]] void fail(const QString& what)
{
    throw std::runtime_error(what.toStdString());
}

// The low byte comes first, so the loop runs from the last byte down: bytes 34 12 (hex) with size
// 2 give 0x1234. The result holds at most four bytes.
quint32 readInt(const QByteArray& bytes, qsizetype at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | quint8(bytes[at + i]);
    return value;
}

void writeInt32(QByteArray& bytes, qsizetype at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (8 * i));
}

// What the file's layout says about the table.
struct TableLayout {
    qsizetype pageSize = 0;
    qsizetype rowCountOffset = 0; // in data pages
    quint32 tdefPage = 0;
    qsizetype numRowsAt = 0;          // file offset of the table's row count
    qsizetype mapAt = 0, mapSize = 0; // file offset and length of its page map
};

// `file` must hold the bytes of `source`, as offsets found through mdbtools are applied to it.
// They stay valid as long as bytes are only added at the end.
TableLayout layoutOf(const QString& source, const QString& table, const QByteArray& file)
{
    std::unique_ptr<MdbHandle, decltype(&mdb_close)> mdb(mdb_open(QFile::encodeName(source).constData(), MDB_NOFLAGS),
                                                         &mdb_close);
    if (!mdb || !mdb_read_catalog(mdb.get(), MDB_TABLE))
        fail(QStringLiteral("%1 is not a Jet file").arg(source));
    if (mdb->f->jet_version == MDB_VER_JET3)
        fail(QStringLiteral("only Jet 4 and ACE files can be grown"));
    MdbCatalogEntry* entry = nullptr;
    for (unsigned int i = 0; i < mdb->num_catalog; ++i) {
        auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        // The name must match in case too.
        if (e->object_type == MDB_TABLE && table == QString::fromUtf8(e->object_name))
            entry = e;
    }
    if (!entry)
        fail(QStringLiteral("no table %1").arg(table));
    // Declared after the handle, so it is freed before the handle is closed.
    std::unique_ptr<MdbTableDef, decltype(&mdb_free_tabledef)> def(mdb_read_table(entry), &mdb_free_tabledef);
    if (!def)
        fail(QStringLiteral("table %1 cannot be read").arg(table));
    if (GPtrArray* indexes = mdb_read_indices(def.get())) {
        for (unsigned int i = 0; i < indexes->len; ++i) {
            const auto* index = static_cast<const MdbIndex*>(g_ptr_array_index(indexes, i));
            // Repeated rows would bring the same key into a unique index again, so such a table is
            // refused.
            if (index->index_type == kPrimaryKeyIndex || (index->flags & kUniqueIndexFlag))
                fail(QStringLiteral("table %1 has a unique index").arg(table));
        }
    }

    TableLayout layout;
    layout.pageSize = mdb->fmt->pg_size;
    layout.rowCountOffset = mdb->fmt->row_count_offset;
    layout.tdefPage = quint32(entry->table_pg);
    const qsizetype tdef = qsizetype(layout.tdefPage) * layout.pageSize;
    layout.numRowsAt = tdef + mdb->fmt->tab_num_rows_offset;
    // The map is a row elsewhere: its page in the top three bytes, its
    // number on that page in the lowest.
    const quint32 mapRow = readInt(file, tdef + mdb->fmt->tab_usage_map_offset, 4);
    // A value of 0x00000501 means page 5, row 1.
    const qsizetype mapPage = qsizetype(mapRow >> 8) * layout.pageSize;
    const int row = int(mapRow & 0xff);
    // The two-byte row count is followed by one two-byte offset per row.
    const qsizetype offsets = mapPage + layout.rowCountOffset + 2;
    const qsizetype start = readInt(file, offsets + 2 * row, 2) & kOffsetMask;
    // Rows fill a page from its end downwards: row 0 ends at the page's end, and each later row
    // ends where the one before it starts.
    const qsizetype end = row == 0 ? layout.pageSize : readInt(file, offsets + 2 * (row - 1), 2) & kOffsetMask;
    layout.mapAt = mapPage + start;
    layout.mapSize = end - start;
    return layout;
}

} // namespace

qint64 growJetTable(const QString& source, const QString& destination, const QString& table, int copies)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1").arg(source));
    QByteArray file = in.readAll();
    const TableLayout layout = layoutOf(source, table, file);
    const qsizetype pageSize = layout.pageSize;

    std::vector<quint32> dataPages;
    for (quint32 page = 0; page < quint32(file.size() / pageSize); ++page) {
        const qsizetype at = qsizetype(page) * pageSize;
        // A data page names its table by the definition page stored at byte 4. The copies keep
        // that number and so belong to the same table.
        if (quint8(file[at]) == kDataPage && readInt(file, at + 4, 4) == layout.tdefPage)
            dataPages.push_back(page);
    }
    // A separate list, because dataPages grows inside the loop and each round must repeat the
    // first pages only.
    const std::vector<quint32> originals = dataPages;
    for (int c = 0; c < copies; ++c) {
        for (quint32 page : originals) {
            // Taken before the append, the page count is the number the copy will get.
            dataPages.push_back(quint32(file.size() / pageSize));
            file.append(file.mid(qsizetype(page) * pageSize, pageSize));
        }
    }

    // A map of the second kind: the numbers of bitmap pages, each covering
    // the next (page size - 4) * 8 pages of the file.
    const qsizetype pagesPerBitmap = (pageSize - kBitmapStart) * 8;
    // With 4096-byte pages a bitmap covers 4092 * 8 = 32736 pages, so a file of 40000 pages needs
    // two.
    const qsizetype bitmaps = (file.size() / pageSize + pagesPerBitmap) / pagesPerBitmap;
    // The map keeps its size, one kind byte and then four bytes per bitmap page: 69 bytes have
    // room for 17.
    if ((layout.mapSize - 1) / 4 < bitmaps)
        fail(QStringLiteral("the page map of %1 has no room for %2 bitmap pages").arg(table).arg(bitmaps));
    const quint32 firstBitmap = quint32(file.size() / pageSize);
    // Entries left over stay zero.
    QByteArray map(layout.mapSize, '\0');
    map[0] = char(kPageReferenceMap);
    for (qsizetype b = 0; b < bitmaps; ++b) {
        QByteArray bitmap(pageSize, '\0');
        bitmap[0] = char(kUsageBitmapPage);
        bitmap[1] = 0x01;
        for (quint32 page : dataPages) {
            if (page / pagesPerBitmap == quint32(b)) {
                // With 4096-byte pages, page 32740 is bit 4 of the second bitmap.
                const qsizetype bit = page % pagesPerBitmap;
                bitmap[kBitmapStart + bit / 8] = char(quint8(bitmap[kBitmapStart + bit / 8]) | 1 << (bit % 8));
            }
        }
        file.append(bitmap);
        writeInt32(map, 1 + 4 * b, firstBitmap + quint32(b));
    }
    // The new map is exactly as long as the old one, so the rows beside it on that page stay
    // untouched.
    std::memcpy(file.data() + layout.mapAt, map.constData(), size_t(map.size()));

    const qint64 rows = qint64(readInt(file, layout.numRowsAt, 4)) * (copies + 1);
    writeInt32(file, layout.numRowsAt, quint32(rows));

    QFile out(destination);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(file) != file.size())
        fail(QStringLiteral("cannot write %1").arg(destination));
    return rows;
}

} // namespace kiv::test
