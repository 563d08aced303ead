// Messages: the team messages and the sponsor's, the one-shot new-message
// flag, the skinned message box with and without a choice, the guide
// prompt, and the film of the final looked for on disc 2 in this machine's
// drives, in an empty drive and with the disc inserted.
#include "host/TitleScreen.h"
#include "host/screens/Screens.h"
#include "ui_messages.h"

#include <KIVCommon2/common/kivFile.h>
#include <KIVCommon2/platform/KivError.h>
#include <KIVCommon2/platform/fake/FakeDrives.h>

namespace kiv::sample {
namespace {

class MessagesScreen : public TitleScreen {
public:
    MessagesScreen(const QString& appPath, QWidget* parent) : TitleScreen(QStringLiteral("messages"), appPath, parent)
    {
        ui_.setupUi(this);
        finishSetup(*ui_.Strings_texts);
        sound* messages = ui_.sound_messages;
        Strings* texts = ui_.Strings_texts;
        bool team = false;
        bool sponsor = false;
        messages->hasMessages(appPath, team, sponsor);
        ui_.label_has->setText(QStringLiteral("Team messages: %1. A sponsor's message: %2.")
                                   .arg(team ? "yes" : "no", sponsor ? "yes" : "no"));
        act(ui_.pushButton_checkNew, [=] {
            messages->checkNewMessage(appPath, 1);
            return QStringLiteral("Checked: the flag stays \"False\" until the club's message service sets it.");
        });
        act(ui_.pushButton_team, [=] {
            messages->showMessage(appPath, 1);
            return QString();
        });
        act(ui_.pushButton_sponsor, [=] {
            messages->showMessage(appPath, 2);
            return QString();
        });
        act(ui_.pushButton_notice, [=, this] {
            return answer(texts->messageBox(appPath, text(QStringLiteral("sample_dialogs_notice")), false));
        });
        act(ui_.pushButton_question, [=, this] {
            return answer(texts->messageBox(appPath, text(QStringLiteral("sample_dialogs_question")), true));
        });
        act(ui_.pushButton_guide, [=, this] {
            return texts->goGuide(appPath, qint16(ui_.spinBox_console->value()))
                       ? QStringLiteral("Go to the guide.")
                       : QStringLiteral("No guide (declined, switched off, or already asked on this screen).");
        });
        act(ui_.pushButton_discHere, [this] { return lookWith(nullptr); });
        act(ui_.pushButton_discEmpty, [this] {
            fake::FakeDrives empty;
            empty.drives.append({this->appPath() + QStringLiteral("nodisc/"), QString()});
            return lookWith(&empty);
        });
        act(ui_.pushButton_discInserted, [this] {
            fake::FakeDrives inserted;
            inserted.drives.append({this->appPath() + QStringLiteral("disc2/"), QStringLiteral("ROVERS_DISC2")});
            return lookWith(&inserted);
        });
    }

private:
    // A button of the form running `act`, and showing what it returns or
    // the error it raises.
    void act(QPushButton* button, std::function<QString()> act)
    {
        connect(button, &QPushButton::clicked, this, [this, act] {
            try {
                ui_.label_result->setText(act());
            } catch (const KivError& error) {
                ui_.label_result->setText(error.description());
            }
        });
    }

    static QString answer(bool ok) { return ok ? QStringLiteral("Answered OK.") : QStringLiteral("Cancelled."); }

    // The film on disc 2 looked for with these drives (nullptr: the
    // machine's own).
    QString lookWith(Drives* drives)
    {
        installService<Drives>(drives);
        const QString path = ResolveMediaPath(ui_.Strings_texts->database(), appPath(), QStringLiteral("discvideo\\"),
                                              QStringLiteral("goal.kiv"));
        installService<Drives>(nullptr);
        return path.isEmpty() ? QStringLiteral("Not found.") : QStringLiteral("Found at ") + path;
    }

    Ui::MessagesScreen ui_;
};

} // namespace

TitleScreen* makeMessagesScreen(const QString& appPath, QWidget* parent)
{
    return new MessagesScreen(appPath, parent);
}

} // namespace kiv::sample
