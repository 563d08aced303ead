#include "video/frmZoomScreen.h"

#include "common/KIVDatabase.h"
#include "common/PictureButton.h"
#include "common/kivButton.h"
#include "common/kivFile.h"
#include "common/kivPicture.h"
#include "common/kivapp.h"
#include "common/noEntrySquare.h"
#include "platform/KivError.h"
#include "sound/sound.h"
#include "video/Manifests.h"
#include "video/screenVer2.h"

#include <QLabel>
#include <QPointer>
#include <QShortcut>
#include <QTimer>

namespace kiv {
namespace {

using Kind = TitleRequirement::Kind;

const QString kComponent = QStringLiteral("frmZoomScreen");
const QString kBackground = QStringLiteral("data3\\ax_console_1_video.kiv");
const QString kCover = QStringLiteral("data3\\b\\b_covers.kiv");
const QString kPrintUp = QStringLiteral("data3\\b\\print_up.kiv");
const QString kLeftRefused = QStringLiteral("data3\\b\\ax_b_media_left_stop.kiv");
const QString kRightRefused = QStringLiteral("data3\\b\\ax_b_media_right_stop.kiv");
const QString kNoMediaFolder = QStringLiteral("data3\\");
const QString kNoMediaFile = QStringLiteral("pNULL.KIV");
const QString kMediaHeader = QStringLiteral("ax_type3_pages_media");

const QString kTransportSound = QStringLiteral("g1_s03");
const QString kFullScreenSound = QStringLiteral("g1_s10");
const QString kCloseSound = QStringLiteral("g1_s11");
const QString kLeftSound = QStringLiteral("g1_s12");
const QString kRightSound = QStringLiteral("g1_s13");
const QString kPrintSound = QStringLiteral("SC1_s02");

const QString kForward = QStringLiteral("FF");
const QString kBack = QStringLiteral("RW");

// The buttons' roles (their image keys are role + "_up" and "_down") with
// the console 1 button whose pictures they show.
const struct ButtonSkin {
    const char* role;
    const char* picture;
} kButtons[] = {
    {"fullscreen", "c1_b1"}, {"play", "c1_b2"},  {"stop", "c1_b3"}, {"pause", "c1_b4"}, {"rw", "c1_b5"},
    {"ff", "c1_b6"},         {"close", "c1_b7"}, {"left", "c1_b8"}, {"right", "c1_b9"},
};

QString buttonFile(const ButtonSkin& button, const char* look)
{
    return QStringLiteral("data3\\b\\%1_%2.kiv").arg(QLatin1String(button.picture), QLatin1String(look));
}

QString soundFile(const QString& name)
{
    return QStringLiteral("sound\\fx\\") + name + QStringLiteral(".kiv");
}

QList<TitleRequirement> requirements()
{
    const QString noWindow = QStringLiteral("the zoom screen does not open");
    QList<TitleRequirement> list{
        {Kind::Picture, kBackground, {}, kComponent, noWindow},
        {Kind::Picture, kCover, {}, kComponent, noWindow},
        {Kind::Picture, kPrintUp, {}, kComponent, QStringLiteral("pictures cannot be printed from the zoom screen")},
        {Kind::Picture,
         QStringLiteral("data3\\b\\print_down.kiv"),
         {},
         kComponent,
         QStringLiteral("the print button shows nothing while it is pressed")},
        {Kind::Picture, kLeftRefused, {}, kComponent, QStringLiteral("the first item's left arrow shows no sign")},
        {Kind::Picture, kRightRefused, {}, kComponent, QStringLiteral("the last item's right arrow shows no sign")},
        {Kind::Picture,
         kNoMediaFolder + kNoMediaFile,
         {},
         kComponent,
         QStringLiteral("an item without media reports an unexpected error and shows black")},
        {Kind::Text,
         kMediaHeader,
         {},
         kComponent,
         QStringLiteral("every item shown reports an unexpected error and the item count is empty")},
    };
    for (const ButtonSkin& button : kButtons) {
        for (const char* look : {"up", "down"})
            list.append({Kind::Picture, buttonFile(button, look), {}, kComponent, noWindow});
    }
    for (const QString& name : {kTransportSound, kFullScreenSound, kCloseSound, kLeftSound, kRightSound, kPrintSound})
        list.append({Kind::Sound, soundFile(name), {}, kComponent, QStringLiteral("the button's click is silent")});
    return list;
}

QLabel* mediaLabel(QLabel* label, const char* name, Qt::Alignment alignment)
{
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment | Qt::AlignTop);
    return label;
}

} // namespace

