// The sound menu: play a sample on each channel, see its stored volume,
// pick another volume step and hear it applied to what is playing; a click
// that waits for its sound, as window buttons do; and the library's sound
// settings menu.
#include "host/TitleScreen.h"
#include "host/screens/Screens.h"
#include "ui_sound.h"

#include <KIVCommon2/common/KIVDatabase.h>
#include <KIVCommon2/common/kivRegistry.h>
#include <KIVCommon2/platform/KivError.h>

namespace kiv::sample {
namespace {

struct Channel {
    sound::soundType channel;
    const char* setting;
    const char* sample; // played on the channel; the video channel names it from the title folder
    bool loop;
};

const Channel kChannels[] = {
    {sound::fx, "VolFX", "g1_s11", false},
    {sound::music, "VolMusic", "sample_theme", false},
    {sound::ambience, "VolAmbience", "sample_crowd", true},
    {sound::video, "VolVideo", "sound\\music\\sample_theme", false},
};

class SoundScreen : public TitleScreen {
public:
    SoundScreen(const QString& appPath, QWidget* parent) : TitleScreen(QStringLiteral("sound"), appPath, parent)
    {
        ui_.setupUi(this);
        finishSetup(*ui_.Strings_texts);
        sound* control = ui_.sound_channels;
        ui_.label_card->setText(control->hasSoundCard() ? QStringLiteral("Sound card found.")
                                                        : QStringLiteral("No sound card: everything stays silent."));
        KIVDatabase db;
        db.start(appPath);
        settingsPath_ = GetRegistryPath(db);
        const struct {
            QPushButton* play;
            QPushButton* stop;
            QComboBox* step;
            QLabel* volume;
        } rows[] = {
            {ui_.pushButton_fxPlay, ui_.pushButton_fxStop, ui_.comboBox_fx, ui_.label_fxVolume},
            {ui_.pushButton_musicPlay, ui_.pushButton_musicStop, ui_.comboBox_music, ui_.label_musicVolume},
            {ui_.pushButton_ambiencePlay, ui_.pushButton_ambienceStop, ui_.comboBox_ambience, ui_.label_ambienceVolume},
            {ui_.pushButton_videoPlay, ui_.pushButton_videoStop, ui_.comboBox_video, ui_.label_videoVolume},
        };
        for (int i = 0; i < 4; ++i) {
            const Channel& channel = kChannels[i];
            const auto& row = rows[i];
            const QString sample = QString::fromLatin1(channel.sample);
            for (int step = 0; step <= 5; ++step)
                row.step->addItem(QString::number(step));
            const auto showVolume = [=] {
                const qint32 stored = control->getVolume(appPath, channel.channel);
                row.volume->setText(QStringLiteral("stored volume %1").arg(stored));
                row.step->setCurrentIndex(control->volToIndex(stored));
            };
            showVolume();
            act(row.play, &QPushButton::clicked,
                [=] { control->playStreamedSound(appPath, channel.channel, sample, channel.loop); });
            act(row.stop, &QPushButton::clicked, [=] { control->stopStreamedSound(appPath, channel.channel, sample); });
            connect(row.step, &QComboBox::activated, control, [=, this](int index) {
                try {
                    SaveUserSetting(QString::fromLatin1(channel.setting), settingsPath_,
                                    QString::number(control->indexToVol(qint16(index))));
                    control->checkVolume(appPath);
                    showVolume();
                } catch (const KivError& error) {
                    row.volume->setText(QStringLiteral("not applied: ") + error.description());
                }
            });
        }
        act(ui_.pushButton_wait, &QPushButton::clicked,
            [=] { control->playStaticSound(appPath, sound::fx, QStringLiteral("g1_s03"), false, true, true); });
        connect(control, &sound::evSignalFinished, this,
                [this](const QString& name) { ui_.label_finished->setText(QStringLiteral("finished: ") + name); });
        act(ui_.pushButton_stopAll, &QPushButton::clicked, [control] { control->stopSounds(); });
        act(ui_.pushButton_menu, &QPushButton::clicked, [=, this] {
            control->showSettingsMenu(appPath);
            ui_.label_menu->setText(
                QStringLiteral("Effects volume now %1").arg(control->getVolume(appPath, sound::fx)));
        });
    }

private:
    void showError(const QString& description) override { ui_.label_menu->setText(description); }

    Ui::SoundScreen ui_;
    QString settingsPath_;
};

} // namespace

TitleScreen* makeSoundScreen(const QString& appPath, QWidget* parent)
{
    return new SoundScreen(appPath, parent);
}

} // namespace kiv::sample
