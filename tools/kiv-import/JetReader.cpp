#include "JetReader.h"

#include "platform/KivError.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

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

// MSysObjects.Type of a stored query.
constexpr int kQueryObjectType = 5;

// Index kinds libmdb reports: 1 is the primary key, 2 the foreign side of a
// relationship (not an index of its own).
constexpr unsigned char kPrimaryKeyIndex = 1;
constexpr unsigned char kForeignKeyIndex = 2;
constexpr unsigned char kUniqueIndexFlag = 0x01;

KivError readError(const QString& what)
{
    return {ErrUnrecognizedDatabase, what};
}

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
// ends where the one before it on the page starts.
constexpr int kDeletedRow = 0x4000;
constexpr int kOffsetMask = 0x1fff;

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
    OpenTable(MdbHandle* mdb, const QString& name) : mdb_(mdb)
    {
        MdbCatalogEntry* entry = mdb_get_catalogentry_by_name(mdb, name.toUtf8().constData());
        if (!entry || entry->object_type != MDB_TABLE)
            throw KivError(ErrTableNotFound, QStringLiteral("No table '%1' in the Jet database.").arg(name));
        table_ = mdb_read_table(entry);
        if (!table_ || !mdb_read_columns(table_))
            throw readError(QStringLiteral("Cannot read the columns of table '%1'.").arg(name));
        fields_.resize(table_->num_cols);
        byColumn_.resize(table_->num_cols);
        page_.resize(mdb->fmt->pg_size);
        // libmdb reads OLE values in chunks through the column's bound buffer.
        for (unsigned int i = 0; i < table_->num_cols; ++i) {
            if (column(i)->col_type == MDB_OLE) {
                oleBuffers_.emplace_back(new char[kBindSize]);
                mdb_bind_column(table_, int(i) + 1, oleBuffers_.back().get(), &oleLength_);
            }
        }
        mdb_rewind_table(table_);
    }
    ~OpenTable()
    {
        if (table_)
            mdb_free_tabledef(table_);
    }
    OpenTable(const OpenTable&) = delete;
    OpenTable& operator=(const OpenTable&) = delete;

    MdbTableDef* def() const { return table_; }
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

    // Move to the next row; false at the end.
    bool next()
    {
        for (;;) {
            if (!onPage_) {
                if (!mdb_read_next_dpg(table_))
                    return false;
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
            const int offset = mdb_get_int16(page_.data(), mdb_->fmt->row_count_offset + 2 + row * 2);
            if (offset & kDeletedRow)
                continue;
            const int start = offset & kOffsetMask;
            const int end = row == 0 ? int(page_.size())
                                     : mdb_get_int16(page_.data(), mdb_->fmt->row_count_offset + row * 2) & kOffsetMask;
            if (end <= start)
                continue;
            restorePage();
            const size_t size = size_t(end - start);
            const int count = mdb_crack_row(table_, start, size, fields_.data());
            std::fill(byColumn_.begin(), byColumn_.end(), nullptr);
            for (int f = 0; f < count; ++f) {
                if (fields_[f].colnum >= 0 && fields_[f].colnum < int(byColumn_.size()))
                    byColumn_[fields_[f].colnum] = &fields_[f];
            }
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
        case MDB_OLE: {
            col->cur_value_start = field->start;
            col->cur_value_len = field->siz;
            size_t size = 0;
            void* data = mdb_ole_read_full(mdb_, col, &size);
            QByteArray bytes(static_cast<const char*>(data), qsizetype(size));
            g_free(data);
            restorePage();
            return bytes;
        }
        default: {
            QString text = takeText(mdb_col_to_string(mdb_, mdb_->pg_buf, field->start, col->col_type, field->siz));
            restorePage();
            return text;
        }
        }
    }

private:
    void restorePage() { std::memcpy(mdb_->pg_buf, page_.data(), page_.size()); }

    MdbHandle* mdb_;
    MdbTableDef* table_ = nullptr;
    std::vector<MdbField> fields_;
    std::vector<const MdbField*> byColumn_;
    std::vector<unsigned char> page_; // the data page being walked
    std::vector<std::unique_ptr<char[]>> oleBuffers_;
    int oleLength_ = 0;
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
    ~Handle()
    {
        if (mdb)
            mdb_close(mdb);
    }
};

Reader::Reader(const QString& path) : handle_(std::make_unique<Handle>())
{
    if (!QFileInfo(path).isFile())
        throw KivError(ErrFileNotFoundDb, QStringLiteral("Could not find file '%1'.").arg(path));
    handle_->mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!handle_->mdb)
        throw readError(QStringLiteral("'%1' is not a Jet database.").arg(path));
    mdb_set_bind_size(handle_->mdb, kBindSize);
    if (!mdb_read_catalog(handle_->mdb, MDB_ANY))
        throw readError(QStringLiteral("Cannot read the catalog of '%1'.").arg(path));
}

Reader::~Reader() = default;

QList<Table> Reader::tables()
{
    QList<Table> result;
    MdbHandle* mdb = handle_->mdb;
    for (unsigned int e = 0; e < mdb->num_catalog; ++e) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, e));
        if (entry->object_type != MDB_TABLE || !mdb_is_user_table(entry))
            continue;
        OpenTable open(mdb, QString::fromUtf8(entry->object_name));
        MdbTableDef* def = open.def();
        Table table{QString::fromUtf8(entry->object_name), {}, {}, qint64(def->num_rows)};
        for (unsigned int i = 0; i < def->num_cols; ++i) {
            MdbColumn* col = open.column(i);
            table.columns.append({QString::fromUtf8(col->name), ColumnType(col->col_type)});
        }
        if (GPtrArray* indexes = mdb_read_indices(def)) {
            for (unsigned int i = 0; i < indexes->len; ++i) {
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
        }
        result.append(table);
    }
    return result;
}

void Reader::readRows(const QString& table, const std::function<void(const QVariantList&)>& row)
{
    OpenTable open(handle_->mdb, table);
    const unsigned int count = open.def()->num_cols;
    QVariantList values;
    while (open.next()) {
        values.clear();
        for (unsigned int i = 0; i < count; ++i)
            values.append(open.value(i));
        row(values);
    }
}

QList<StoredQuery> Reader::queries()
{
    QList<StoredQuery> result;
    QHash<qint64, qsizetype> byId;
    {
        OpenTable objects(handle_->mdb, QStringLiteral("MSysObjects"));
        const int id = objects.columnIndex("Id"), name = objects.columnIndex("Name"),
                  type = objects.columnIndex("Type"), flags = objects.columnIndex("Flags");
        while (objects.next()) {
            if (objects.value(type).toInt() != kQueryObjectType)
                continue;
            byId.insert(objects.value(id).toLongLong(), result.size());
            result.append({text(objects.value(name)), objects.value(flags).toInt(), {}});
        }
    }
    if (result.isEmpty())
        return result;
    OpenTable rows(handle_->mdb, QStringLiteral("MSysQueries"));
    const int objectId = rows.columnIndex("ObjectId"), attribute = rows.columnIndex("Attribute"),
              flag = rows.columnIndex("Flag"), name1 = rows.columnIndex("Name1"), name2 = rows.columnIndex("Name2"),
              expression = rows.columnIndex("Expression");
    while (rows.next()) {
        const auto it = byId.constFind(rows.value(objectId).toLongLong());
        if (it == byId.constEnd())
            continue;
        result[*it].rows.append({rows.value(attribute).toInt(), rows.value(flag).toInt(), text(rows.value(name1)),
                                 text(rows.value(name2)), text(rows.value(expression))});
    }
    return result;
}

} // namespace kiv::jet