const TitleManifest::Entries& manifests::frmZoomScreen()
{
    static const TitleManifest::Entries manifest(kComponent, requirements());
    return manifest;
}

frmZoomScreen::frmZoomScreen(QWidget* owner)
    : KivWindow({576, 496}, 48, Placement::CentredOnScreen, owner), thescreen(new screenVer2(this)),
      Timer_timer(new QTimer(this)), ambience_(new sound(this))
{
    setWindowTitle(QStringLiteral("Orvane Video"));
    thescreen->setObjectName(QStringLiteral("thescreen"));
    thescreen->setGeometry(44, 39, 485, 365);
    const QColor lightGrey(0xC0, 0xC0, 0xC0);
    Label_title =
        mediaLabel(addLabel({40, 13, 200, 60}, QStringLiteral("Arial"), 11.25, true, lightGrey), "Label_title", {});
    Label_title->hide(); // kept up to date, never shown
    Label_media = mediaLabel(addLabel({430, 13, 100, 30}, QStringLiteral("Arial"), 11.25, true, lightGrey),
                             "Label_media", Qt::AlignRight);

    // In this order, so that the cover lies over the transport and the
    // full-screen button, and the print button over the cover.
    const auto imageButton = [this](const char* name, const char* role, QPoint at) {
        PictureButton* button = addButton(QLatin1String(role), at, QString());
        button->setObjectName(QString::fromLatin1(name));
        return button;
    };
    image_fullscreen = imageButton("image_fullscreen", "fullscreen", {26, 423});
    Image_play = imageButton("Image_play", "play", {128, 422});
    Image_stop = imageButton("Image_stop", "stop", {190, 422});
    Image_pause = imageButton("Image_pause", "pause", {254, 422});
    Image_rw = imageButton("Image_rw", "rw", {314, 422});
    Image_ff = imageButton("Image_ff", "ff", {382, 422});
    Image_close = imageButton("Image_close", "close", {486, 422});
    Image_left = imageButton("Image_left", "left", {3, 300});
    Image_right = imageButton("Image_right", "right", {534, 300});
    for (PictureButton* stateShown : {Image_play, Image_stop, Image_pause})
        stateShown->setPressLook(false);
    Image_cover = new QLabel(this);
    Image_cover->setObjectName(QStringLiteral("Image_cover"));
    Image_cover->move(15, 422);
    kivButton_print = new kivButton(this);
    kivButton_print->setObjectName(QStringLiteral("kivButton_print"));
    kivButton_print->move(29, 426);
    kivButton_print->setSfnButtonUp(QStringLiteral("print_up.kiv"));
    kivButton_print->setSfnButtonDown(QStringLiteral("print_down.kiv"));
    kivButton_print->hide();
    noEntrySquare_left = new noEntrySquare(this);
    noEntrySquare_left->setObjectName(QStringLiteral("noEntrySquare_left"));
    noEntrySquare_left->move(3, 301);
    noEntrySquare_right = new noEntrySquare(this);
    noEntrySquare_right->setObjectName(QStringLiteral("noEntrySquare_right"));
    noEntrySquare_right->move(535, 301);
    for (noEntrySquare* sign : {noEntrySquare_left, noEntrySquare_right}) {
        sign->hide();
        connect(sign, &NoEntrySign::finish, sign, &QWidget::hide);
    }
    Timer_timer->setObjectName(QStringLiteral("Timer_timer"));
    Timer_timer->setInterval(kWindRepeatMs);
    // Precise: a coarse timer may run late by a twentieth, below 12 a second.
    Timer_timer->setTimerType(Qt::PreciseTimer);
    connect(Timer_timer, &QTimer::timeout, this, &frmZoomScreen::Timer_timer_Timer);
    ambience_->setObjectName(QStringLiteral("sound_ambience"));

    connect(Image_play, &PictureButton::clicked, this, [this] {
        playSound(kTransportSound);
        thescreen->vid_play();
    });
    connect(Image_stop, &PictureButton::clicked, this, [this] {
        const QPointer<frmZoomScreen> alive(this);
        thescreen->vid_stop();
        if (alive)
            playSound(kTransportSound);
    });
    connect(Image_pause, &PictureButton::clicked, this, [this] {
        playSound(kTransportSound);
        thescreen->vid_pause();
    });
    for (PictureButton* wind : {Image_ff, Image_rw}) {
        connect(wind, &PictureButton::clicked, this, [this] { playSound(kTransportSound); });
        connect(wind, &PictureButton::released, this, &frmZoomScreen::windReleased);
    }
    connect(Image_ff, &PictureButton::pressed, this, [this] { windPressed(kForward); });
    connect(Image_rw, &PictureButton::pressed, this, [this] { windPressed(kBack); });
    connect(image_fullscreen, &PictureButton::clicked, this, [this] {
        playSound(kFullScreenSound);
        thescreen->fullScreenVideo();
    });
    connect(Image_left, &PictureButton::clicked, this, [this] {
        playSound(kLeftSound);
        step(-1, noEntrySquare_left, kLeftRefused);
    });
    connect(Image_right, &PictureButton::clicked, this, [this] {
        playSound(kRightSound);
        step(1, noEntrySquare_right, kRightRefused);
    });
    addTransportKeys();
    connect(kivButton_print, &kivButton::evClicked, this, &frmZoomScreen::printClicked);
    connect(Image_close, &PictureButton::clicked, this, &frmZoomScreen::closeClicked);

    connect(thescreen, &screenVer2::evVidPlaying, this, [this] {
        showVideoState(VideoState::Playing);
        if (!playingSound_.isEmpty())
            followWithAmbience(playingSound_, pausedSound_);
    });
    connect(thescreen, &screenVer2::evVidPaused, this, [this] {
        showVideoState(VideoState::Paused);
        if (!pausedSound_.isEmpty())
            followWithAmbience(pausedSound_, playingSound_);
    });
    connect(thescreen, &screenVer2::evVidStopped, this, [this] {
        showVideoState(VideoState::Stopped);
        if (!pausedSound_.isEmpty())
            followWithAmbience(pausedSound_, playingSound_);
    });
}

