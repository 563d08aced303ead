// Team messages and the sponsor message, the one-shot new-message flag and
// the sound settings menu, all through a sound control of the host's own.
#include "host/ActionPage.h"
#include "host/SampleHostPage.h"

#include <KIVCommon2/sound/sound.h>

#include <QFormLayout>
#include <QLabel>

namespace kiv::sample {
namespace {

// Offers one button for each message or sound settings call of a single sound control, and reports
// in words what happened after the call returned. Which messages the title has is asked once,
// while the page is built, so that row does not follow later changes. The inherited addAction
// takes a caption and a function returning the text to report.
class MessagesPage : public ActionPage {
public:
    explicit MessagesPage(const QString& appPath) : appPath_(appPath)
    {
        bool team = false;
        bool sponsor = false;
        // Fills both flags through its arguments. They start as false so that the row has defined
        // values.
        sound_->hasMessages(appPath_, team, sponsor);
        form().insertRow(0, QStringLiteral("The title has"),
                         new QLabel(QStringLiteral("team messages: %1, a sponsor message: %2")
                                        .arg(team ? "yes" : "no", sponsor ? "yes" : "no"),
                                    this));
        addAction(QStringLiteral("New team message? (NewMessage1)"), [this] {
            sound_->checkNewMessage(appPath_, 1);
            return QStringLiteral("checked; the flag is now \"False\" until the title's message service sets it");
        });
        addAction(QStringLiteral("Team messages"), [this] {
            // The number selects the message: 1 for the team messages here, 2 for the sponsor
            // message below.
            sound_->showMessage(appPath_, 1);
            return QStringLiteral("message window closed");
        });
        addAction(QStringLiteral("Sponsor message"), [this] {
            sound_->showMessage(appPath_, 2);
            return QStringLiteral("message window closed");
        });
        addAction(QStringLiteral("Sound settings menu"), [this] {
            sound_->showSettingsMenu(appPath_);
            // Read after the menu call, so the text gives the volume stored by then.
            return QStringLiteral("effects volume now %1").arg(sound_->getVolume(appPath_, sound::fx));
        });
    }

private:
    QString appPath_;
    sound* sound_ = new sound(this);
};

const SampleHostPage::Registration registration{QStringLiteral("Messages"), 35,
                                                [](const QString& appPath) { return new MessagesPage(appPath); }};

} // namespace
} // namespace kiv::sample
