#include "JetReader.h"

#include "platform/KivError.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <vector>

// libmdb's header uses glib types without including glib itself.
#include <glib.h>

#include <mdbtools.h>

namespace kiv::jet {
namespace {

// The longest text libmdb hands out; smaller sizes overrun on long memo
// values while the catalog is read.
constexpr size_t kBindSize = 1 << 20;

// MSysObjects.Type of the objects the converter reads.
constexpr int kTableObjectType = 1;
constexpr int kContainerObjectType = 3;
constexpr int kLinkedOdbcTableObjectType = 4;
constexpr int kQueryObjectType = 5;
constexpr int kLinkedTableObjectType = 6;

// Index kinds libmdb reports: 1 is the primary key, 2 the foreign side of a
// relationship (not an index of its own).
constexpr unsigned char kPrimaryKeyIndex = 1;
constexpr unsigned char kForeignKeyIndex = 2;
constexpr unsigned char kUniqueIndexFlag = 0x01;

KivError readError(const QString& what)
{
    return {ErrUnrecognizedDatabase, what};
}

KivError damaged(const QString& what)
{
    return readError(QStringLiteral("The Jet database is damaged: %1.").arg(what));
}

// MSysObjects, the catalog, always starts on this page.
constexpr unsigned long kCatalogPage = 2;
// Catalog flags of the tables Jet keeps for itself.
constexpr int kSystemObjectFlags = int(0x80000002);
// The length field of a memo or OLE value: flags in the top two bits.
constexpr guint32 kLongValueLengthMask = 0x3fffffff;

template <typename T> T rawValue(const MdbField& field)
{
    T value;
    std::memcpy(&value, field.value, sizeof(T));
    return value;
}

double singleValue(const MdbField& field)
{
    // The shortest text of the float, read as a double, is the value a
    // reader of the original database saw (0.1, not 0.100000001490116).
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, rawValue<float>(field));
    return std::strtod(std::string(text, result.ptr).c_str(), nullptr);
}

// Row offsets on a data page carry flags above the offset itself; a row
// ends where the one before it on the page starts. A row that grew too big
// for its page moved: its slot keeps a pointer to where it went (the row
// number in one byte, the page in three), and the slot it moved to is
// passed over when its page is walked, as a deleted row is.
constexpr int kMovedRow = 0x4000;
constexpr int kPassedOverRow = 0x8000;
constexpr int kOffsetMask = 0x1fff;
constexpr int kMovedRowPointerSize = 4;

QString takeText(char* text)
{
    // Empty text is not null: the row's null flag alone says that.
    QString result = text ? QString::fromUtf8(text) : QString(QLatin1String(""));
    g_free(text);
    return result;
}

// A table opened for reading. Rows are walked here rather than with
// mdb_fetch_row: binding cannot tell a null from empty text, and reading a
// long value moves libmdb's current page, so each row's page is kept aside
// and put back after every long value.
class OpenTable {
public:
    OpenTable(MdbCatalogEntry* entry, guint32 pageCount) : mdb_(entry->mdb), pageCount_(pageCount)
    {
        const QString name = QString::fromUtf8(entry->object_name);
        if (entry->table_pg == 0 || entry->table_pg >= pageCount)
            throw damaged(QStringLiteral("table '%1' starts beyond the end of the file").arg(name));
        table_.reset(mdb_read_table(entry));
        if (!table_ || !mdb_read_columns(table_.get()))
            throw readError(QStringLiteral("Cannot read the columns of table '%1'.").arg(name));
        fields_.resize(table_->num_cols);
        byColumn_.resize(table_->num_cols);
        page_.resize(mdb_->fmt->pg_size);
        // libmdb reads memo and OLE values in chunks through the column's
        // bound buffer.
        for (unsigned int i = 0; i < table_->num_cols; ++i) {
            if (isLongValue(column(i))) {
                chunkBuffers_.emplace_back(new char[kBindSize]);
                mdb_bind_column(table_.get(), int(i) + 1, chunkBuffers_.back().get(), &chunkLength_);
            }
        }
        mdb_rewind_table(table_.get());
    }
    OpenTable(const OpenTable&) = delete;
    OpenTable& operator=(const OpenTable&) = delete;

    MdbTableDef* def() const { return table_.get(); }
    MdbColumn* column(unsigned int i) const { return static_cast<MdbColumn*>(g_ptr_array_index(table_->columns, i)); }

