#include "video/videoNav.h"

#include "common/PropertyBag.h"
#include "common/kivFile.h"
#include "common/kivNumbers.h"
#include "common/kivScrollbox.h"
#include "common/kivapp.h"
#include "platform/Database.h"
#include "platform/KivError.h"
#include "platform/Recordset.h"
#include "video/Manifests.h"
#include "video/PlaceIndex.h"
#include "video/TourColumns.h"

#include <QCoreApplication>
#include <QPointer>

namespace kiv {
namespace {

const QList<PersistedProperty>& persisted()
{
    static const QList<PersistedProperty> properties{
        {"VidPath", "VidPath", QStringLiteral("3\\")},
        {"VidExt", "VidExt", QStringLiteral(".kiv")},
        {"sTablePrefix", "sTablePrefix", QStringLiteral("videotour")},
    };
    return properties;
}

using Kind = TitleRequirement::Kind;

// The places are listed without indentation in the list's plain face.
constexpr int kPlaceLevel = 2;

} // namespace

// The tour table and the video of each of its places.
const TitleManifest::PlacedEntries& manifests::videoNav()
{
    static const TitleManifest::PlacedEntries placedRequirements{
        videoNav::staticMetaObject, [](const PropertyBag& properties, Database* database) {
            const QString table = PlacedText(properties, persisted(), "sTablePrefix");
            const QString folder = PlacedText(properties, persisted(), "VidPath") + QLatin1Char('v');
            const QString extension = PlacedText(properties, persisted(), "VidExt");
            QList<TitleRequirement> requirements{
                {Kind::Table,
                 table,
                 TourColumns(),
                 {},
                 QStringLiteral("the tour control reports an unexpected error when it starts and offers no places")}};
            if (!database)
                return requirements;
            try {
                const auto places = database->openRecordset(
                    QStringLiteral("SELECT DISTINCT videoId FROM %1").arg(quoteIdentifier(table)));
                for (; !places->isEOF(); places->moveNext())
                    requirements.append({Kind::Media,
                                         folder + places->field(0).toString() + extension,
                                         {},
                                         {},
                                         QStringLiteral("the title's disc is asked for; without it the place has no "
                                                        "video and the tour stays where it was"),
                                         {},
                                         folder});
            } catch (const KivError&) {
                // The table's own requirement reports it.
            }
            return requirements;
        }};
    return placedRequirements;
}

videoNav::videoNav(QWidget* parent)
    : QWidget(parent), kivScroll(new kivScrollbox(this)), rowOfPlace_(std::make_unique<PlaceIndex>())
{
    kivScroll->setObjectName(QStringLiteral("kivScroll"));
    // The system's colour for window backgrounds, seen only where the list
    // does not cover the control.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    readProperties(MemoryPropertyBag());
    resize(sizeHint());
    kivScroll->resize(size());
    connect(kivScroll, &kivScrollbox::Chosen, this, &videoNav::kivScroll_Chosen);
}

videoNav::~videoNav() = default;

void videoNav::finish()
{
    tour_.reset();
    try {
        db_.closeDB();
    } catch (const KivError& error) {
        ReportUnexpectedError(error, QStringLiteral("Closing ") + objectName());
    }
}

void videoNav::start(const QString& pApppath)
{
    appPath_ = pApppath;
    try {
        // A connection that does not open fails the tour's query, which is
        // reported.
        db_.start(appPath_);
        tour_ = std::make_unique<ClassTour>();
        const qint32 first = tour_->start2(db_, tablePrefix_);
        fillList(tour_->getAllVisibleRecords());
        moveToVideo(first);
    } catch (const KivError& error) {
        ReportUnexpectedError(error, QStringLiteral("Video Nav Start"));
    }
}

bool videoNav::canGoLeft() const
{
    return canGo(&typeTour::w);
}

bool videoNav::canGoRight() const
{
    return canGo(&typeTour::e);
}

bool videoNav::canGoUp() const
{
    return canGo(&typeTour::n);
}

bool videoNav::canGoDown() const
{
    return canGo(&typeTour::s);
}

bool videoNav::canGoNW() const
{
    return canGo(&typeTour::nw);
}

bool videoNav::canGoSW() const
{
    return canGo(&typeTour::sw);
}

bool videoNav::canGoNE() const
{
    return canGo(&typeTour::ne);
}

bool videoNav::canGoSE() const
{
    return canGo(&typeTour::se);
}

bool videoNav::canGoUpStairs() const
{
    return canGo(&typeTour::upstairs);
}

bool videoNav::canGoDownStairs() const
{
    return canGo(&typeTour::downstairs);
}

bool videoNav::goLeft()
{
    return go(&typeTour::w);
}

bool videoNav::goRight()
{
    return go(&typeTour::e);
}

bool videoNav::goUp()
{
    return go(&typeTour::n);
}

bool videoNav::goDown()
{
    return go(&typeTour::s);
}

bool videoNav::goNE()
{
    return go(&typeTour::ne);
}

bool videoNav::goSE()
{
    return go(&typeTour::se);
}

bool videoNav::goNW()
{
    return go(&typeTour::nw);
}

bool videoNav::goSW()
{
    return go(&typeTour::sw);
}

bool videoNav::goUpStairs()
{
    return go(&typeTour::upstairs);
}

bool videoNav::goDownStairs()
{
    return go(&typeTour::downstairs);
}

void videoNav::setVidPath(const QString& path)
{
    store(vidPath_, path, "VidPath");
}

void videoNav::setVidExt(const QString& extension)
{
    store(vidExt_, extension, "VidExt");
}

void videoNav::setSTablePrefix(const QString& table)
{
    store(tablePrefix_, table, "sTablePrefix");
}

void videoNav::readProperties(const PropertyBag& bag)
{
    ReadPersistedProperties(*this, bag, persisted());
}

void videoNav::writeProperties(PropertyBag& bag) const
{
    WritePersistedProperties(*this, bag, persisted());
}

QSize videoNav::sizeHint() const
{
    return {320, 240}; // 4800 x 3600 twips
}

void videoNav::resizeEvent(QResizeEvent*)
{
    kivScroll->setGeometry(0, 0, width(), height());
}

bool videoNav::canGo(qint32 typeTour::*link) const
{
    return current_.*link != typeTour::kNoWay;
}

bool videoNav::go(qint32 typeTour::*link)
{
    if (!canGo(link))
        return false;
    try {
        moveToVideo(current_.*link);
        return true;
    } catch (const KivError&) {
        return false;
    }
}

void videoNav::moveToVideo(qint32 id)
{
    if (!tour_)
        throw KivError::standard(ErrObjectNotSet);
    typeTour place = tour_->getRecord(id);
    // Looking for the video may ask for a disc, and the host may end the
    // control while the user is asked.
    const QPointer<videoNav> alive(this);
    QString path =
        ResolveMediaPath(db_, appPath_, vidPath_ + QLatin1Char('v'), QString::number(place.videoId) + vidExt_);
    if (!alive)
        return;
    current_ = std::move(place);
    fn_ = std::move(path);
    bool up = canGoUp(), down = canGoDown(), left = canGoLeft(), right = canGoRight();
    bool nw = canGoNW(), sw = canGoSW(), ne = canGoNE(), se = canGoSE();
    bool upstairs = canGoUpStairs(), downstairs = canGoDownStairs();
    emit videoChange(fn_, up, down, left, right, nw, sw, ne, se, upstairs, downstairs, current_.soundFX);
    // A handler may have moved on or ended the control.
    if (alive)
        highlightPlace(current_.videoId);
}

void videoNav::kivScroll_Chosen(const QString& pKey)
{
    qint32 id = 0;
    try {
        id = ToLong(LeadingNumber(pKey));
    } catch (const KivError&) {
        return; // no place has such a number
    }
    // Compared with the current place rather than the entry chosen last, so
    // that after a go move the user can return by choosing the entry again.
    if (id == current_.videoId)
        return;
    const QPointer<videoNav> alive(this);
    QCoreApplication::processEvents();
    if (!alive)
        return;
    try {
        moveToVideo(id);
    } catch (const KivError&) {
        // The place stays as it was.
    }
    if (alive)
        QCoreApplication::processEvents();
}

void videoNav::fillList(const QList<typeTour>& places)
{
    kivScroll->clear();
    rowOfPlace_->clear();
    for (const typeTour& place : places) {
        kivScroll->add(QString::number(place.videoId), place.videoName, kPlaceLevel, false);
        rowOfPlace_->add(place.videoId, kivScroll->count());
    }
    rowOfPlace_->finish();
    kivScroll->draw_items();
}

void videoNav::highlightPlace(qint32 id)
{
    if (const std::optional<int> row = rowOfPlace_->find(id))
        kivScroll->highLightItem(*row, false);
    else
        kivScroll->noHighlight();
}

template <typename T> void videoNav::store(T& member, const T& value, const char* name)
{
    member = value;
    emit propertyChanged(QString::fromLatin1(name));
}

} // namespace kiv
