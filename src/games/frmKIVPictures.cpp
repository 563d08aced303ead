#include "games/frmKIVPictures.h"
#include "games/frmKIVPictures_p.h"

#include "common/PictureButton.h"
#include "common/StretchedPicture.h"
#include "common/kivPicture.h"
#include "common/noEntry.h"
#include "games/Manifests.h"
#include "platform/KivError.h"

namespace kiv {
namespace {

using Kind = TitleRequirement::Kind;
const QString kBackground = QStringLiteral("data3\\ax_console_2_pics.kiv");
const GameWindow::Picture kPictures[] = {
    {QStringLiteral("prev_up"), QStringLiteral("data3\\b\\c2_b4_up.kiv")},
    {QStringLiteral("prev_down"), QStringLiteral("data3\\b\\c2_b4_down.kiv")},
    {QStringLiteral("next_up"), QStringLiteral("data3\\b\\c2_b5_up.kiv")},
    {QStringLiteral("next_down"), QStringLiteral("data3\\b\\c2_b5_down.kiv")},
    {QStringLiteral("close_up"), QStringLiteral("data3\\b\\c2_b3_up.kiv")},
    {QStringLiteral("close_down"), QStringLiteral("data3\\b\\c2_b3_down.kiv")},
};

const QString kComponent = QStringLiteral("frmKIVPictures");
const QString kWhenMissing = QStringLiteral("the gallery does not open");

} // namespace

const TitleManifest::Entries& manifests::frmKIVPictures()
{
    static const TitleManifest::Entries requirements{
        QStringLiteral("frmKIVPictures"),
        {
            {Kind::Picture, kBackground, {}, kComponent, kWhenMissing},
            {Kind::Picture, kPictures[0].second, {}, kComponent, kWhenMissing},
            {Kind::Picture, kPictures[1].second, {}, kComponent, kWhenMissing},
            {Kind::Picture, kPictures[2].second, {}, kComponent, kWhenMissing},
            {Kind::Picture, kPictures[3].second, {}, kComponent, kWhenMissing},
            {Kind::Picture, kPictures[4].second, {}, kComponent, kWhenMissing},
            {Kind::Picture, kPictures[5].second, {}, kComponent, kWhenMissing},
        }};
    return requirements;
}

frmKIVPictures::frmKIVPictures(QWidget* owner) : GameWindow(owner), d(std::make_unique<frmKIVPicturesPrivate>())
{
    setWindowTitle(QStringLiteral("Pictures"));
    d->area_ = new StretchedPicture(this, StretchedPicture::Background::Transparent);
    d->area_->setObjectName(QStringLiteral("Picture_area"));
    d->area_->setGeometry(44, 39, 485, 365);
    // Previous and next play no sound; close plays its own.
    PictureButton* previous = addButton(QStringLiteral("prev"), {129, 422}, QString());
    previous->setObjectName(QStringLiteral("Image_prev"));
    PictureButton* next = addButton(QStringLiteral("next"), {379, 421}, QString());
    next->setObjectName(QStringLiteral("Image_next"));
    addCloseButton({486, 422});
    d->noPrevious_ = new noEntry(this);
    d->noPrevious_->setObjectName(QStringLiteral("noEntry_prev"));
    d->noPrevious_->move(131, 423);
    d->noNext_ = new noEntry(this);
    d->noNext_->setObjectName(QStringLiteral("noEntry_next"));
    d->noNext_->move(381, 423);
    for (noEntry* sign : {d->noPrevious_, d->noNext_}) {
        sign->hide();
        connect(sign, &NoEntrySign::finish, sign, &QWidget::hide);
    }
    connect(previous, &PictureButton::clicked, this, [this] {
        if (!showPrevPic())
            refuse(d->noPrevious_);
    });
    connect(next, &PictureButton::clicked, this, [this] {
        if (!showNextPic())
            refuse(d->noNext_);
    });
}

frmKIVPictures::~frmKIVPictures() = default;

void frmKIVPictures::start(const QString& pApppath)
{
    if (d->started_)
        return;
    setAppPath(pApppath);
    loadSkin(kBackground, QList<Picture>(std::begin(kPictures), std::end(kPictures)));
    for (const char* role : {"prev", "next", "close"})
        button(QLatin1String(role))->showUp();
    d->started_ = true;
}

void frmKIVPictures::showPics(const QStringList& pPics, qint32 pCurrentPic)
{
    d->pictures_ = pPics;
    try {
        loadPicture(pCurrentPic);
    } catch (const KivError&) {
        return;
    }
    d->current_ = pCurrentPic;
    showModal();
}

void frmKIVPictures::loadPicture(qint32 number)
{
    if (number < 1 || number > d->pictures_.size())
        throw KivError::standard(ErrSubscriptOutOfRange);
    d->area_->setPicture(LoadPicture(d->pictures_.at(number - 1)));
}

bool frmKIVPictures::step(qint32 by)
{
    const qint32 wanted = d->current_ + by;
    const bool moves = wanted >= 1 && wanted <= d->pictures_.size();
    if (moves) {
        d->current_ = wanted;
        try {
            loadPicture(d->current_);
        } catch (const KivError&) {
            d->area_->setPicture(QPixmap());
        }
    }
    d->area_->update();
    return moves;
}

bool frmKIVPictures::showNextPic()
{
    return step(1);
}

bool frmKIVPictures::showPrevPic()
{
    return step(-1);
}

void frmKIVPictures::refuse(noEntry* sign)
{
    sign->show();
    sign->raise();
    sign->start();
}

} // namespace kiv