    int columnIndex(const char* name) const
    {
        for (unsigned int i = 0; i < table_->num_cols; ++i) {
            if (g_ascii_strcasecmp(column(i)->name, name) == 0)
                return int(i);
        }
        throw readError(QStringLiteral("Table '%1' has no column '%2'.")
                            .arg(QString::fromUtf8(table_->name), QString::fromLatin1(name)));
    }

    // Move to the next row; false at the end. A page the table's map names
    // but the file does not hold, a row that does not fit its page, a moved
    // row whose pointer leads nowhere, or more or fewer rows than the table
    // records raise KivError: libmdb would end the table there without a
    // word, read a page twice, or read a moved row where its bytes lie
    // (out of order) and a deleted one as if it were not.
    bool next()
    {
        for (;;) {
            if (!onPage_) {
                if (!nextPage()) {
                    checkRowCount();
                    return false;
                }
                onPage_ = true;
                row_ = 0;
                std::memcpy(page_.data(), mdb_->pg_buf, page_.size());
            }
            const int rows = mdb_get_int16(page_.data(), mdb_->fmt->row_count_offset);
            if (row_ >= rows) {
                onPage_ = false;
                continue;
            }
            const int row = row_++;
            const auto [offset, start, end] = slot(page_, row);
            if (offset & kPassedOverRow) {
                // Jet leaves a deleted row's slot pointing where the row
                // before it starts: anything else still holds something.
                ++(end == start ? givenBack_ : passedOverWithBytes_);
                continue;
            }
            if (end <= start)
                continue;
            rowPage_ = &page_;
            if (offset & kMovedRow) {
                followMovedRow(start, end, row);
                return true;
            }
            crack(start, end, row);
            return true;
        }
    }

    QVariant value(unsigned int i)
    {
        const MdbField* field = byColumn_[i];
        MdbColumn* col = column(i);
        if (!field)
            return {};
        // A Yes/No value is its null bit: set means Yes.
        if (col->col_type == MDB_BOOL)
            return QVariant(!field->is_null);
        if (field->is_null)
            return {};
        switch (col->col_type) {
        case MDB_BYTE: return qint64(rawValue<quint8>(*field));
        case MDB_INT: return qint64(rawValue<qint16>(*field));
        case MDB_LONGINT:
        case MDB_COMPLEX: return qint64(rawValue<qint32>(*field));
        case MDB_MONEY: return qint64(rawValue<qint64>(*field));
        case MDB_FLOAT: return singleValue(*field);
        case MDB_DOUBLE:
        case MDB_DATETIME: return rawValue<double>(*field);
        case MDB_BINARY: return QByteArray(static_cast<const char*>(field->value), field->siz);
        case MDB_NUMERIC: return takeText(mdb_numeric_to_string(mdb_, field->start, col->col_scale, col->col_prec));
        case MDB_OLE: return longValue(*field, col);
        case MDB_MEMO: return memoText(longValue(*field, col), col);
        default: {
            char* raw = mdb_col_to_string(mdb_, mdb_->pg_buf, field->start, col->col_type, field->siz);
            // libmdb cuts text at the bind size without saying so.
            if (raw && std::strlen(raw) + 1 >= kBindSize) {
                g_free(raw);
                throw readError(QStringLiteral("A value of column '%1' in table '%2' is longer than %3 bytes.")
                                    .arg(QString::fromUtf8(col->name), QString::fromUtf8(table_->name))
                                    .arg(kBindSize - 1));
            }
            return takeText(raw);
        }
        }
    }

    // Every index the definition names starts on an index page that names
    // this table: one that names another is the trace of a definition that
    // is not this table's (a page moved or copied over it), whose rows
    // would come over under this table's name. Needs mdb_read_indices.
    void checkIndexPages()
    {
        for (unsigned int i = 0; table_->indices && i < table_->indices->len; ++i) {
            const auto* idx = static_cast<const MdbIndex*>(g_ptr_array_index(table_->indices, i));
            if (idx->index_type == kForeignKeyIndex || idx->first_pg == 0)
                continue;
            if (idx->first_pg >= pageCount_ || mdb_read_pg(mdb_, idx->first_pg) != mdb_->fmt->pg_size ||
                (mdb_->pg_buf[0] != MDB_PAGE_INDEX && mdb_->pg_buf[0] != MDB_PAGE_LEAF) ||
                guint32(mdb_get_int32(mdb_->pg_buf, 4)) != table_->entry->table_pg)
                throw damaged(QStringLiteral("index '%1' of table '%2' is not on a page of that table")
                                  .arg(QString::fromUtf8(idx->name), QString::fromUtf8(table_->name)));
        }
    }

