#include "video/screenVer2.h"

#include "common/PropertyBag.h"
#include "common/StretchedPicture.h"
#include "common/kivFile.h"
#include "common/kivNumbers.h"
#include "common/kivPicture.h"
#include "platform/Hourglass.h"
#include "print/output/kivPicPrint.h"
#include "print/output/kivPrint.h"
#include "video/KIVVideoPlayer.h"
#include "video/Manifests.h"

#include <QCoreApplication>
#include <QRegion>

namespace kiv {
namespace {

using Kind = TitleRequirement::Kind;

const QString kDefaultLoadingPicture = QStringLiteral("data3\\loading.kiv");

const QList<PersistedProperty>& persisted()
{
    static const QList<PersistedProperty> properties{
        {"sLoadingPicture", "sLoadingPicture", kDefaultLoadingPicture},
    };
    return properties;
}

// The name of a picture's preview copy: the folder "preview" inserted before
// the file's own name ("D:\media\p12.kiv" gives "D:\media\preview\p12.kiv").
// Title paths separate with backslashes, local ones with '/'; the last
// separator of either kind is the file's. "" for a name without a folder.
QString previewName(const QString& fileName)
{
    const qsizetype at = qMax(fileName.lastIndexOf(QLatin1Char('\\')), fileName.lastIndexOf(QLatin1Char('/')));
    if (at < 0)
        return {};
    return fileName.left(at + 1) + QStringLiteral("preview") + fileName.at(at) + fileName.mid(at + 1);
}

// Where a picture is printed on a page: enlarged by the largest whole factor
// that leaves it smaller than the page, or, when it is larger than the page,
// scaled down to fit it, proportions kept; centred either way.
QRect printedPlace(const QSize& picture, const QSize& page)
{
    QSize printed;
    if (picture.width() > page.width() || picture.height() > page.height()) {
        printed = picture.scaled(page, Qt::KeepAspectRatio);
    } else {
        const int factor = qMax(1, qMin((page.width() - 1) / picture.width(), (page.height() - 1) / picture.height()));
        printed = picture * factor;
    }
    const int x = int(RoundHalfEven((page.width() - printed.width()) / 2.0));
    const int y = int(RoundHalfEven((page.height() - printed.height()) / 2.0));
    return {QPoint(x, y), printed};
}

} // namespace

const TitleManifest::PlacedEntries& manifests::screenVer2()
{
    static const TitleManifest::PlacedEntries placedRequirements{
        screenVer2::staticMetaObject, [](const PropertyBag& properties, Database*) -> QList<TitleRequirement> {
            return {
                {Kind::Picture,
                 PlacedText(properties, persisted(), "sLoadingPicture"),
                 {},
                 {},
                 QStringLiteral("the first video or Flash item shown reports an unexpected error and plays nothing")}};
        }};
    return placedRequirements;
}

screenVer2::screenVer2(QWidget* parent)
    : QWidget(parent), vid(new KIVVideoPlayer(this)),
      pic(new StretchedPicture(this, StretchedPicture::Background::Black, QStringLiteral("pic")))
{
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    resize(575, 371);
    vid->setObjectName(QStringLiteral("vid"));
    pic->hide();
    connect(vid, &KIVVideoPlayer::Stopped, this, &screenVer2::evVidStopped);
    connect(vid, &KIVVideoPlayer::Playing, this, &screenVer2::evVidPlaying);
    connect(vid, &KIVVideoPlayer::Paused, this, &screenVer2::evVidPaused);
    connect(vid, &KIVVideoPlayer::loaded, this, &screenVer2::evVidLoaded);
    placeChildren();
    readProperties(MemoryPropertyBag());
}

screenVer2::~screenVer2() = default;

void screenVer2::doubleSizeVideo()
{
    vid->setVideoSizeDouble();
}

void screenVer2::fullScreenVideo()
{
    vid->setVideoSizeFullScreen();
}

void screenVer2::vid_ff()
{
    vid->vid_ff();
}

void screenVer2::vid_rw()
{
    vid->vid_rw();
}

void screenVer2::vid_play()
{
    vid->vid_play();
}

void screenVer2::vid_stop()
{
    vid->vid_stop();
}

void screenVer2::vid_pause()
{
    vid->vid_pause();
}

void screenVer2::setVideoPosition(float pPos)
{
    vid->setPosition(pPos);
}

float screenVer2::getVideoPosition() const
{
    // The player has no position without a file; a picture stands at 0.
    if (mediaType_ != QLatin1String("v") && mediaType_ != QLatin1String("f"))
        return 0;
    return vid->getPosition();
}

void screenVer2::show(const QString& pApppath, const QString&, const QString& pMediaType, const QString& pFileName,
                      float pVideoPosition)
{
    vid->hide();
    pic->hide();
    vid->setSLoadingPicture(loadingPicture_);
    vid->clear();
    mediaType_ = pMediaType;
    fileName_ = pFileName;
    if (pMediaType == QLatin1String("p")) {
        showPicture(pFileName);
        pic->show();
        pic->update();
        emit evState(false);
    } else if (pMediaType == QLatin1String("v")) {
        vid->start(pApppath, pFileName);
        vid->show();
        vid->setPosition(pVideoPosition);
        emit evState(true);
    } else if (pMediaType == QLatin1String("f")) {
        vid->start(pApppath, pFileName, true);
        vid->show();
        emit evState(true);
    }
}

void screenVer2::setSLoadingPicture(const QString& file)
{
    loadingPicture_ = file;
    emit propertyChanged(QStringLiteral("sLoadingPicture"));
}

void screenVer2::setScreenOval()
{
    setMask(QRegion(0, 0, width(), height(), QRegion::Ellipse));
    update();
}

void screenVer2::printPic()
{
    // Read before the printer is asked for: a file that is no picture fails
    // here, and an empty one has nothing to print.
    if (fileName_.isEmpty())
        return;
    const QImage picToPrint = LoadPicture(fileName_).toImage();
    BitmapInfo info;
    qint32 width = 0;
    qint32 height = 0;
    qint32 bitsPerPixel = 0;
    GetPictureBitmapInfo(info, picToPrint, width, height, bitsPerPixel);
    if (width <= 0 || height <= 0)
        return;

    PrinterRequest request;
    DocumentInfo document;
    qint32 pageWidth = 0;
    qint32 pageHeight = 0;
    if (SelectPrinter(window(), request, document, Printers::Landscape, pageWidth, pageHeight) <= 0)
        return;
    const Hourglass hourglass;
    QCoreApplication::processEvents();
    // The job is released when `request` goes, aborted if its document is
    // still open then.
    PrintJob& job = *request.job;
    if (!job.beginDocument(document.documentName))
        return;
    if (!job.beginPage()) {
        job.abort();
        return;
    }
    const QRect place = printedPlace({width, height}, {pageWidth, pageHeight});
    PrintPicture(job, picToPrint, place.x(), place.y(), true, place.width(), place.height(), kSourceCopy);
    if (job.endPage())
        job.endDocument();
    else
        job.abort();
}

void screenVer2::readProperties(const PropertyBag& bag)
{
    ReadPersistedProperties(*this, bag, persisted());
}

void screenVer2::writeProperties(PropertyBag& bag) const
{
    WritePersistedProperties(*this, bag, persisted());
}

void screenVer2::resizeEvent(QResizeEvent*)
{
    placeChildren();
}

void screenVer2::showPicture(const QString& fileName)
{
    if (fileName.isEmpty()) {
        // An empty name is an empty picture: the black background shows.
        sourcepic = QPixmap();
        pic->setPicture(sourcepic);
        return;
    }
    const QString preview = previewName(fileName);
    sourcepic = LoadPicture(!preview.isEmpty() && FileExists(preview) ? preview : fileName);
    pic->setPicture(sourcepic);
}

void screenVer2::placeChildren()
{
    vid->setGeometry(rect());
    pic->setGeometry(rect());
}

} // namespace kiv
