#include "video/ClassTour.h"

#include "common/KIVDatabase.h"
#include "common/kivNumbers.h"
#include "platform/Database.h"
#include "platform/KivError.h"
#include "platform/Recordset.h"
#include "video/TourColumns.h"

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

// Whether a yes/no cell reads as no, as the search "invisible=FALSE" of the
// content engine takes it: a row is visible exactly when it matches.
bool readsFalse(const QVariant& cell)
{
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
    bool ok = false;
    const double value =
        cell.typeId() == QMetaType::QString ? cell.toString().trimmed().toDouble(&ok) : cell.toDouble(&ok);
    if (!ok || value != std::trunc(value) || value < std::numeric_limits<qint32>::min() ||
        value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(value);
}

bool hasOrderColumn(KIVDatabase& db, const QString& table)
{
    try {
        return db.getDB() &&
               db.getDB()->tableFieldNames(table).contains(QStringLiteral("orderid"), Qt::CaseInsensitive);
    } catch (const KivError&) {
        return false;
    }
}

} // namespace

ClassTour::ClassTour() = default;
ClassTour::~ClassTour() = default;

qint32 ClassTour::start(KIVDatabase& pDB)
{
    return start2(pDB, QStringLiteral("videotour"));
}

QList<typeTour> ClassTour::getAllVisibleRecords()
{
    requireStarted();
    QList<typeTour> places;
    for (int row = 0; row < rs_->recordCount(); ++row) {
        if (readsFalse(cell(row, Invisible)))
            places.append(readRow(row));
    }
    return places;
}

typeTour ClassTour::getRecord(qint32 pID)
{
    requireStarted();
    if (columns_[VideoId] < 0)
        throw KivError::standard(ErrItemNotFound);
    const auto found = firstRowOf_.constFind(pID);
    return found == firstRowOf_.cend() ? typeTour{} : readRow(found.value());
}

qint32 ClassTour::start2(KIVDatabase& pDB, const QString& pTableprefix)
{
    const QString order = hasOrderColumn(pDB, pTableprefix) ? QStringLiteral("orderid") : QStringLiteral("videoid");
    std::unique_ptr<Recordset> rs =
        pDB.OpenRsFullUpdate(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(quoteIdentifier(pTableprefix), order));
    if (!rs)
        throw KivError::standard(ErrObjectNotSet); // OpenRsFullUpdate has reported why
    QList<int> columns;
    for (const QString& name : TourColumns())
        columns.append(rs->fieldIndex(name));
    QHash<qint32, int> firstRowOf;
    if (columns[VideoId] >= 0) {
        firstRowOf.reserve(rs->recordCount());
        for (int row = 0; row < rs->recordCount(); ++row) {
            const std::optional<qint32> id = searchableId(rs->valueAt(row, columns[VideoId]));
            if (id && !firstRowOf.contains(*id))
                firstRowOf.insert(*id, row);
        }
    }
    const qint32 first = rs->recordCount() == 0 ? 0 : ToLong(rs->field(QStringLiteral("videoId")));
    rs_ = std::move(rs);
    columns_ = std::move(columns);
    firstRowOf_ = std::move(firstRowOf);
    return first;
}

void ClassTour::requireStarted() const
{
    if (!rs_)
        throw KivError::standard(ErrObjectNotSet);
}

QVariant ClassTour::cell(int row, int column) const
{
    const int at = columns_[column];
    if (at < 0)
        throw KivError::standard(ErrItemNotFound);
    return rs_->valueAt(row, at);
}

typeTour ClassTour::readRow(int row) const
{
    typeTour place;
    place.videoId = ToLong(cell(row, VideoId));
    const QVariant name = cell(row, VideoName);
    place.videoName = name.isNull() ? QStringLiteral("NULL") : name.toString();
    for (const Link& link : kLinks) {
        const QVariant value = cell(row, link.column);
        place.*link.field = value.isNull() && link.emptyIsNoWay ? typeTour::kNoWay : ToLong(value);
    }
    place.invisible = !readsFalse(cell(row, Invisible));
    const QVariant sound = cell(row, SoundFX);
    place.soundFX = sound.isNull() ? QString() : sound.toString();
    return place;
}

} // namespace kiv
