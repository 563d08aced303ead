// The sound channels: play a sample on each, see the stored volume, pick
// another volume step and hear it applied to what is playing.
#include "host/SampleHostPage.h"

#include <KIVCommon2/platform/KivError.h>

#include <KIVCommon2/common/KIVDatabase.h>
#include <KIVCommon2/common/kivRegistry.h>
#include <KIVCommon2/sound/sound.h>

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace kiv::sample {
namespace {

// Builds a page with one row per sound channel, driven by a table that gives each channel's
// caption, volume setting and sample. All rows share one sound control, which plays, stops and
// reads back the stored volume. Picking a step saves the setting first, then has the control check
// its volumes, and finally redraws the row from what is stored. Below the rows are a button for a
// static sound, a label for finished sounds and a button that stops everything.
struct ChannelDemo {
    sound::soundType channel;
    const char* title;
    // The name the chosen volume is saved under. It must be the one the control reads for the same
    // channel, or a picked step would have no effect on this row.
    const char* setting;
    const char* sample; // played on the channel; the video channel names it from the title folder
    bool loop;
};

const ChannelDemo kChannels[] = {
    {sound::fx, "Effects", "VolFX", "g1_s11", false},
    {sound::music, "Music", "VolMusic", "sample_theme", false},
    {sound::ambience, "Ambience", "VolAmbience", "sample_crowd", true},
    {sound::video, "Video", "VolVideo", "sound\\music\\sample_theme", false},
};

QLabel* whiteLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: white;"));
    return label;
}

// Opens the title's database just long enough to read the settings path, so the page holds only
// the string and no open database.
QString settingsPathOf(const QString& appPath)
{
    KIVDatabase db;
    db.start(appPath);
    const QString path = GetRegistryPath(db);
    db.closeDB();
    return path;
}

QWidget* soundPage(const QString& appPath)
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    // Owned by the page, and used as the context of the connections below, so the handlers are
    // disconnected when it is destroyed.
    auto* control = new sound(page);
    const QString settingsPath = settingsPathOf(appPath);

    grid->addWidget(whiteLabel(control->hasSoundCard() ? QStringLiteral("Sound card found.")
                                                       : QStringLiteral("No sound card: everything stays silent."),
                               page),
                    0, 0, 1, 5);
    int row = 1;
    for (const ChannelDemo& demo : kChannels) {
        const QString sample = QString::fromLatin1(demo.sample);
        auto* play = new QPushButton(QStringLiteral("Play"), page);
        auto* stop = new QPushButton(QStringLiteral("Stop"), page);
        auto* step = new QComboBox(page);
        // Items 0 to 5 are added in order, so an item's index equals the step it shows and can go
        // straight to indexToVol.
        for (int i = 0; i <= 5; ++i)
            step->addItem(QString::number(i));
        auto* volume = whiteLabel(QString(), page);
        // Captured by value because the handlers run after the loop's locals are gone. This copies
        // the widget pointers and the table entry itself, not a reference to it.
        auto showVolume = [=] {
            const qint32 stored = control->getVolume(appPath, demo.channel);
            volume->setText(QStringLiteral("stored volume %1").arg(stored));
            // Setting the index from code does not emit activated, so refreshing the row cannot
            // save the volume again.
            step->setCurrentIndex(control->volToIndex(stored));
        };
        showVolume();
        QObject::connect(play, &QPushButton::clicked, control,
                         [=] { control->playStreamedSound(appPath, demo.channel, sample, demo.loop); });
        QObject::connect(stop, &QPushButton::clicked, control,
                         [=] { control->stopStreamedSound(appPath, demo.channel, sample); });
        QObject::connect(step, &QComboBox::activated, control, [=](int index) {
            // Saved before checkVolume, which is given only the title's path and no volume.
            // Picking step 3 stores indexToVol(3), and showVolume then turns the stored value back
            // into a step.
            SaveUserSetting(QString::fromLatin1(demo.setting), settingsPath,
                            QString::number(control->indexToVol(qint16(index))));
            try {
                control->checkVolume(appPath);
                showVolume();
            } catch (const KivError& error) {
                // The setting has already been saved at this point, so a failure leaves the new
                // value stored and the picked step showing.
                volume->setText(QStringLiteral("not applied: ") + error.description());
            }
        });
        grid->addWidget(whiteLabel(QString::fromLatin1(demo.title), page), row, 0);
        grid->addWidget(play, row, 1);
        grid->addWidget(stop, row, 2);
        grid->addWidget(step, row, 3);
        grid->addWidget(volume, row, 4);
        ++row;
    }
    auto* wait = new QPushButton(QStringLiteral("Click and wait (as window buttons do)"), page);
    auto* finished = whiteLabel(QString(), page);
    QObject::connect(wait, &QPushButton::clicked, control, [=] {
        control->playStaticSound(appPath, sound::fx, QStringLiteral("g1_s03"), false, true, true);
    });
    // Reports whichever sound the control names as finished, not just the one started by the
    // button above.
    QObject::connect(control, &sound::evSignalFinished, finished,
                     [finished](const QString& name) { finished->setText(QStringLiteral("finished: ") + name); });
    grid->addWidget(wait, row, 0, 1, 3);
    grid->addWidget(finished, row, 3, 1, 2);
    auto* stopAll = new QPushButton(QStringLiteral("Stop all"), page);
    QObject::connect(stopAll, &QPushButton::clicked, control, &sound::stopSounds);
    // After four channels row is 5, so this button goes in row 6. The empty row 7 and column 5
    // take up the spare space.
    grid->addWidget(stopAll, row + 1, 0);
    grid->setRowStretch(row + 2, 1);
    grid->setColumnStretch(5, 1);
    return page;
}

const SampleHostPage::Registration registration{QStringLiteral("Sound"), 30, soundPage};

} // namespace
} // namespace kiv::sample
