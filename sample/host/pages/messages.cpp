// Team messages and the sponsor message, the one-shot new-message flag and
// the sound settings menu, all through a sound control of the host's own.
#include "host/SampleHostPage.h"

#include <KIVCommon2/platform/KivError.h>
#include <KIVCommon2/sound/sound.h>

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <functional>

namespace kiv::sample {
namespace {

class MessagesPage : public QWidget {
public:
    explicit MessagesPage(const QString& appPath) : appPath_(appPath)
    {
        bool team = false;
        bool sponsor = false;
        sound_->hasMessages(appPath_, team, sponsor);
        form_->addRow(QStringLiteral("The title has"),
                      new QLabel(QStringLiteral("team messages: %1, a sponsor message: %2")
                                     .arg(team ? "yes" : "no", sponsor ? "yes" : "no"),
                                 this));
        addAction(QStringLiteral("New team message? (NewMessage1)"), [this] {
            sound_->checkNewMessage(appPath_, 1);
            return QStringLiteral("checked; the flag is now \"False\" until the title's message service sets it");
        });
        addAction(QStringLiteral("Team messages"), [this] {
            sound_->showMessage(appPath_, 1);
            return QStringLiteral("message window closed");
        });
        addAction(QStringLiteral("Sponsor message"), [this] {
            sound_->showMessage(appPath_, 2);
            return QStringLiteral("message window closed");
        });
        addAction(QStringLiteral("Sound settings menu"), [this] {
            sound_->showSettingsMenu(appPath_);
            return QStringLiteral("effects volume now %1").arg(sound_->getVolume(appPath_, sound::fx));
        });
        result_->setWordWrap(true);
        form_->addRow(QStringLiteral("Result"), result_);
    }

private:
    void addAction(const QString& caption, std::function<QString()> act)
    {
        auto* button = new QPushButton(caption, this);
        connect(button, &QPushButton::clicked, this, [this, act] {
            try {
                result_->setText(act());
            } catch (const KivError& error) {
                result_->setText(QStringLiteral("failed: ") + error.description());
            }
        });
        form_->addRow(button);
    }

    QString appPath_;
    QFormLayout* form_ = new QFormLayout(this);
    sound* sound_ = new sound(this);
    QLabel* result_ = new QLabel(QStringLiteral("-"), this);
};

const SampleHostPage::Registration registration{QStringLiteral("Messages"), 35,
                                                [](const QString& appPath) { return new MessagesPage(appPath); }};

} // namespace
} // namespace kiv::sample
