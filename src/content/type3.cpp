#include "content/type3.h"
#include "content/type3_p.h"

#include "common/PropertyBag.h"
#include "common/ScopedWindow.h"
#include "common/kivFile.h"
#include "common/kivNumbers.h"
#include "common/kivRegistry.h"
#include "common/kivapp.h"
#include "content/Manifests.h"
#include "content/data/ClassType3.h"
#include "content/frmIndex.h"
#include "platform/KivError.h"
#include "platform/MessagePresenter.h"
#include "video/frmZoomScreen.h"

#include <QPainter>
#include <QPointer>

namespace kiv {
namespace {

using Kind = TitleRequirement::Kind;

const QString kPagesHeader = QStringLiteral("ax_type3_pages_pages");
const QString kMediaHeader = QStringLiteral("ax_type3_pages_media");
const QString kDefaultPNull = QStringLiteral("data3\\pnull.kiv");

// The design-time properties other than iScreenCount, which is read apart.
const QList<PersistedProperty>& runTimeProperties()
{
    static const QList<PersistedProperty> properties{
        {"sTablePrefix", "sTablePrefix", QStringLiteral("prefix")},
        {"sMediaPath", "sMediaPath", QStringLiteral("path\\")},
        {"sFileExt", "sFileExt", QStringLiteral(".kiv")},
        {"sPNull", "sPNull", kDefaultPNull},
    };
    return properties;
}

const char* const kScreenCount = "iScreenCount";
constexpr qint16 kDefaultScreenCount = 1;

} // namespace

// The page and media headers, and the picture of a screen with nothing to
// show.
const TitleManifest::PlacedEntries& manifests::type3()
{
    static const TitleManifest::PlacedEntries placedRequirements{
        type3::staticMetaObject, [](const PropertyBag& properties, Database*) -> QList<TitleRequirement> {
            return {{Kind::Text,
                     kPagesHeader,
                     {},
                     {},
                     QStringLiteral("every text page reports an unexpected error and its page header is empty")},
                    {Kind::Text,
                     kMediaHeader,
                     {},
                     {},
                     QStringLiteral("every media item reports an unexpected error and its header is empty")},
                    {Kind::Picture,
                     PlacedText(properties, runTimeProperties(), "sPNull"),
                     {},
                     {},
                     QStringLiteral("a screen with nothing to show is given a picture that does not load")}};
        }};
    return placedRequirements;
}

type3::type3(QWidget* parent) : QWidget(parent), d(std::make_unique<type3Private>())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    ReadPersistedProperties(*this, MemoryPropertyBag(), runTimeProperties());
    resize(sizeHint());
}

// The index window goes first (it is declared last), then the area's
// reader, then the databases; closing them fails silently.
type3::~type3() = default;

QSize type3::sizeHint() const
{
    return {64, 32};
}

void type3::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Type3"));
}

QVariant type3::getAppPath(const QString& sRegistryPath, const QString& sRegistryKey) const
{
    return GetMachineSetting(sRegistryKey, sRegistryPath);
}

void type3::start(const QString& pApppath)
{
    QString noAlternative;
    start(pApppath, noAlternative, QString());
}

void type3::start(const QString& pApppath, QString& pAltRegistryPath, const QString& pAltRegistryKey)
{
    d->started_ = true;
    ++d->starts_;
    d->appPath_ = pApppath;
    // Let go of the previous area; nothing is navigable until this one has
    // loaded.
    d->index_.reset();
    d->content_.reset();
    d->records_.clear();
    d->currentRecord_ = 0;
    d->pages_.clear();
    d->currentPage_ = 0;
    d->screens_.clear();
    d->headerTexts_.clear();
    d->contentDb_.reset();
    d->mainDb_.closeDB();

    if (d->screenCount_ < 1)
        throw KivError::standard(ErrSubscriptOutOfRange);
    // A database that does not open fails every query, which is reported.
    d->mainDb_.start(d->appPath_);
    d->contentPath_ = d->appPath_;
    if (!pAltRegistryPath.isEmpty()) {
        pAltRegistryPath.replace(QStringLiteral("%1"), GetRegistryPath(d->mainDb_));
        d->contentPath_ = GetMachineSetting(pAltRegistryKey, pAltRegistryPath) + QLatin1Char('\\');
        if (d->contentPath_ == QLatin1String("\\")) {
            service<MessagePresenter>().showMessage(
                {QString(),
                 QStringLiteral("Error finding files ") + pAltRegistryPath + QStringLiteral(" - ") + pAltRegistryKey});
            return;
        }
        d->contentDb_ = std::make_unique<KIVDatabase>();
        d->contentDb_->start(d->contentPath_);
    }

    auto content = std::make_unique<ClassType3>();
    QList<typeType3> records = content->start(d->contentDb_ ? *d->contentDb_ : d->mainDb_, d->tablePrefix_,
                                              d->tablePrefix_ + QStringLiteral("text"),
                                              d->tablePrefix_ + QStringLiteral("media"), d->fileExt_);
    if (records.isEmpty())
        throw KivError::standard(ErrSubscriptOutOfRange);
    d->content_ = std::move(content);
    d->records_ = std::move(records);
    d->screens_.resize(d->screenCount_);
    d->currentRecord_ = 1;
    changeRecord();
}

