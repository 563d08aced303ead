#include "games/frmKIVPictures.h"

#include "common/PictureButton.h"
#include "common/StretchedPicture.h"
#include "common/TitleManifest.h"
#include "common/kivPicture.h"
#include "common/noEntry.h"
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
const TitleManifest::Entries requirements{QStringLiteral("frmKIVPictures"),
                                          {
                                              {Kind::Picture, kBackground, {}, kComponent, kWhenMissing},
                                              {Kind::Picture, kPictures[0].second, {}, kComponent, kWhenMissing},
                                              {Kind::Picture, kPictures[1].second, {}, kComponent, kWhenMissing},
                                              {Kind::Picture, kPictures[2].second, {}, kComponent, kWhenMissing},
                                              {Kind::Picture, kPictures[3].second, {}, kComponent, kWhenMissing},
                                              {Kind::Picture, kPictures[4].second, {}, kComponent, kWhenMissing},
                                              {Kind::Picture, kPictures[5].second, {}, kComponent, kWhenMissing},
                                          }};

} // namespace

frmKIVPictures::frmKIVPictures(QWidget* owner) : GameWindow(owner)
{
    setWindowTitle(QStringLiteral("Pictures"));
    area_ = new StretchedPicture(this, StretchedPicture::Background::Transparent);
    area_->setObjectName(QStringLiteral("Picture_area"));
    area_->setGeometry(44, 39, 485, 365);
    // Previous and next play no sound; close plays its own.
    PictureButton* previous = addButton(QStringLiteral("prev"), {129, 422}, QString());
    previous->setObjectName(QStringLiteral("Image_prev"));
    PictureButton* next = addButton(QStringLiteral("next"), {379, 421}, QString());
    next->setObjectName(QStringLiteral("Image_next"));
    addCloseButton({486, 422});
    noPrevious_ = new noEntry(this);
    noPrevious_->setObjectName(QStringLiteral("noEntry_prev"));
    noPrevious_->move(131, 423);
    noNext_ = new noEntry(this);
    noNext_->setObjectName(QStringLiteral("noEntry_next"));
    noNext_->move(381, 423);
    for (noEntry* sign : {noPrevious_, noNext_}) {
        sign->hide();
        connect(sign, &NoEntrySign::finish, sign, &QWidget::hide);
    }
    connect(previous, &PictureButton::clicked, this, [this] {
        if (!showPrevPic())
            refuse(noPrevious_);
    });
    connect(next, &PictureButton::clicked, this, [this] {
        if (!showNextPic())
            refuse(noNext_);
    });
}

frmKIVPictures::~frmKIVPictures() = default;

void frmKIVPictures::start(const QString& pApppath)
{
    if (started_)
        return;
    setAppPath(pApppath);
    loadSkin(kBackground, QList<Picture>(std::begin(kPictures), std::end(kPictures)));
    for (const char* role : {"prev", "next", "close"})
        button(QLatin1String(role))->showUp();
    started_ = true;
}

void frmKIVPictures::showPics(const QStringList& pPics, qint32 pCurrentPic)
{
    pictures_ = pPics;
    try {
        loadPicture(pCurrentPic);
    } catch (const KivError&) {
        return;
    }
    current_ = pCurrentPic;
    showModal();
}

void frmKIVPictures::loadPicture(qint32 number)
{
    if (number < 1 || number > pictures_.size())
        throw KivError::standard(ErrSubscriptOutOfRange);
    area_->setPicture(LoadPicture(pictures_.at(number - 1)));
}

bool frmKIVPictures::step(qint32 by)
{
    const qint32 wanted = current_ + by;
    const bool moves = wanted >= 1 && wanted <= pictures_.size();
    if (moves) {
        current_ = wanted;
        try {
            loadPicture(current_);
        } catch (const KivError&) {
            area_->setPicture(QPixmap());
        }
    }
    area_->update();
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