// The screen's player stops its video as it goes, without events, and the
// ambience sounds end with their control.
frmZoomScreen::~frmZoomScreen() = default;

void frmZoomScreen::start(KIVDatabase& pDB, const QString& pApppath, const QString& pAppPathData, typeScreen& pScreen,
                          float& pVideoPosition, const QString& pMediaPath, const QString& pPlayingFXSound,
                          const QString& pPausedFXSound)
{
    if (started_)
        return;
    started_ = true;
    screen_ = pScreen;
    mediaPath_ = pMediaPath;
    db_ = &pDB;
    setAppPath(pApppath);
    dataPath_ = pAppPathData.isEmpty() ? pApppath : pAppPathData;
    playingSound_ = pPlayingFXSound;
    pausedSound_ = pPausedFXSound;
    loadSkin();
    thescreen->doubleSizeVideo();
    printAllowed_ = FileExists(pApppath + kPrintUp);
    if (printAllowed_)
        kivButton_print->start(pApppath);

    // The disc prompt and the player's loader run events: the owner may
    // delete the window meanwhile.
    const QPointer<frmZoomScreen> alive(this);
    showCurrentMedia();
    if (!alive)
        return;
    thescreen->setVideoPosition(pVideoPosition);
    showModal();
    if (!alive)
        return;
    pScreen = screen_;
    pVideoPosition = closingPosition_.value_or(thescreen->getVideoPosition());
}

void frmZoomScreen::loadSkin()
{
    for (const ButtonSkin& button : kButtons) {
        const QString role = QLatin1String(button.role);
        loadImage(role + QStringLiteral("_up"), buttonFile(button, "up"));
        loadImage(role + QStringLiteral("_down"), buttonFile(button, "down"));
    }
    loadBackground(kBackground);
    const QPixmap cover = LoadPicture(appPath() + kCover);
    Image_cover->setPixmap(cover);
    Image_cover->resize(cover.size());
    for (PictureButton* button : {image_fullscreen, Image_play, Image_stop, Image_pause, Image_rw, Image_ff,
                                  Image_close, Image_left, Image_right})
        button->showUp();
}

void frmZoomScreen::showCurrentMedia()
{
    const qsizetype count = screen_.aMedia.size();
    const qint16 current = screen_.iCurrentRecord;
    Image_left->setVisible(count > 1);
    Image_right->setVisible(count > 1);
    QString header = GetString(*db_, kMediaHeader);
    Label_media->setText(FillPlaceholders(header, QString::number(current), QString::number(count)));
    // A number outside the list shows as an item without media.
    const typeType3media item = current >= 1 && current <= count ? screen_.aMedia.at(current - 1) : typeType3media{};
    Label_title->setText(item.sTitle);

    const QPointer<frmZoomScreen> alive(this);
    if (item.sMediaType.isEmpty()) {
        const QString path = resolve(kNoMediaFolder, kNoMediaFile);
        if (alive)
            showItem(item.sTitle, QStringLiteral("p"), path);
    } else {
        const QString path = resolve(mediaPath_ + item.sMediaType, item.sName);
        if (alive)
            showItem(item.sTitle, item.sMediaType, path);
    }
}

