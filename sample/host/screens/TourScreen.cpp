// The stadium tour: the list of places, the ten direction buttons greyed
// from each videoChange, and the place's video in a video player. The
// Directors' box's video stayed on the title's second disc, which this
// screen keeps in a simulated drive.
#include "host/HeldPlayers.h"
#include "host/SecondDisc.h"
#include "host/TitleScreen.h"
#include "host/screens/Screens.h"
#include "ui_tour.h"

#include <KIVCommon2/common/KIVDatabase.h>
#include <KIVCommon2/platform/KivError.h>
#include <KIVCommon2/video/ClassTour.h>

#include <QDir>

#include <array>

namespace kiv::sample {
namespace {

constexpr int kDirections = 10;

// The ways out in the order of videoChange's, with their moves.
const struct Direction {
    const char* name;
    bool (videoNav::*go)();
} kWays[kDirections] = {
    {"up", &videoNav::goUp},
    {"down", &videoNav::goDown},
    {"left", &videoNav::goLeft},
    {"right", &videoNav::goRight},
    {"up left", &videoNav::goNW},
    {"down left", &videoNav::goSW},
    {"up right", &videoNav::goNE},
    {"down right", &videoNav::goSE},
    {"upstairs", &videoNav::goUpStairs},
    {"downstairs", &videoNav::goDownStairs},
};

class TourScreen : public TitleScreen {
public:
    TourScreen(const QString& appPath, QWidget* parent) : TitleScreen(QStringLiteral("tour"), appPath, parent)
    {
        ui_.setupUi(this);
        buttons_ = {ui_.kivButton_up,       ui_.kivButton_down,      ui_.kivButton_left, ui_.kivButton_right,
                    ui_.kivButton_nw,       ui_.kivButton_sw,        ui_.kivButton_ne,   ui_.kivButton_se,
                    ui_.kivButton_upstairs, ui_.kivButton_downstairs};
        finishSetup(*ui_.Strings_texts);
        for (int i = 0; i < kDirections; ++i) {
            buttons_[i]->setToolTip(QStringLiteral("Go ") + QLatin1String(kWays[i].name));
            act(buttons_[i], &kivButton::evClicked, [this, go = kWays[i].go] { (ui_.videoNav_tour->*go)(); });
        }
        connect(ui_.videoNav_tour, &videoNav::videoChange, this,
                [this](QString& video, bool& up, bool& down, bool& left, bool& right, bool& nw, bool& sw, bool& ne,
                       bool& se, bool& upstairs, bool& downstairs, QString& soundFX) {
                    guarded([&] {
                        showPlace(video, {up, down, left, right, nw, sw, ne, se, upstairs, downstairs}, soundFX);
                    });
                });
        // The host's own reading of the tour, for the names of the places.
        db_.start(appPath);
        try {
            places_.start(db_);
        } catch (const KivError&) {
            // then the places go without their names
        }
        const ScopedService<Drives> inserted(disc_->drives());
        ui_.videoNav_tour->start(appPath);
    }

    void prepareForPicture() override
    {
        KIVVideoPlayer* player = ui_.KIVVideoPlayer_tour;
        holdPlayers({{[] {}, [player] { return player->getPosition() >= 1.0f; }, [player] { player->vid_pause(); }}});
    }

private:
    void showPlace(const QString& video, const std::array<bool, kDirections>& ways, const QString& soundFX)
    {
        QStringList open;
        for (int i = 0; i < kDirections; ++i) {
            buttons_[i]->setButtonEnabled(ways[i]);
            if (ways[i])
                open.append(QLatin1String(kWays[i].name));
        }
        // An empty name (its disc was not inserted) shows the loading
        // picture alone.
        ui_.KIVVideoPlayer_tour->start(appPath(), video);
        ui_.label_place->setText(placeName(ui_.videoNav_tour->getVideoID()));
        ui_.label_details->setText(QStringLiteral("Video file: %1\n\nSound: %2\n\nWays out: %3")
                                       .arg(video.isEmpty() ? QStringLiteral("- (its disc was not inserted)")
                                                            : QDir(appPath()).relativeFilePath(video),
                                            soundFX.isEmpty() ? QStringLiteral("none") : soundFX,
                                            open.isEmpty() ? QStringLiteral("none") : open.join(QStringLiteral(", "))));
        if (!soundFX.isEmpty())
            ui_.sound_fx->playStaticSound(appPath(), sound::fx, soundFX);
    }

    QString placeName(qint32 id)
    {
        try {
            return places_.getRecord(id).videoName;
        } catch (const KivError&) {
            return QStringLiteral("Place %1").arg(id);
        }
    }

    void showError(const QString& description) override { ui_.label_details->setText(description); }

    Ui::TourScreen ui_;
    KIVDatabase db_;
    ClassTour places_;
    // In its drive while the screen shows, since moves that the list makes
    // look for videos too.
    SecondDisc* disc_ = new SecondDisc(*this, appPath());
    std::array<kivButton*, kDirections> buttons_{};
};

} // namespace

TitleScreen* makeTourScreen(const QString& appPath, QWidget* parent)
{
    return new TourScreen(appPath, parent);
}

} // namespace kiv::sample