    // Walks the pages the table's map lists without reading their rows:
    // raises KivError as next() does for a page that is not in the file or
    // holds rows of another table.
    void checkDataPages()
    {
        while (nextPage()) {
        }
    }

private:
    // The page the current row's bytes are on, back in libmdb's buffer, and
    // known to libmdb as the page it holds: it reads a page again only when
    // it holds another, so one left named after a page of long values or a
    // moved row would come back as this one.
    void restorePage()
    {
        std::memcpy(mdb_->pg_buf, rowPage_->data(), rowPage_->size());
        mdb_->cur_pg = rowPage_ == &page_ ? table_->cur_phys_pg : movedPage_;
    }

    struct Slot {
        int offset; // with its flags
        int start;
        int end;
    };

    // Where row `row` of a data page lies; raises KivError when its entry is
    // not on the page or its bytes run past the page's end.
    Slot slot(std::vector<unsigned char>& page, int row) const
    {
        const int offsetAt = mdb_->fmt->row_count_offset + 2 + row * 2;
        if (offsetAt + 2 > int(page.size()))
            throw damagedRow(row);
        const int offset = mdb_get_int16(page.data(), offsetAt);
        const int start = offset & kOffsetMask;
        const int end = row == 0 ? int(page.size())
                                 : mdb_get_int16(page.data(), mdb_->fmt->row_count_offset + row * 2) & kOffsetMask;
        if (end > start && end > int(page.size()))
            throw damagedRow(row);
        return {offset, start, end};
    }

    // Reads the row a moved row's pointer leads to: a row passed over on a
    // data page of this table, which is not itself moved.
    void followMovedRow(int start, int end, int row)
    {
        if (end - start < kMovedRowPointerSize)
            throw damagedRow(row);
        const int targetRow = page_[size_t(start)];
        const guint32 targetPage = guint32(page_[size_t(start) + 1]) | guint32(page_[size_t(start) + 2]) << 8 |
                                   guint32(page_[size_t(start) + 3]) << 16;
        if (targetPage == 0 || targetPage >= pageCount_ || mdb_read_pg(mdb_, targetPage) != mdb_->fmt->pg_size ||
            mdb_->pg_buf[0] != MDB_PAGE_DATA || guint32(mdb_get_int32(mdb_->pg_buf, 4)) != table_->entry->table_pg)
            throw damagedMove(row);
        moved_.assign(mdb_->pg_buf, mdb_->pg_buf + mdb_->fmt->pg_size);
        movedPage_ = targetPage;
        if (targetRow >= mdb_get_int16(moved_.data(), mdb_->fmt->row_count_offset))
            throw damagedMove(row);
        const auto target = slot(moved_, targetRow);
        if ((target.offset & (kPassedOverRow | kMovedRow)) != kPassedOverRow || target.end <= target.start)
            throw damagedMove(row);
        ++movedRowsRead_;
        rowPage_ = &moved_;
        crack(target.start, target.end, row);
    }

    // Splits the row at start..end of the current row's page into fields.
    void crack(int start, int end, int row)
    {
        restorePage();
        const size_t size = size_t(end - start);
        if (mdb_crack_row(table_.get(), start, size, fields_.data()) < 0)
            throw damagedRow(row);
        std::fill(byColumn_.begin(), byColumn_.end(), nullptr);
        for (unsigned int f = 0; f < table_->num_cols; ++f) {
            const MdbField& field = fields_[f];
            if (field.colnum < 0 || field.colnum >= int(byColumn_.size()))
                continue;
            if (!fits(field, column(unsigned(field.colnum)), start, end))
                throw damagedRow(row);
            byColumn_[field.colnum] = &field;
        }
        if (++rowsRead_ > qint64(table_->num_rows))
            throw wrongRowCount();
    }

