/*
 * Makes changed copies of Jet 4 and ACE files for the tests by patching their bytes. Each public
 * function loads the source into a byte array and also opens it with libmdb through JetTable,
 * which finds the pages, rows and columns to change. The patches go into the array alone, so
 * libmdb goes on seeing the source as it was, and the array is written to the destination last.
 * When a table is grown, KeyMaker first learns the existing keys and then gives the copied rows
 * new ones. Whatever cannot be handled ends in a std::runtime_error.
 */
#include "JetFixtures.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include <glib.h>

#include <mdbtools.h>

namespace kiv::test {
namespace {

// The first byte of a page tells its kind, and the first byte of a page map tells the kind of map.
constexpr unsigned char kDataPage = 0x01;
constexpr unsigned char kUsageBitmapPage = 0x05;
constexpr unsigned char kPageReferenceMap = 0x01;
constexpr int kBitmapStart = 4;
// The low 13 bits of a row's entry are its offset on the page; the flags above them have to be
// masked off before any arithmetic.
constexpr int kOffsetMask = 0x1fff;
constexpr int kRowNotHere = 0xc000; // deleted, or moved to another page
// An index of this type or with the flag below does not allow repeated values, so its columns need
// new values in every copied row.
constexpr unsigned char kPrimaryKeyIndex = 1;
constexpr unsigned char kUniqueIndexFlag = 0x01;

// Being [[noreturn]], it can end a function such as columnDefinition that has no value to return.
[[noreturn]] void fail(const QString& what)
{
    throw std::runtime_error(what.toStdString());
}

// Reads a little-endian number of up to four bytes, starting with the highest: the bytes 34 12
// give 0x12 first and then 0x1234.
quint32 readInt(const unsigned char* bytes, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

void writeInt32(unsigned char* bytes, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

// The pointer holds only until the array grows or is shared, so callers take it anew after each
// append.
unsigned char* at(QByteArray& bytes, qsizetype offset)
{
    return reinterpret_cast<unsigned char*>(bytes.data()) + offset;
}

const unsigned char* at(const QByteArray& bytes, qsizetype offset)
{
    return reinterpret_cast<const unsigned char*>(bytes.constData()) + offset;
}

QByteArray readFile(const QString& path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1").arg(path));
    return in.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
        fail(QStringLiteral("cannot write %1").arg(path));
}

// A text key as stored: compressed (one byte a letter after FF FE) or
// UTF-16. Only texts of one byte per letter in the compressed form are
// handled, which is what keys of digits and letters look like.
struct StoredText {
    int first = 0; // offset of the first letter in the field
    int step = 2;  // bytes per letter
    int length = 0;
};

// Tells the two forms apart by the FF FE mark: FF FE 41 42 gives first 2, step 1 and length 2,
// while 41 00 42 00 gives first 0, step 2 and the same length.
StoredText storedText(const unsigned char* field, int size)
{
    if (size >= 2 && field[0] == 0xff && field[1] == 0xfe) {
        // A zero byte inside a compressed text switches to two bytes a letter, and then one step
        // width no longer fits the whole field.
        if (std::memchr(field + 2, 0, size_t(size - 2)))
            fail(QStringLiteral("a key text switches compression"));
        return {2, 1, size - 2};
    }
    return {0, 2, size / 2};
}

// A table of a Jet file, opened by libmdb, to find its bytes in the file.
class JetTable {
public:
    JetTable(const QString& source, const QString& table)
        : mdb_(mdb_open(QFile::encodeName(source).constData(), MDB_NOFLAGS), &mdb_close)
    {
        if (!mdb_ || !mdb_read_catalog(mdb_.get(), MDB_TABLE))
            fail(QStringLiteral("%1 is not a Jet file").arg(source));
        // Jet 3 stores text without UTF-16 and counts a row's columns in one byte, where
        // storedText and makeYesNoColumn expect the Jet 4 forms.
        if (mdb_->f->jet_version == MDB_VER_JET3)
            fail(QStringLiteral("only Jet 4 and ACE files can be grown"));
        MdbCatalogEntry* entry = nullptr;
        for (unsigned int i = 0; i < mdb_->num_catalog; ++i) {
            auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb_->catalog, i));
            if (e->object_type == MDB_TABLE && table == QString::fromUtf8(e->object_name))
                entry = e;
        }
        if (!entry)
            fail(QStringLiteral("no table %1").arg(table));
        def_.reset(mdb_read_table(entry));
        if (!def_ || !mdb_read_columns(def_.get()))
            fail(QStringLiteral("table %1 cannot be read").arg(table));
        mdb_read_indices(def_.get());
        // A table without indexes leaves keyColumns_ empty, and forEachKey then does nothing.
        for (unsigned int i = 0; def_->indices && i < def_->indices->len; ++i) {
            const auto* index = static_cast<const MdbIndex*>(g_ptr_array_index(def_->indices, i));
            if (index->index_type != kPrimaryKeyIndex && !(index->flags & kUniqueIndexFlag))
                continue;
            for (unsigned int k = 0; k < index->num_keys; ++k) {
                // Index entries count columns from 1, while the colnum of a cracked field counts
                // from 0.
                const int column = index->key_col_num[k] - 1;
                // A column can belong to several unique indexes but must get only one new value
                // per row.
                if (!keyColumns_.contains(column))
                    keyColumns_.append(column);
            }
        }
        fields_.resize(def_->num_cols);
        pageSize_ = mdb_->fmt->pg_size;
        tdefPage_ = quint32(entry->table_pg);
    }

    qsizetype pageSize() const { return pageSize_; }
    quint32 tdefPage() const { return tdefPage_; }
    qsizetype numRowsOffset() const { return qsizetype(tdefPage_) * pageSize_ + mdb_->fmt->tab_num_rows_offset; }

    // File offset and length of the table's page map, which is a row
    // elsewhere: its page in the top three bytes, its number there in the
    // lowest.
    std::pair<qsizetype, qsizetype> mapRow(const QByteArray& file) const
    {
        // The value 0x00001203 means row 3 on page 0x12, which is page 18 and starts at 18 * 4096
        // = 73728 in a file with pages of 4096 bytes.
        const quint32 where = readInt(at(file, qsizetype(tdefPage_) * pageSize_ + mdb_->fmt->tab_usage_map_offset), 4);
        const qsizetype page = qsizetype(where >> 8) * pageSize_;
        const auto [start, end] = rowBounds(at(file, page), int(where & 0xff));
        return {page + start, end - start};
    }

    // Calls `row(start, size, fields)` for every row of the data page
    // `page`, with the row's offset and length on the page and its fields
    // as libmdb cracks them (offsets on the page too).
    template <typename F> void forEachRow(quint32 page, F row)
    {
        // This fills pg_buf, from which the rest of the loop and mdb_crack_row read. A callback
        // must therefore not make libmdb load another page.
        if (mdb_read_pg(mdb_.get(), page) != pageSize_)
            fail(QStringLiteral("page %1 cannot be read").arg(page));
        const int rows = int(readInt(mdb_->pg_buf + mdb_->fmt->row_count_offset, 2));
        for (int r = 0; r < rows; ++r) {
            const int offset = int(readInt(rowOffsetAt(mdb_->pg_buf, r), 2));
            // Such an entry has no row data of this table here, but it keeps its number, so the
            // rows after it are still found by their own index.
            if (offset & kRowNotHere)
                continue;
            const auto [start, end] = rowBounds(mdb_->pg_buf, r);
            if (mdb_crack_row(def_.get(), int(start), size_t(end - start), fields_.data()) < 0)
                fail(QStringLiteral("a row on page %1 cannot be read").arg(page));
            row(start, end - start, fields_);
        }
    }

    // Calls `key(column, field, size)` for the key fields of every row of
    // the data page `page`, with `field` pointing into `copy`, a copy of the
    // page.
    template <typename F> void forEachKey(quint32 page, unsigned char* copy, F key)
    {
        if (keyColumns_.isEmpty())
            return;
        // Positions come from the page as libmdb reads it from the source, while the pointer
        // handed out leads into `copy`. This works because new keys are as long as the old ones
        // and nothing on the page moves.
        forEachRow(page, [&](qsizetype, qsizetype, const std::vector<MdbField>& fields) {
            for (const MdbField& field : fields) {
                if (keyColumns_.contains(field.colnum) && !field.is_null)
                    key(column(field.colnum), copy + field.start, field.siz);
            }
        });
    }

    // The data pages of the table, in file order.
    std::vector<quint32> dataPages(const QByteArray& file) const
    {
        std::vector<quint32> pages;
        for (quint32 page = 0; page < quint32(file.size() / pageSize_); ++page) {
            const unsigned char* bytes = at(file, qsizetype(page) * pageSize_);
            // Bytes 4 to 7 of a data page hold the page number of the table definition it belongs
            // to. Looking at every page this way finds the data without reading the page map.
            if (bytes[0] == kDataPage && readInt(bytes + 4, 4) == tdefPage_)
                pages.push_back(page);
        }
        return pages;
    }

    // The column called `name`, and the file offset of its type in the
    // table definition.
    std::pair<MdbColumn*, qsizetype> columnDefinition(const QByteArray& file, const QString& name) const
    {
        const MdbFormatConstants* fmt = mdb_->fmt;
        // The column entries come after the header and one entry for each real index, so their
        // start depends on the table.
        const qsizetype first = qsizetype(tdefPage_) * pageSize_ + fmt->tab_cols_start_offset +
                                qsizetype(def_->num_real_idxs) * fmt->tab_ridx_entry_size;
        for (unsigned int i = 0; i < def_->num_cols; ++i) {
            MdbColumn* col = column(int(i));
            if (name != QString::fromUtf8(col->name))
                continue;
            for (unsigned int k = 0; k < def_->num_cols; ++k) {
                const qsizetype entry = first + qsizetype(k) * fmt->tab_col_entry_size;
                if (entry + fmt->tab_col_entry_size > qsizetype(tdefPage_ + 1) * pageSize_)
                    break; // the definitions go on on another page
                // The entry is matched by the column's number in the row, not by its position in
                // libmdb's list, so the two orders need not agree.
                if (int(readInt(at(file, entry + fmt->tab_row_col_num_offset), 2)) == col->row_col_num)
                    return {col, entry};
            }
            fail(QStringLiteral("the definition of column %1 is not on the table's first page").arg(name));
        }
        fail(QStringLiteral("no column %1").arg(name));
    }

    MdbColumn* column(int i) const { return static_cast<MdbColumn*>(g_ptr_array_index(def_->columns, unsigned(i))); }

private:
    const unsigned char* rowOffsetAt(const unsigned char* page, int row) const
    {
        return page + mdb_->fmt->row_count_offset + 2 + 2 * row;
    }

    // Rows fill a page from its end towards its start, so a row ends where the one before it
    // begins. With the offsets 4000 and 3900 on a page of 4096 bytes, row 0 takes 4000 to 4096 and
    // row 1 takes 3900 to 4000.
    std::pair<qsizetype, qsizetype> rowBounds(const unsigned char* page, int row) const
    {
        const qsizetype start = readInt(rowOffsetAt(page, row), 2) & kOffsetMask;
        // The flags of the row before are masked off too, because a deleted row still marks where
        // its neighbour ends.
        const qsizetype end = row == 0 ? pageSize_ : readInt(rowOffsetAt(page, row - 1), 2) & kOffsetMask;
        if (end <= start || end > pageSize_)
            fail(QStringLiteral("a row does not fit its page"));
        return {start, end};
    }

    // Declared before def_ so that it is destroyed after it: the table definition belongs to this
    // handle.
    std::unique_ptr<MdbHandle, decltype(&mdb_close)> mdb_;
    std::unique_ptr<MdbTableDef, decltype(&mdb_free_tabledef)> def_{nullptr, &mdb_free_tabledef};
    QList<int> keyColumns_;
    // One slot a column, filled again for each row, so a callback must use the fields before it
    // returns.
    std::vector<MdbField> fields_;
    qsizetype pageSize_ = 0;
    quint32 tdefPage_ = 0;
};

// New values for key fields, never one a row already has.
class KeyMaker {
public:
    // Has to see the keys of all existing rows before the first call of renew, or a new value
    // could equal one met later. Numbers are read as signed, so FF FF FF FF counts as -1 and not
    // as the largest.
    void remember(MdbColumn* column, const unsigned char* field, int size)
    {
        if (column->col_type == MDB_TEXT)
            texts_.insert(letters(field, size));
        else if (column->col_type == MDB_LONGINT)
            largest_ = std::max(largest_, qint64(qint32(readInt(field, 4))));
        else
            fail(QStringLiteral("cannot make new values for key column %1").arg(QString::fromUtf8(column->name)));
    }