bool type3::hasURL() const
{
    return hasRecord() && !d->records_.at(d->currentRecord_ - 1).sURL.isEmpty();
}

bool type3::goURL()
{
    if (!hasURL())
        return false;
    return OpenDocument(d->records_.at(d->currentRecord_ - 1).sURL, true);
}

void type3::showIndex()
{
    if (!hasRecord())
        return;
    if (!d->index_) {
        // Made when first asked for, then kept, hidden, until the next
        // start: the records' list costs nothing until the user wants it.
        auto index = std::make_unique<frmIndex>(this);
        index->start(d->mainDb_, d->appPath_);
        for (const typeType3& record : std::as_const(d->records_))
            index->add(QString::number(record.lID), record.sTitle, record.btLevel);
        d->index_ = std::move(index);
    }
    const QPointer<type3> alive(this);
    const quint32 start = d->starts_;
    frmIndex& index = *d->index_;
    index.showIndex(QString::number(d->records_.at(d->currentRecord_ - 1).lID), true, false);
    if (!alive || start != d->starts_)
        return;
    const QString chosen = index.selected_item();
    if (chosen.isEmpty())
        return;
    const double id = LeadingNumber(chosen);
    for (qsizetype i = 0; i < d->records_.size(); ++i) {
        if (d->records_.at(i).lID == id) {
            d->currentRecord_ = qint32(i + 1);
            changeRecord();
            return;
        }
    }
}

void type3::moveFirst()
{
    if (!hasRecord())
        return;
    d->currentRecord_ = 1;
    changeRecord();
}

bool type3::moveNextRecord()
{
    return moveRecord(1);
}

bool type3::movePrevRecord()
{
    return moveRecord(-1);
}

void type3::zoomMedia(qint16 pScreenId, float& pVideoPosition)
{
    if (!hasRecord())
        return;
    // The zoom screen works on a copy: the host may start another area
    // while it is open.
    typeScreen shown = screen(pScreenId);
    const QPointer<type3> alive(this);
    const quint32 start = d->starts_;
    raiseMedia(pScreenId, QString(), QString(), QString(), QString(), 0);
    if (!alive || start != d->starts_)
        return;
    try {
        const ScopedWindow<frmZoomScreen> zoom(this);
        zoom->start(d->mainDb_, d->appPath_, d->contentPath_, shown, pVideoPosition, d->mediaPath_, QString(),
                    QString());
    } catch (const KivError&) {
        if (alive && start == d->starts_)
            showMedia(pScreenId, pVideoPosition);
        throw;
    }
    if (!alive || start != d->starts_)
        return;
    screen(pScreenId) = shown;
    showMedia(pScreenId, pVideoPosition);
}

bool type3::moveNextMedia(qint16 pScreenId)
{
    return moveMedia(pScreenId, 1);
}

bool type3::movePrevMedia(qint16 pScreenId)
{
    return moveMedia(pScreenId, -1);
}

bool type3::moveNextText()
{
    return moveText(1);
}

bool type3::movePrevText()
{
    return moveText(-1);
}

void type3::setSTablePrefix(const QString& prefix)
{
    store(d->tablePrefix_, prefix, "sTablePrefix");
}

void type3::setSMediaPath(const QString& path)
{
    store(d->mediaPath_, path, "sMediaPath");
}

void type3::setIScreenCount(qint16 count)
{
    if (d->started_)
        throw KivError::standard(ErrPropertyReadOnlyAtRunTime);
    store(d->screenCount_, count, kScreenCount);
}

void type3::setSFileExt(const QString& extension)
{
    store(d->fileExt_, extension, "sFileExt");
}

void type3::setSPNull(const QString& picture)
{
    store(d->pNull_, picture, "sPNull");
}

void type3::readProperties(const PropertyBag& bag)
{
    setIScreenCount(ToInteger(bag.readProperty(QLatin1String(kScreenCount), kDefaultScreenCount).toDouble()));
    ReadPersistedProperties(*this, bag, runTimeProperties());
}

void type3::writeProperties(PropertyBag& bag) const
{
    WritePersistedProperties(*this, bag, runTimeProperties());
    bag.writeProperty(QLatin1String(kScreenCount), d->screenCount_);
}

bool type3::hasRecord() const
{
    return d->currentRecord_ >= 1 && d->currentRecord_ <= d->records_.size();
}

typeScreen& type3::screen(qint16 id)
{
    if (id < 1 || id > d->screens_.size())
        throw KivError::standard(ErrSubscriptOutOfRange);
    return d->screens_[id - 1];
}