    // Jet keeps the row count of a user's table exact: fewer rows means
    // pages that were passed over. The count of the tables it keeps for
    // itself falls a row or two behind on real files (a catalog that
    // records 45 rows and holds 44 among 16 rows given back, stored queries
    // that record 524 rows and hold 522), so that is taken there, as long as
    // rows were given back and every row passed over that still has its
    // bytes is one a moved row leads to: a lost page or a row marked as
    // passed over is more than that, or leaves bytes behind.
    void checkRowCount() const
    {
        constexpr qint64 kCountBehind = 2;
        const qint64 recorded = qint64(table_->num_rows);
        if (rowsRead_ == recorded)
            return;
        if (mdb_is_user_table(table_->entry) || rowsRead_ > recorded || recorded - rowsRead_ > kCountBehind ||
            recorded - rowsRead_ > givenBack_ || passedOverWithBytes_ != movedRowsRead_)
            throw wrongRowCount();
    }

    // Read the table's next data page into libmdb's page buffer.
    bool nextPage()
    {
        const auto pageSize = mdb_->fmt->pg_size;
        for (;;) {
            const gint32 next = mdb_map_find_next(mdb_, table_->usage_map, table_->map_sz, table_->cur_phys_pg);
            if (next < 0) // a map kind libmdb walks page by page up to the end of the file
                return mdb_read_next_dpg(table_.get()) != 0;
            if (next == 0)
                return false;
            if (guint32(next) >= pageCount_ || mdb_read_pg(mdb_, guint32(next)) != pageSize)
                throw damaged(QStringLiteral("page %1 of table '%2' is beyond the end of the file")
                                  .arg(next)
                                  .arg(QString::fromUtf8(table_->name)));
            table_->cur_phys_pg = guint32(next);
            // The map may name pages that hold no rows (long values, pages
            // given back): skip them, as libmdb does. A page of rows of
            // another table is the trace of a damaged map or of a table
            // definition that is not this table's.
            if (mdb_->pg_buf[0] != MDB_PAGE_DATA || std::memcmp(mdb_->pg_buf + 4, "LVAL", 4) == 0)
                continue;
            const guint32 owner = guint32(mdb_get_int32(mdb_->pg_buf, 4));
            if (owner == table_->entry->table_pg)
                return true;
            throw damaged(QStringLiteral("page %1 listed by table '%2' holds rows of another table")
                              .arg(next)
                              .arg(QString::fromUtf8(table_->name)));
        }
    }

    // Whether a field's bytes lie inside its row, with room for its type.
    static bool fits(const MdbField& field, const MdbColumn* col, int rowStart, int rowEnd)
    {
        if (field.is_null || col->col_type == MDB_BOOL)
            return true;
        int needed = 0;
        switch (col->col_type) {
        case MDB_BYTE: needed = 1; break;
        case MDB_INT: needed = 2; break;
        case MDB_LONGINT:
        case MDB_COMPLEX:
        case MDB_FLOAT: needed = 4; break;
        case MDB_MONEY:
        case MDB_DOUBLE:
        case MDB_DATETIME: needed = 8; break;
        case MDB_REPID: needed = 16; break;
        case MDB_NUMERIC: needed = 17; break;
        default: break;
        }
        return field.siz >= needed && field.start >= rowStart && field.start + field.siz <= rowEnd;
    }

    static bool isLongValue(const MdbColumn* col) { return col->col_type == MDB_OLE || col->col_type == MDB_MEMO; }

    // The stored bytes of a memo or OLE value: kept in the row itself, on
    // one page of long values, or on a chain of them. Read in chunks as
    // libmdb hands them out, each into the column's bound buffer; the chunks
    // must add up to the length the value declares, so a chain that is cut,
    // runs in a circle or was left half-written stops with an error instead
    // of giving part of the value.
    QByteArray longValue(const MdbField& field, MdbColumn* col)
    {
        if (field.siz < MDB_MEMO_OVERHEAD)
            return {};
        // The value's header: its length with flags, and where it is kept.
        // libmdb reads the page of each chunk over its page buffer.
        unsigned char header[MDB_MEMO_OVERHEAD];
        std::memcpy(header, field.value, sizeof header);
        const guint32 declared = guint32(mdb_get_int32(header, 0)) & kLongValueLengthMask;
        col->cur_value_start = field.start;
        col->cur_value_len = field.siz;
        QByteArray bytes;
        const char* chunk = static_cast<const char*>(col->bind_ptr);
        for (size_t size = mdb_ole_read(mdb_, col, header, kBindSize); size > 0;
             size = mdb_ole_read_next(mdb_, col, header)) {
            if (size > declared - guint32(bytes.size()))
                throw damagedValue(col);
            bytes.append(chunk, qsizetype(size));
        }
        restorePage();
        if (guint32(bytes.size()) != declared)
            throw damagedValue(col);
        return bytes;
    }