    // Overwrites the field in place at its old length. Numbers go on from the largest seen in any
    // key column, so after 65 comes 66; at the largest 32-bit number it fails rather than wrap
    // round to a negative one.
    void renew(MdbColumn* column, unsigned char* field, int size)
    {
        if (column->col_type == MDB_LONGINT) {
            if (largest_ == std::numeric_limits<qint32>::max())
                fail(QStringLiteral("no numbers left for key column %1").arg(QString::fromUtf8(column->name)));
            writeInt32(field, quint32(++largest_));
            return;
        }
        const StoredText text = storedText(field, size);
        QByteArray value;
        // The counter never goes back, so texts made here do not repeat among themselves; the loop
        // only has to pass over those the table already had.
        do {
            value = nextLetters(text.length);
        } while (texts_.contains(value));
        for (int i = 0; i < text.length; ++i)
            field[text.first + i * text.step] = static_cast<unsigned char>(value[i]);
    }

private:
    // Gives the bare letters without mark or zero bytes, so a text counts as the same key whether
    // it is stored compressed or as UTF-16.
    static QByteArray letters(const unsigned char* field, int size)
    {
        const StoredText text = storedText(field, size);
        QByteArray value;
        for (int i = 0; i < text.length; ++i)
            value.append(char(field[text.first + i * text.step]));
        return value;
    }

