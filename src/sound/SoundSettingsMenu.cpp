#include "sound/SoundSettingsMenu.h"

#include "common/KIVDatabase.h"
#include "common/kivapp.h"
#include "sound/Manifests.h"

#include <QActionGroup>
#include <QMenu>

namespace kiv {
namespace {

constexpr qint16 kSteps = 6;

struct MessageEntry {
    const char* caption; // until the title's text replaces it
    QString textId;
};
const MessageEntry kMessageEntries[] = {
    {"TEAM MESSAGES", QStringLiteral("ax_startup_mnu_Messages_team")},
    {"SPONSOR MESSAGE", QStringLiteral("ax_startup_mnu_Messages_sponsor")},
};

// The submenus in the menu's order.
struct ChannelEntry {
    sound::soundType type;
    const char* name;
    const char* stepName;
    const char* caption;
    QString textId;
};
const ChannelEntry kChannelEntries[] = {
    {sound::fx, "mnuFx", "mnuFxSetting", "FX", QStringLiteral("ax_sound_fx")},
    {sound::music, "mnuMusic", "mnuMusicSetting", "MUSIC", QStringLiteral("ax_sound_music")},
    {sound::video, "mnuVideo", "mnuVideoSettings", "VIDEO", QStringLiteral("ax_sound_video")},
    {sound::ambience, "mnuAmbience", "mnuAmbienceSettings", "AMBIENCE", QStringLiteral("ax_sound_ambient")},
};

using Kind = TitleRequirement::Kind;
const QString kComponent = QStringLiteral("sound settings menu");
const QString kNoCaption = QStringLiteral("reported as missing; the menu entry has no caption");

} // namespace

const TitleManifest::Entries& manifests::soundSettingsMenu()
{
    static const TitleManifest::Entries requirements{
        QStringLiteral("SoundSettingsMenu"),
        {
            {Kind::Text, kMessageEntries[0].textId, {}, kComponent, kNoCaption},
            {Kind::Text, kMessageEntries[1].textId, {}, kComponent, kNoCaption},
            {Kind::Text, kChannelEntries[0].textId, {}, kComponent, kNoCaption},
            {Kind::Text, kChannelEntries[1].textId, {}, kComponent, kNoCaption},
            {Kind::Text, kChannelEntries[2].textId, {}, kComponent, kNoCaption},
            {Kind::Text, kChannelEntries[3].textId, {}, kComponent, kNoCaption},
        }};
    return requirements;
}

SoundSettingsMenu::SoundSettingsMenu() : menu_(std::make_unique<QMenu>())
{
    menu_->setObjectName(QStringLiteral("mnuPopup"));
    for (qint16 set = 1; set <= 2; ++set) {
        QAction* entry = menu_->addAction(QString::fromLatin1(kMessageEntries[set - 1].caption));
        entry->setObjectName(QStringLiteral("mnuMessage(%1)").arg(set));
        connect(entry, &QAction::triggered, this, [this, set] { emit messagesChosen(set); });
        messages_[set - 1] = entry;
    }
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        const ChannelEntry& entry = kChannelEntries[i];
        QMenu* submenu = menu_->addMenu(QString::fromLatin1(entry.caption));
        submenu->setObjectName(QString::fromLatin1(entry.name));
        auto* steps = new QActionGroup(submenu);
        for (qint16 step = 0; step < kSteps; ++step) {
            QAction* item = submenu->addAction(QString::number(step));
            item->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(entry.stepName)).arg(step));
            item->setCheckable(true);
            steps->addAction(item);
            connect(item, &QAction::triggered, this, [this, type = entry.type, step] { emit stepChosen(type, step); });
        }
        channels_[i] = {entry.type, submenu, steps};
    }
}

SoundSettingsMenu::~SoundSettingsMenu() = default;

void SoundSettingsMenu::setCaptions(KIVDatabase& db)
{
    for (std::size_t i = 0; i < messages_.size(); ++i)
        messages_[i]->setText(GetString(db, kMessageEntries[i].textId));
    for (std::size_t i = 0; i < channels_.size(); ++i)
        channels_[i].submenu->setTitle(GetString(db, kChannelEntries[i].textId));
}

void SoundSettingsMenu::hideAmbience()
{
    channel(sound::ambience)->submenu->menuAction()->setVisible(false);
}

void SoundSettingsMenu::checkStep(sound::soundType type, qint16 index)
{
    const QList<QAction*> steps = channel(type)->steps->actions();
    for (qsizetype step = 0; step < steps.size(); ++step)
        steps[step]->setChecked(step == index);
}

void SoundSettingsMenu::showMessageEntries(bool team, bool sponsor)
{
    messages_[0]->setVisible(team);
    messages_[1]->setVisible(sponsor);
}

const SoundSettingsMenu::Channel* SoundSettingsMenu::channel(sound::soundType type) const
{
    for (const Channel& c : channels_) {
        if (c.type == type)
            return &c;
    }
    return nullptr;
}

} // namespace kiv