    // A memo's stored bytes as text (Jet 4 keeps it as UCS-2, often
    // compressed; Jet 3 in the file's code page).
    QString memoText(const QByteArray& stored, const MdbColumn* col) const
    {
        if (stored.isEmpty())
            return QString(QLatin1String(""));
        // Each stored byte becomes at most three of UTF-8.
        std::vector<char> text(size_t(stored.size()) * 3 + 1);
        const int size = mdb_unicode2ascii(mdb_, stored.constData(), size_t(stored.size()), text.data(), text.size());
        if (size < 0)
            throw damagedValue(col);
        return QString::fromUtf8(text.data(), size);
    }

    KivError wrongRowCount() const
    {
        return damaged(QStringLiteral("table '%1' records %2 rows, but %3 could be read")
                           .arg(QString::fromUtf8(table_->name))
                           .arg(table_->num_rows)
                           .arg(rowsRead_));
    }

    KivError damagedRow(int row) const
    {
        return damaged(QStringLiteral("row %1 on page %2 of table '%3' does not fit its page")
                           .arg(row)
                           .arg(table_->cur_phys_pg)
                           .arg(QString::fromUtf8(table_->name)));
    }

    KivError damagedMove(int row) const
    {
        return damaged(QStringLiteral("row %1 on page %2 of table '%3' moved to a place that holds no row of it")
                           .arg(row)
                           .arg(table_->cur_phys_pg)
                           .arg(QString::fromUtf8(table_->name)));
    }

    KivError damagedValue(const MdbColumn* col) const
    {
        return damaged(QStringLiteral("a value of column '%1' in table '%2' cannot be read")
                           .arg(QString::fromUtf8(col->name), QString::fromUtf8(table_->name)));
    }

    struct FreeTable {
        void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
    };

    MdbHandle* mdb_;
    guint32 pageCount_;
    std::unique_ptr<MdbTableDef, FreeTable> table_;
    std::vector<MdbField> fields_;
    std::vector<const MdbField*> byColumn_;
    std::vector<unsigned char> page_;  // the data page being walked
    std::vector<unsigned char> moved_; // the page a moved row went to
    guint32 movedPage_ = 0;
    const std::vector<unsigned char>* rowPage_ = &page_;
    qint64 passedOverWithBytes_ = 0;
    qint64 givenBack_ = 0; // rows passed over that keep no bytes
    qint64 movedRowsRead_ = 0;
    std::vector<std::unique_ptr<char[]>> chunkBuffers_;
    int chunkLength_ = 0;
    qint64 rowsRead_ = 0;
    bool onPage_ = false;
    int row_ = 0;
};

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

struct Reader::Handle {
    MdbHandle* mdb = nullptr;
    guint32 pageCount = 0;
    // The catalog, read here rather than by mdb_read_catalog: that also
    // parses every object's property blob and loops for ever on a damaged one.
    std::vector<std::unique_ptr<MdbCatalogEntry>> tables; // in catalog order
    QList<StoredQuery> queries;
    QHash<qint64, qsizetype> queryById;
    QStringList linked;

    ~Handle()
    {
        if (mdb)
            mdb_close(mdb);
    }

    std::unique_ptr<MdbCatalogEntry> entry(const QString& name, unsigned long page, int flags) const
    {
        auto e = std::make_unique<MdbCatalogEntry>();
        e->mdb = mdb;
        std::snprintf(e->object_name, sizeof e->object_name, "%s", name.toUtf8().constData());
        e->object_type = MDB_TABLE;
        e->table_pg = page;
        e->flags = flags;
        return e;
    }