    // The next text of `length` capital letters, counting A, B, ... Z, BA, ...
    QByteArray nextLetters(int length)
    {
        // Writes the counter in base 26 from the right, with A as zero: for length 5, 0 gives
        // AAAAA and 27 gives AAABB.
        quint64 n = counter_++;
        QByteArray value(length, 'A');
        for (int i = length - 1; i >= 0 && n > 0; --i, n /= 26)
            value[i] = char('A' + n % 26);
        // A remainder means the number needs more letters than the field has, and cutting it off
        // would repeat an earlier text. Two letters allow 26 * 26 = 676 texts.
        if (n > 0 || length == 0)
            fail(QStringLiteral("no texts of %1 letters left for a key").arg(length));
        return value;
    }

    QSet<QByteArray> texts_;
    qint64 largest_ = std::numeric_limits<qint32>::min();
    quint64 counter_ = 0;
};

} // namespace

// Appends whole copies of the table's data pages, gives their rows new keys, then replaces the
// page map and the row count so that readers find the new pages. Index pages are left as they are.
// Returns the new row count.
qint64 growJetTable(const QString& source, const QString& destination, const QString& table, int copies)
{
    QByteArray file = readFile(source);
    JetTable jet(source, table);
    const qsizetype pageSize = jet.pageSize();

    std::vector<quint32> dataPages = jet.dataPages(file);
    KeyMaker keys;
    // A separate list, since dataPages grows while the loop below runs over the original pages.
    const std::vector<quint32> originals = dataPages;
    for (quint32 page : originals) {
        jet.forEachKey(page, at(file, qsizetype(page) * pageSize),
                       [&](MdbColumn* column, unsigned char* field, int size) { keys.remember(column, field, size); });
    }
    for (int c = 0; c < copies; ++c) {
        for (quint32 page : originals) {
            const qsizetype copy = file.size();
            // A page's number is its offset divided by the page size, which requires the file to
            // be a whole number of pages long.
            dataPages.push_back(quint32(copy / pageSize));
            file.append(file.mid(qsizetype(page) * pageSize, pageSize));
            // The pointer is taken after the append, which may have moved the array's memory.
            jet.forEachKey(page, at(file, copy),
                           [&](MdbColumn* column, unsigned char* field, int size) { keys.renew(column, field, size); });
        }
    }

    // A map of the second kind: the numbers of bitmap pages, each covering
    // the next (page size - 4) * 8 pages of the file.
    const auto [mapAt, mapSize] = jet.mapRow(file);
    // With pages of 4096 bytes this is 4092 * 8 = 32736 pages for each bitmap.
    const qsizetype pagesPerBitmap = (pageSize - kBitmapStart) * 8;
    const qsizetype bitmaps = (file.size() / pageSize + pagesPerBitmap) / pagesPerBitmap;
    // The map has to fit into its old row: one byte for the kind, then four for each bitmap page.
    // A row of 69 bytes has room for 17.
    if ((mapSize - 1) / 4 < bitmaps)
        fail(QStringLiteral("the page map of %1 has no room for %2 bitmap pages").arg(table).arg(bitmaps));
    const quint32 firstBitmap = quint32(file.size() / pageSize);
    // As long as the old row, so the copy at the end covers it exactly and unused entries become
    // zero.
    QByteArray map(mapSize, '\0');
    map[0] = char(kPageReferenceMap);
    for (qsizetype b = 0; b < bitmaps; ++b) {
        QByteArray bitmap(pageSize, '\0');
        bitmap[0] = char(kUsageBitmapPage);
        bitmap[1] = 0x01;
        for (quint32 page : dataPages) {
            if (page / pagesPerBitmap == quint32(b)) {
                // Page 32740 falls to bitmap 1 as bit 32740 - 32736 = 4, which is the value 0x10
                // in the first byte after the bitmap page's header.
                const qsizetype bit = page % pagesPerBitmap;
                *at(bitmap, kBitmapStart + bit / 8) |= static_cast<unsigned char>(1 << (bit % 8));
            }
        }
        file.append(bitmap);
        writeInt32(at(map, 1 + 4 * b), firstBitmap + quint32(b));
    }
    // mapAt is an offset and not a pointer, so it still holds after the appends above.
    std::memcpy(file.data() + mapAt, map.constData(), size_t(map.size()));

    // Readers compare this stored count with the rows they find, so it has to grow with the pages:
    // 65 rows and 200 copies give 13065.
    const qint64 rows = qint64(readInt(at(file, jet.numRowsOffset()), 4)) * (copies + 1);
    writeInt32(at(file, jet.numRowsOffset()), quint32(rows));
    writeFile(destination, file);
    return rows;
}

// Changes the column's type in the table definition, then sets or clears its bit in every row. The
// rows listed in noRows become No, all others Yes, even where the field was null before.
void makeYesNoColumn(const QString& source, const QString& destination, const QString& table, const QString& column,
                     const QList<int>& noRows)
{
    QByteArray file = readFile(source);
    JetTable jet(source, table);
    const auto [col, definition] = jet.columnDefinition(file, column);
    if (!col->is_fixed)
        fail(QStringLiteral("column %1 is not of a fixed size").arg(column));
    *at(file, definition) = MDB_BOOL;
    // A row's null bits close it, one a column in row order; set means the
    // field holds a value, and for Yes/No that the value is Yes.
    int row = 0;
    // The row number runs on from page to page and skips deleted or moved rows, so noRows counts
    // from 0 over the rows a reader gets in file order.
    for (quint32 page : jet.dataPages(file)) {
        jet.forEachRow(page, [&](qsizetype start, qsizetype size, const std::vector<MdbField>&) {
            const qsizetype rowAt = qsizetype(page) * jet.pageSize() + start;
            const int columnsInRow = int(readInt(at(file, rowAt), 2));
            // The null bits take one byte for every eight columns begun: 5 columns need 1 byte at
            // the row's end, 9 need 2. Column 3 then has the bit 0x08 in the first of them.
            const qsizetype mask = rowAt + size - (columnsInRow + 7) / 8;
            unsigned char& bits = *at(file, mask + col->row_col_num / 8);
            const auto bit = static_cast<unsigned char>(1 << (col->row_col_num % 8));
            bits = noRows.contains(row++) ? bits & ~bit : bits | bit;
        });
    }
    writeFile(destination, file);
}

} // namespace kiv::test