QString frmZoomScreen::resolve(const QString& folder, const QString& fileName)
{
    return ResolveMediaPath(*db_, appPath(), folder, fileName, dataPath_);
}

void frmZoomScreen::showItem(const QString& title, const QString& mediaType, const QString& path)
{
    const bool video = mediaType == QLatin1String("v");
    Image_cover->setVisible(!video);
    kivButton_print->setVisible(!video && printAllowed_);
    try {
        thescreen->show(appPath(), title, mediaType, path);
    } catch (const KivError& error) {
        // A file that does not decode leaves the screen black; the user may
        // step on or close.
        ReportUnexpectedError(error, QStringLiteral("frmZoomScreen show"));
    }
}

void frmZoomScreen::step(qint16 by, noEntrySquare* refusal, const QString& refusalPicture)
{
    const qint32 wanted = screen_.iCurrentRecord + by;
    if (wanted >= 1 && wanted <= screen_.aMedia.size()) {
        screen_.iCurrentRecord = qint16(wanted);
        showCurrentMedia();
        return;
    }
    refusal->show();
    refusal->raise();
    try {
        refusal->start(appPath() + refusalPicture);
    } catch (const KivError&) {
        // Without its picture the sign shows nothing, and still goes.
    }
}

void frmZoomScreen::closeClicked()
{
    // Read before the stop: a stopped video rests on its end.
    closingPosition_ = thescreen->getVideoPosition();
    const QPointer<frmZoomScreen> alive(this);
    thescreen->vid_stop();
    if (alive)
        playButtonSound(kCloseSound);
    if (alive)
        hide();
}

void frmZoomScreen::printClicked()
{
    playSound(kPrintSound);
    try {
        thescreen->printPic();
    } catch (const KivError& error) {
        // A Flash animation or a file that is no picture cannot be printed.
        ReportUnexpectedError(error, QStringLiteral("frmZoomScreen print"));
    }
}

void frmZoomScreen::windPressed(const QString& tag)
{
    windTag_ = tag;
    windHeld_ = true;
    const QPointer<frmZoomScreen> alive(this);
    windStep();
    // Released while the first step waited for the player: no repeat.
    if (alive && windHeld_)
        Timer_timer->start();
}

void frmZoomScreen::windReleased()
{
    windHeld_ = false;
    Timer_timer->stop();
}

void frmZoomScreen::Timer_timer_Timer()
{
    if (windTag_ != kForward && windTag_ != kBack) {
        Timer_timer->stop();
        return;
    }
    windStep();
}

void frmZoomScreen::windStep()
{
    // A step waits for the player while a video loads, and ticks go on
    // meanwhile: those ticks wind no further.
    if (winding_)
        return;
    winding_ = true;
    const QPointer<frmZoomScreen> alive(this);
    if (windTag_ == kForward)
        thescreen->vid_ff();
    else
        thescreen->vid_rw();
    if (alive)
        winding_ = false;
}

void frmZoomScreen::addTransportKeys()
{
    // Whichever control has the focus, an arrow winds the video a step
    // (held, it repeats), as the transport's wind buttons do; Space and
    // Enter act on the focused button, the play and pause ones included.
    const std::pair<Qt::Key, PictureButton*> winds[] = {{Qt::Key_Left, Image_rw}, {Qt::Key_Right, Image_ff}};
    for (const auto& [key, button] : winds) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, button, [button = button] {
            if (button->isVisible())
                button->click();
        });
    }
}

void frmZoomScreen::showVideoState(VideoState state)
{
    const auto face = [](PictureButton* button, bool down) {
        button->setFace(button->role() + (down ? QStringLiteral("_down") : QStringLiteral("_up")), true);
    };
    face(Image_play, state == VideoState::Playing);
    face(Image_stop, state == VideoState::Stopped);
    face(Image_pause, state == VideoState::Paused);
}

void frmZoomScreen::followWithAmbience(const QString& starting, const QString& stopping)
{
    ambience_->stopStaticSound(appPath(), sound::ambience, stopping);
    ambience_->playStaticSound(appPath(), sound::ambience, starting, true);
}

void frmZoomScreen::hideEvent(QHideEvent* event)
{
    windReleased();
    KivWindow::hideEvent(event);
}

} // namespace kiv