    void readCatalog()
    {
        const auto objects = entry(QStringLiteral("MSysObjects"), kCatalogPage, kSystemObjectFlags);
        OpenTable table(objects.get(), pageCount);
        const int id = table.columnIndex("Id"), parent = table.columnIndex("ParentId"),
                  name = table.columnIndex("Name"), type = table.columnIndex("Type"),
                  flags = table.columnIndex("Flags");
        struct Object {
            qint64 id, parent;
            int type, flags;
            QString name;
        };
        std::vector<Object> catalog;
        while (table.next()) {
            catalog.push_back({table.value(id).toLongLong(), table.value(parent).toLongLong(),
                               table.value(type).toInt(), int(table.value(flags).toLongLong()),
                               text(table.value(name))});
        }
        // Tables and queries live in the container named "Tables", and
        // nothing else does: an object of another kind there, or a table
        // or query elsewhere, is a damaged catalog row that would otherwise
        // make a table or query disappear without a word.
        const auto tablesContainer = std::find_if(catalog.begin(), catalog.end(), [](const Object& o) {
            return o.type == kContainerObjectType && o.name == QLatin1String("Tables");
        });
        if (tablesContainer == catalog.end())
            throw damaged(QStringLiteral("the catalog has no container of tables"));
        // Every object is in a container, and the containers in the root
        // the container of tables is in: a row whose parent is neither was
        // read from damaged bytes, and may have been a table or a query.
        QSet<qint64> parents{tablesContainer->parent};
        for (const Object& o : catalog) {
            if (o.type == kContainerObjectType)
                parents.insert(o.id);
        }
        for (const Object& o : catalog) {
            if (!parents.contains(o.parent))
                throw damaged(
                    QStringLiteral("the catalog entry '%1' (id %2) is in no container").arg(o.name).arg(o.id));
            const bool inTables = o.parent == tablesContainer->id;
            const bool tableOrQuery = o.type == kTableObjectType || o.type == kQueryObjectType ||
                                      o.type == kLinkedTableObjectType || o.type == kLinkedOdbcTableObjectType;
            if (inTables != tableOrQuery)
                throw damaged(QStringLiteral("the catalog entry of '%1' (type %2) is not where its kind belongs")
                                  .arg(o.name)
                                  .arg(o.type));
            if (o.type == kTableObjectType) {
                // Jet's own tables are named as Jet names them: a table of
                // another name marked as one of them is a damaged entry that
                // would leave a table of the user's behind.
                static const QRegularExpression jetName(QStringLiteral("^(MSys|f_[0-9A-F]{32}_)"));
                if ((o.flags & kSystemObjectFlags) != 0 && !jetName.match(o.name).hasMatch())
                    throw damaged(
                        QStringLiteral("the catalog entry of table '%1' marks it as one of Jet's own").arg(o.name));
                tables.push_back(entry(o.name, (unsigned long)(o.id & 0x00ffffff), o.flags));
            } else if (o.type == kQueryObjectType) {
                queryById.insert(o.id, queries.size());
                queries.append({o.name, o.flags, {}});
            } else if (o.type == kLinkedTableObjectType || o.type == kLinkedOdbcTableObjectType) {
                linked.append(o.name);
            }
        }
    }

    // No two tables of the catalog have byte for byte the same definition
    // page (each names the pages of its own map): two that do are one page
    // copied over another, and the table whose definition was overwritten
    // would come over empty or with the other's rows.
    void checkDefinitionsDiffer() const
    {
        QHash<QByteArray, QString> seen;
        for (const auto& e : tables) {
            if (e->table_pg == 0 || e->table_pg >= pageCount || mdb_read_pg(mdb, e->table_pg) != mdb->fmt->pg_size)
                continue; // opening the table tells what is wrong
            const QByteArray digest = QCryptographicHash::hash(
                QByteArrayView(mdb->pg_buf, qsizetype(mdb->fmt->pg_size)), QCryptographicHash::Sha1);
            const QString name = QString::fromUtf8(e->object_name);
            if (const auto it = seen.constFind(digest); it != seen.constEnd())
                throw damaged(QStringLiteral("tables '%1' and '%2' have the same definition page").arg(*it, name));
            seen.insert(digest, name);
        }
    }

