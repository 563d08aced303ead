/*
 * Keeps the list of host pages and serves pages with captions, a hold for their players and a
 * simulated second disc. The last two work as event filters on the page and are its children, so
 * they live no longer than it does. HoldOnFirstShow acts on one Show event and then takes itself
 * off, while SecondDisc follows every Show and Hide.
 */
#include "host/SampleHostPage.h"

#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QTimer>

namespace kiv::sample {
namespace {

// Holds a page's players for its picture when the page is first shown
// (holdPlayersOnFirstShow).
class HoldOnFirstShow : public QObject {
public:
    HoldOnFirstShow(QWidget& page, QList<HeldPlayer> players) : QObject(&page), players_(std::move(players))
    {
        // On other platforms the filter is not installed, and the object just waits for the page
        // to delete it.
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            page.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* page, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        // Off before the loop below runs, or another Show event arriving in it would start a
        // second hold inside the first.
        page->removeEventFilter(this);
        for (const HeldPlayer& player : players_)
            player.rewind();
        QEventLoop loop;
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        QList<bool> held(players_.size(), false);
        const auto holdThoseFarEnough = [&] {
            for (qsizetype i = 0; i < players_.size(); ++i) {
                if (!held[i] && players_[i].farEnough()) {
                    players_[i].pause();
                    held[i] = true;
                }
            }
            return !held.contains(false);
        };
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (holdThoseFarEnough())
                loop.quit();
        });
        limit.start(5000);
        poll.start(20);
        loop.exec();
        for (qsizetype i = 0; i < players_.size(); ++i) {
            if (!held[i])
                players_[i].pause();
        }
        // The events of the pauses and the position captions catch up.
        poll.stop();
        QTimer::singleShot(250, &loop, &QEventLoop::quit);
        loop.exec();
        // The page itself gets the Show event only now, with its players paused.
        return false;
    }

private:
    QList<HeldPlayer> players_;
};

} // namespace

QList<SampleHostPage>& SampleHostPage::all()
{
    // Built on the first call, so a Registration constructed during start-up in another source
    // file finds the list ready.
    static QList<SampleHostPage> pages;
    return pages;
}

SampleHostPage::Registration::Registration(const QString& title, int order,
                                           std::function<QWidget*(const QString& appPath)> create)
{
    all().append({title, order, std::move(create)});
}

QLabel* pageCaption(const QString& text, QRect geometry, QWidget* page)
{
    auto* label = new QLabel(text, page);
    label->setGeometry(geometry);
    label->setStyleSheet(QStringLiteral("color: white;"));
    label->setWordWrap(true);
    return label;
}

void holdPlayersOnFirstShow(QWidget& page, QList<HeldPlayer> players)
{
    new HoldOnFirstShow(page, std::move(players));
}

SecondDisc::SecondDisc(QWidget& page, const QString& appPath) : QObject(&page)
{
    // appPath is joined as it stands, so it must end with a separator.
    drives_.drives.append({appPath + QStringLiteral("disc2/"), QStringLiteral("ROVERS_DISC2")});
    page.installEventFilter(this);
}

SecondDisc::~SecondDisc()
{
    // Another drive service may have been installed since; only this object's own is withdrawn,
    // before drives_ is destroyed.
    if (installedService<Drives>() == &drives_)
        installService<Drives>(nullptr);
}

bool SecondDisc::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Show)
        installService<Drives>(&drives_);
    else if (event->type() == QEvent::Hide && installedService<Drives>() == &drives_)
        installService<Drives>(nullptr);
    return false;
}

} // namespace kiv::sample