void type3::changeRecord()
{
    const typeType3 record = d->records_.at(d->currentRecord_ - 1);
    const QPointer<type3> alive(this);
    const quint32 start = d->starts_;
    QString title = StripCarriageReturns(record.sTitle);
    bool hasAddress = !record.sURL.isEmpty();
    emit evRecordChange(title, hasAddress);
    if (!alive || start != d->starts_)
        return;
    // A read that failed has been reported: it shows as an empty page, an
    // empty screen.
    d->pages_ = d->content_->getTextPages(record.lID);
    if (d->pages_.isEmpty())
        d->pages_.append(typeType3text{});
    d->currentPage_ = 1;
    for (qint16 s = 1; s <= d->screens_.size(); ++s) {
        typeScreen& shown = d->screens_[s - 1];
        shown.aMedia = d->content_->getMedia(record.lID, s);
        if (shown.aMedia.isEmpty())
            shown.aMedia.append(typeType3media{});
        shown.iCurrentRecord = 1;
        showMedia(s, 0);
        if (!alive || start != d->starts_)
            return;
    }
    showTextPage();
}

void type3::showMedia(qint16 screenId, float position)
{
    const typeScreen& shown = screen(screenId);
    const typeType3media item = shown.aMedia.value(shown.iCurrentRecord - 1);
    const QString itemHeader = header(kMediaHeader, shown.iCurrentRecord, shown.aMedia.size());
    const QString title = StripCarriageReturns(item.sTitle);
    if (item.sMediaType.isEmpty()) {
        raiseMedia(screenId, title, QStringLiteral("p"), d->appPath_ + d->pNull_, itemHeader, position);
        return;
    }
    // Looking for the disc runs events: the host may end the control.
    const QPointer<type3> alive(this);
    const QString file =
        ResolveMediaPath(d->mainDb_, d->appPath_, d->mediaPath_ + item.sMediaType, item.sName, d->contentPath_);
    if (alive)
        raiseMedia(screenId, title, item.sMediaType, file, itemHeader, position);
}

void type3::showTextPage()
{
    const typeType3text page = d->pages_.value(d->currentPage_ - 1);
    QString title = StripCarriageReturns(page.sTitle);
    QString text = StripCarriageReturns(page.sText);
    QString pageHeader = header(kPagesHeader, d->currentPage_, d->pages_.size());
    const QPointer<type3> alive(this);
    const quint32 start = d->starts_;
    emit evTextPage(title, text, pageHeader);
    for (qint16 s = 1; alive && start == d->starts_ && s <= d->screens_.size(); ++s) {
        typeScreen& shown = d->screens_[s - 1];
        for (qsizetype i = 0; i < shown.aMedia.size(); ++i) {
            if (shown.aMedia.at(i).btPageRelation == d->currentPage_) {
                shown.iCurrentRecord = qint16(i + 1);
                showMedia(s, 0);
                break;
            }
        }
    }
}

void type3::raiseMedia(qint16 screenId, QString title, QString mediaType, QString fileName, QString header,
                       float position)
{
    emit evMedia(screenId, title, mediaType, fileName, header, position);
}

bool type3::moveRecord(qint32 by)
{
    const qint32 wanted = d->currentRecord_ + by;
    if (!hasRecord() || wanted < 1 || wanted > d->records_.size())
        return false;
    d->currentRecord_ = wanted;
    changeRecord();
    return true;
}

bool type3::moveMedia(qint16 screenId, qint16 by)
{
    if (!hasRecord())
        return false;
    typeScreen& shown = screen(screenId);
    const qint32 wanted = shown.iCurrentRecord + by;
    if (wanted < 1 || wanted > shown.aMedia.size())
        return false;
    shown.iCurrentRecord = qint16(wanted);
    showMedia(screenId, 0);
    return true;
}

bool type3::moveText(qint16 by)
{
    const qint32 wanted = d->currentPage_ + by;
    if (!hasRecord() || wanted < 1 || wanted > d->pages_.size())
        return false;
    d->currentPage_ = qint16(wanted);
    showTextPage();
    return true;
}

QString type3::header(const QString& textId, qint32 number, qsizetype count)
{
    // Read once per start: every change shows a header or two, and a text
    // the title lacks is reported once rather than at every page.
    auto text = d->headerTexts_.find(textId);
    if (text == d->headerTexts_.end())
        text = d->headerTexts_.insert(textId, GetString(d->mainDb_, textId));
    QString filled = text.value();
    return FillPlaceholders(filled, QString::number(number), QString::number(count));
}

template <typename T> void type3::store(T& member, const T& value, const char* name)
{
    member = value;
    emit propertyChanged(QString::fromLatin1(name));
}

QString type3::sTablePrefix() const
{
    return d->tablePrefix_;
}

QString type3::sMediaPath() const
{
    return d->mediaPath_;
}

qint16 type3::iScreenCount() const
{
    return d->screenCount_;
}

QString type3::sFileExt() const
{
    return d->fileExt_;
}

QString type3::sPNull() const
{
    return d->pNull_;
}

} // namespace kiv