    MdbCatalogEntry* table(const QString& name) const
    {
        MdbCatalogEntry* loose = nullptr;
        for (const auto& e : tables) {
            const QString entryName = QString::fromUtf8(e->object_name);
            if (entryName == name)
                return e.get();
            if (!loose && entryName.compare(name, Qt::CaseInsensitive) == 0)
                loose = e.get();
        }
        if (!loose)
            throw KivError(ErrTableNotFound, QStringLiteral("No table '%1' in the Jet database.").arg(name));
        return loose;
    }
};

Reader::Reader(const QString& path) : handle_(std::make_unique<Handle>())
{
    const QFileInfo file(path);
    if (!file.isFile())
        throw KivError(ErrFileNotFoundDb, QStringLiteral("Could not find file '%1'.").arg(path));
    handle_->mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!handle_->mdb)
        throw readError(QStringLiteral("'%1' is not a Jet database.").arg(path));
    // A Jet file is a whole number of pages; anything else was cut short.
    const auto pageSize = handle_->mdb->fmt->pg_size;
    if (file.size() < qint64(kCatalogPage + 1) * pageSize || file.size() % pageSize != 0)
        throw readError(QStringLiteral("'%1' is not a Jet database, or it was cut short.").arg(path));
    handle_->pageCount = guint32(file.size() / pageSize);
    mdb_set_bind_size(handle_->mdb, kBindSize);
    handle_->readCatalog();
}

Reader::~Reader() = default;

QList<Table> Reader::tables()
{
    handle_->checkDefinitionsDiffer();
    QList<Table> result;
    for (const auto& entry : handle_->tables) {
        OpenTable open(entry.get(), handle_->pageCount);
        MdbTableDef* def = open.def();
        // libmdb leaves the indexes in the table definition; its return
        // value is not the list.
        mdb_read_indices(def);
        open.checkIndexPages();
        if (!mdb_is_user_table(entry.get())) {
            // Not copied, but a system table's definition that lists rows of
            // another table may be a user table's, moved there.
            open.checkDataPages();
            continue;
        }
        Table table{QString::fromUtf8(entry->object_name), {}, {}, qint64(def->num_rows)};
        for (unsigned int i = 0; i < def->num_cols; ++i) {
            MdbColumn* col = open.column(i);
            table.columns.append({QString::fromUtf8(col->name), ColumnType(col->col_type)});
        }
        GPtrArray* indexes = def->indices;
        table.unreadableIndexes = qMax(0, int(def->num_idxs) - (indexes ? int(indexes->len) : 0));
        for (unsigned int i = 0; indexes && i < indexes->len; ++i) {
            auto* idx = static_cast<MdbIndex*>(g_ptr_array_index(indexes, i));
            if (idx->index_type == kForeignKeyIndex)
                continue;
            Index index{QString::fromUtf8(idx->name),
                        {},
                        idx->index_type == kPrimaryKeyIndex,
                        (idx->flags & kUniqueIndexFlag) != 0 || idx->index_type == kPrimaryKeyIndex};
            for (unsigned int k = 0; k < idx->num_keys; ++k) {
                const int colNum = idx->key_col_num[k] - 1;
                if (colNum >= 0 && colNum < int(def->num_cols))
                    index.columns.append(table.columns[colNum].name);
            }
            if (!index.columns.isEmpty())
                table.indexes.append(index);
        }
        result.append(table);
    }
    return result;
}

void Reader::readRows(const QString& table, const std::function<void(const QVariantList&)>& row)
{
    OpenTable open(handle_->table(table), handle_->pageCount);
    const unsigned int count = open.def()->num_cols;
    QVariantList values;
    while (open.next()) {
        values.clear();
        for (unsigned int i = 0; i < count; ++i)
            values.append(open.value(i));
        row(values);
    }
}

QStringList Reader::linkedTables()
{
    return handle_->linked;
}

QList<StoredQuery> Reader::queries()
{
    QList<StoredQuery> result = handle_->queries;
    if (result.isEmpty())
        return result;
    OpenTable rows(handle_->table(QStringLiteral("MSysQueries")), handle_->pageCount);
    const int objectId = rows.columnIndex("ObjectId"), attribute = rows.columnIndex("Attribute"),
              flag = rows.columnIndex("Flag"), name1 = rows.columnIndex("Name1"), name2 = rows.columnIndex("Name2"),
              expression = rows.columnIndex("Expression");
    while (rows.next()) {
        // A row of no query in the catalog was read from damaged bytes, and
        // some query is missing a part.
        const auto it = handle_->queryById.constFind(rows.value(objectId).toLongLong());
        if (it == handle_->queryById.constEnd())
            throw damaged(QStringLiteral("a row of MSysQueries belongs to no stored query"));
        result[*it].rows.append({rows.value(attribute).toInt(), rows.value(flag).toInt(), text(rows.value(name1)),
                                 text(rows.value(name2)), text(rows.value(expression))});
    }
    return result;
}

} // namespace kiv::jet
