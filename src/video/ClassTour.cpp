#include "video/ClassTour.h"

#include "common/KIVDatabase.h"
#include "common/kivNumbers.h"
#include "common/kivapp.h"
#include "platform/Database.h"
#include "platform/KivError.h"
#include "video/PlaceIndex.h"
#include "video/TourColumns.h"

#include <QHash>

#include <cmath>
#include <limits>
#include <optional>

namespace kiv {

const QStringList& TourColumns()
{
    static const QStringList names{
        QStringLiteral("videoId"),   QStringLiteral("videoName"), QStringLiteral("n"),
        QStringLiteral("s"),         QStringLiteral("w"),         QStringLiteral("e"),
        QStringLiteral("nw"),        QStringLiteral("sw"),        QStringLiteral("ne"),
        QStringLiteral("se"),        QStringLiteral("upstairs"),  QStringLiteral("downstairs"),
        QStringLiteral("invisible"), QStringLiteral("soundFX")};
    return names;
}

namespace {

// The columns a place is read from, in the order of TourColumns.
enum Column { VideoId, VideoName, N, S, W, E, NW, SW, NE, SE, Upstairs, Downstairs, Invisible, SoundFX };
// The ten links of a place and their columns. Up, down, left and right must
// hold a value; a diagonal or stair link left empty is no way.
struct Link {
    qint32 typeTour::*field;
    Column column;
    bool emptyIsNoWay;
};
constexpr Link kLinks[] = {
    {&typeTour::n, N, false},
    {&typeTour::s, S, false},
    {&typeTour::w, W, false},
    {&typeTour::e, E, false},
    {&typeTour::nw, NW, true},
    {&typeTour::sw, SW, true},
    {&typeTour::ne, NE, true},
    {&typeTour::se, SE, true},
    {&typeTour::upstairs, Upstairs, true},
    {&typeTour::downstairs, Downstairs, true},
};

// A whole-number cell as ToLong reads it, without ToLong's general
// conversion for the integers a tour table holds.
qint32 placeNumber(const QVariant& cell)
{
    if (cell.typeId() == QMetaType::LongLong) {
        const qint64 value = cell.toLongLong();
        if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max())
            return static_cast<qint32>(value);
    }
    return ToLong(cell);
}

// Whether a yes/no cell reads as no, as the search "invisible=FALSE" of the
// content engine takes it: a row is visible exactly when it matches.
bool readsFalse(const QVariant& cell)
{
    if (cell.typeId() == QMetaType::LongLong)
        return cell.toLongLong() == 0;
    const std::optional<int> order = compareValues(cell, QVariant(false));
    return order && *order == 0;
}

// The videoId a search "videoid=<n>" would find a row under: numbers, and
// texts that are numbers, by value; nothing for Null, other texts and
// values that are no 32-bit whole number.
std::optional<qint32> searchableId(const QVariant& cell)
{
    if (cell.isNull())
        return std::nullopt;
    if (cell.typeId() == QMetaType::LongLong) {
        const qint64 value = cell.toLongLong();
        if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
            return std::nullopt;
        return static_cast<qint32>(value);
    }
    bool ok = false;
    const double value =
        cell.typeId() == QMetaType::QString ? cell.toString().trimmed().toDouble(&ok) : cell.toDouble(&ok);
    if (!ok || value != std::trunc(value) || value < std::numeric_limits<qint32>::min() ||
        value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(value);
}

// The query of a tour table in its order, and where each column of
// TourColumns lies in its rows (-1 for one the table lacks).
struct TourQuery {
    QString sql;
    QList<int> columns;
};

// Only the columns a place is read from are read (every column, none of
// them known, when the table's own columns cannot be told).
TourQuery tourQuery(KIVDatabase& db, const QString& table)
{
    QStringList fields;
    try {
        if (db.getDB())
            fields = db.getDB()->tableFieldNames(table);
    } catch (const KivError&) {
        // The query itself reports a table that is missing.
    }
    QStringList read;
    QList<int> columns;
    for (const QString& name : TourColumns()) {
        const bool present = fields.contains(name, Qt::CaseInsensitive);
        columns.append(present ? int(read.size()) : -1);
        if (present)
            read.append(quoteIdentifier(name));
    }
    const QString order = fields.contains(QStringLiteral("orderid"), Qt::CaseInsensitive) ? QStringLiteral("orderid")
                                                                                          : QStringLiteral("videoid");
    return {QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                .arg(read.isEmpty() ? QStringLiteral("*") : read.join(QLatin1Char(',')), quoteIdentifier(table), order),
            columns};
}

// Read the rows of a query on the caller's connection; false, the failure
// shown as OpenRsFullUpdate shows one, when the query cannot be run.
bool readRows(KIVDatabase& db, const QString& sql, const Database::RowVisitor& row)
{
    if (!db.getDB())
        return db.OpenRsFullUpdate(sql) != nullptr; // shows why there is no connection
    try {
        db.getDB()->forEachRow(sql, {}, row);
        return true;
    } catch (const KivError& error) {
        ReportUnexpectedError(error, QStringLiteral("OpenRsFullUpdate"));
        return false;
    }
}

// The cells of one row of the tour's query, by the columns of TourColumns.
class RowCells {
public:
    RowCells(const QVariant* cells, const QList<int>& columns) : cells_(cells), columns_(columns) {}

    // A cell (ErrItemNotFound when the table lacks its column).
    const QVariant& operator()(Column column) const
    {
        const int at = columns_[column];
        if (at < 0)
            throw KivError::standard(ErrItemNotFound);
        return cells_[at];
    }

private:
    const QVariant* cells_;
    const QList<int>& columns_;
};

typeTour readPlace(const RowCells& cell)
{
    typeTour place;
    place.videoId = placeNumber(cell(VideoId));
    const QVariant name = cell(VideoName);
    place.videoName = name.isNull() ? QStringLiteral("NULL") : name.toString();
    for (const Link& link : kLinks) {
        const QVariant value = cell(link.column);
        place.*link.field = value.isNull() && link.emptyIsNoWay ? typeTour::kNoWay : placeNumber(value);
    }
    place.invisible = !readsFalse(cell(Invisible));
    const QVariant sound = cell(SoundFX);
    place.soundFX = sound.isNull() ? QString() : sound.toString();
    return place;
}

} // namespace

struct ClassTour::Places {
    // Every row in the table's order; a row that cannot be read holds an
    // empty place and its error in `failures`.
    std::vector<typeTour> rows;
    std::vector<bool> visible;
    QHash<int, KivError> failures;
    // The first row of each videoId, so that a move costs a lookup rather
    // than a search through every place of a large tour.
    PlaceIndex firstRowOf;
    // Whether the table has the columns a lookup and the list need.
    bool hasVideoId = false;
    bool hasInvisible = false;

