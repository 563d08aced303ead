// The games launcher as a title's games screen drives it: the picture of
// the current game (the title's "data3\icp_<id>.kiv", which the host
// shows), previous and next, open, and the print-room screen's entries,
// among them one of a kind no print room has. Without a display each
// button is pressed once: the windows it opens are pictured by the host.
#include "host/ActionPage.h"
#include "host/SampleHostPage.h"

#include <KIVCommon2/games/games.h>

#include <QFormLayout>
#include <QLabel>
#include <QPixmap>

namespace kiv::sample {
namespace {

class LauncherPage : public ActionPage {
public:
    explicit LauncherPage(const QString& appPath) : appPath_(appPath)
    {
        picture_->setFixedSize(160, 120);
        form().insertRow(0, QStringLiteral("Current game"), picture_);
        launcher_->start2(appPath_, false);
        showPicture();
        addAction(QStringLiteral("Next game"), [this] { return step(true); });
        addAction(QStringLiteral("Previous game"), [this] { return step(false); });
        addAction(QStringLiteral("Open the current game"), [this] {
            launcher_->showGame();
            return launcher_->getGameImage() + QStringLiteral(" closed");
        });
        addAction(QStringLiteral("Print-room screen: open every entry in turn"), [this] {
            launcher_->start2(appPath_, true);
            const QString first = launcher_->getGameImage();
            QStringList opened;
            do {
                launcher_->showGame();
                opened.append(launcher_->getGameImage());
                QString key;
                launcher_->moveNextGame(key);
            } while (launcher_->getGameImage() != first);
            showPicture();
            return QStringLiteral("opened ") + opened.join(QStringLiteral(", "));
        });
        addAction(QStringLiteral("Games screen"), [this] {
            launcher_->start2(appPath_, false);
            showPicture();
            return QStringLiteral("first game ") + launcher_->getGameImage();
        });
        addAction(QStringLiteral("League fixtures (showLeaguePrintRoom)"), [this] {
            launcher_->showLeaguePrintRoom(appPath_, QStringLiteral("1"));
            return QStringLiteral("print room closed");
        });
    }

private:
    QString step(bool forwards)
    {
        QString key = launcher_->getGameImage();
        forwards ? launcher_->moveNextGame(key) : launcher_->movePrevGame(key);
        showPicture();
        return QStringLiteral("now ") + key;
    }

    void showPicture()
    {
        picture_->setPixmap(
            QPixmap(appPath_ + QStringLiteral("data3/") + launcher_->getGameImage() + QStringLiteral(".kiv")));
    }

    QString appPath_;
    QLabel* picture_ = new QLabel(this);
    games* launcher_ = new games(this);
};

const SampleHostPage::Registration registration{QStringLiteral("Games launcher"), 55,
                                                [](const QString& appPath) { return new LauncherPage(appPath); }};

} // namespace
} // namespace kiv::sample
