// The virtual tour: the list of places, the ten direction buttons greyed
// from each videoChange, and the place's video playing in a video player.
// The Directors' box's video stayed on the title's second disc, which this
// page keeps in a simulated drive.
#include "host/SampleHostPage.h"

#include <KIVCommon2/common/KIVDatabase.h>
#include <KIVCommon2/common/PropertyBag.h>
#include <KIVCommon2/common/kivButton.h>
#include <KIVCommon2/platform/KivError.h>
#include <KIVCommon2/sound/sound.h>
#include <KIVCommon2/video/ClassTour.h>
#include <KIVCommon2/video/KIVVideoPlayer.h>
#include <KIVCommon2/video/videoNav.h>

#include <QDir>
#include <QLabel>

#include <array>

namespace kiv::sample {
namespace {

constexpr int kDirections = 10;

// The direction buttons in the order of videoChange's ways, each with its
// skin, its place on the page and its move.
const struct Direction {
    const char* skin;
    const char* name;
    QPoint at;
    bool (videoNav::*go)();
} kPad[kDirections] = {
    {"up", "up", {364, 316}, &videoNav::goUp},
    {"down", "down", {364, 444}, &videoNav::goDown},
    {"left", "left", {300, 380}, &videoNav::goLeft},
    {"right", "right", {428, 380}, &videoNav::goRight},
    {"nw", "up left", {300, 316}, &videoNav::goNW},
    {"sw", "down left", {300, 444}, &videoNav::goSW},
    {"ne", "up right", {428, 316}, &videoNav::goNE},
    {"se", "down right", {428, 444}, &videoNav::goSE},
    {"upstairs", "upstairs", {530, 332}, &videoNav::goUpStairs},
    {"downstairs", "downstairs", {530, 428}, &videoNav::goDownStairs},
};

QLabel* label(const QString& text, QRect geometry, QWidget* parent, const char* style = "color: white;")
{
    auto* result = new QLabel(text, parent);
    result->setGeometry(geometry);
    result->setStyleSheet(QLatin1String(style));
    result->setWordWrap(true);
    return result;
}

class TourPage : public QWidget {
public:
    explicit TourPage(const QString& appPath) : appPath_(appPath)
    {
        label(QStringLiteral("Places"), QRect(20, 16, 240, 22), this);
        nav_->setObjectName(QStringLiteral("videoNav_tour"));
        nav_->setGeometry(20, 44, 240, 420);
        player_->setObjectName(QStringLiteral("KIVVideoPlayer_tour"));
        player_->setGeometry(280, 44, 320, 240);
        label(QStringLiteral("Way out"), QRect(300, 292, 200, 20), this);
        label(QStringLiteral("Stairs"), QRect(530, 308, 80, 20), this);
        for (int i = 0; i < kDirections; ++i)
            buttons_[i] = directionButton(kPad[i]);
        label(QStringLiteral("Choose a place in the list or take a way out: greyed buttons lead nowhere from here. "
                             "The video player plays each place's video."),
              QRect(20, 520, 600, 40), this, "color: rgb(170, 170, 180);");
        connect(nav_, &videoNav::videoChange, this,
                [this](QString& video, bool& up, bool& down, bool& left, bool& right, bool& nw, bool& sw, bool& ne,
                       bool& se, bool& upstairs, bool& downstairs, QString& soundFX) {
                    showPlace(video, {up, down, left, right, nw, sw, ne, se, upstairs, downstairs}, soundFX);
                });
        // The host's own reading of the tour, for the names of the places.
        db_.start(appPath_);
        try {
            places_.start(db_);
        } catch (const KivError&) {
            // then the places go without their names
        }
        const ScopedService<Drives> inserted(disc_->drives());
        nav_->start(appPath_);
        holdPlayersOnFirstShow(
            *this, {{[] {}, [this] { return player_->getPosition() >= 1.0f; }, [this] { player_->vid_pause(); }}});
    }

private:
    kivButton* directionButton(const Direction& direction)
    {
        MemoryPropertyBag screen;
        const QString prefix = QStringLiteral("tour_") + QLatin1String(direction.skin);
        screen.writeProperty(QStringLiteral("sfnButtonUp"), prefix + QStringLiteral("_up.kiv"));
        screen.writeProperty(QStringLiteral("sfnButtonDown"), prefix + QStringLiteral("_down.kiv"));
        screen.writeProperty(QStringLiteral("sfnButtonDisabled"), prefix + QStringLiteral("_disabled.kiv"));
        auto* button = new kivButton(this);
        button->move(direction.at);
        button->readProperties(screen);
        button->start(appPath_);
        button->setToolTip(QStringLiteral("Go ") + QLatin1String(direction.name));
        connect(button, &kivButton::evClicked, this, [this, go = direction.go] { (nav_->*go)(); });
        return button;
    }

    void showPlace(const QString& video, const std::array<bool, kDirections>& ways, const QString& soundFX)
    {
        QStringList open;
        for (int i = 0; i < kDirections; ++i) {
            buttons_[i]->setButtonEnabled(ways[i]);
            if (ways[i])
                open.append(QLatin1String(kPad[i].name));
        }
        // An empty name (its disc was not inserted) shows the loading
        // picture alone.
        player_->start(appPath_, video);
        place_->setText(placeName(nav_->getVideoID()));
        details_->setText(QStringLiteral("Video file: %1\n\nSound: %2\n\nWays out: %3")
                              .arg(video.isEmpty() ? QStringLiteral("- (its disc was not inserted)")
                                                   : QDir(appPath_).relativeFilePath(video),
                                   soundFX.isEmpty() ? QStringLiteral("none") : soundFX,
                                   open.isEmpty() ? QStringLiteral("none") : open.join(QStringLiteral(", "))));
        if (!soundFX.isEmpty())
            effects_->playStaticSound(appPath_, sound::fx, soundFX);
    }

    QString placeName(qint32 id)
    {
        try {
            return places_.getRecord(id).videoName;
        } catch (const KivError&) {
            return QStringLiteral("Place %1").arg(id);
        }
    }

    QString appPath_;
    KIVDatabase db_;
    ClassTour places_;
    // In its drive while the page shows, since moves that the list makes
    // look for videos too.
    SecondDisc* disc_ = new SecondDisc(*this, appPath_);
    videoNav* nav_ = new videoNav(this);
    KIVVideoPlayer* player_ = new KIVVideoPlayer(this);
    QLabel* place_ = label(QString(), QRect(280, 16, 320, 22), this, "color: white; font-weight: bold;");
    QLabel* details_ = label(QString(), QRect(620, 44, 260, 240), this, "color: white; qproperty-alignment: AlignTop;");
    sound* effects_ = new sound(this);
    std::array<kivButton*, kDirections> buttons_{};
};

const SampleHostPage::Registration registration{QStringLiteral("Virtual tour"), 40,
                                                [](const QString& appPath) { return new TourPage(appPath); }};

} // namespace
} // namespace kiv::sample