    const typeTour& place(int row) const
    {
        const auto failure = failures.constFind(row);
        if (failure != failures.cend())
            throw failure.value();
        return rows[row];
    }
};

ClassTour::ClassTour() = default;
ClassTour::~ClassTour() = default;

qint32 ClassTour::start(KIVDatabase& pDB)
{
    return start2(pDB, QStringLiteral("videotour"));
}

QList<typeTour> ClassTour::getAllVisibleRecords()
{
    const Places& places = started();
    if (!places.rows.empty() && !places.hasInvisible)
        throw KivError::standard(ErrItemNotFound);
    QList<typeTour> visible;
    visible.reserve(qsizetype(places.rows.size()));
    for (int row = 0; row < int(places.rows.size()); ++row) {
        if (places.visible[row])
            visible.append(places.place(row));
    }
    return visible;
}

typeTour ClassTour::getRecord(qint32 pID)
{
    const Places& places = started();
    if (!places.hasVideoId)
        throw KivError::standard(ErrItemNotFound);
    const std::optional<int> row = places.firstRowOf.find(pID);
    return row ? places.place(*row) : typeTour{};
}

qint32 ClassTour::start2(KIVDatabase& pDB, const QString& pTableprefix)
{
    const TourQuery query = tourQuery(pDB, pTableprefix);
    auto places = std::make_unique<Places>();
    // The first row's videoId, which start returns, or why it cannot be read.
    qint32 first = 0;
    std::optional<KivError> firstFailure;
    const bool read = readRows(pDB, query.sql, [&](const QVariant* cells) {
        const RowCells cell(cells, query.columns);
        const int row = int(places->rows.size());
        try {
            places->rows.push_back(readPlace(cell));
        } catch (const KivError& error) {
            places->rows.emplace_back();
            places->failures.insert(row, error);
        }
        places->visible.push_back(query.columns[Invisible] >= 0 && readsFalse(cell(Invisible)));
        if (query.columns[VideoId] >= 0) {
            if (const std::optional<qint32> id = searchableId(cell(VideoId)))
                places->firstRowOf.add(*id, row);
        }
        if (row == 0) {
            try {
                first = placeNumber(cell(VideoId));
            } catch (const KivError& error) {
                firstFailure = error;
            }
        }
    });
    if (!read)
        throw KivError::standard(ErrObjectNotSet); // readRows has shown why
    if (firstFailure)
        throw *firstFailure;
    places->firstRowOf.finish();
    places->hasVideoId = query.columns[VideoId] >= 0;
    places->hasInvisible = query.columns[Invisible] >= 0;
    places_ = std::move(places);
    return first;
}

const ClassTour::Places& ClassTour::started() const
{
    if (!places_)
        throw KivError::standard(ErrObjectNotSet);
    return *places_;
}

} // namespace kiv
