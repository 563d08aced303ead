#include "host/SampleHostPage.h"

#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QTimer>

namespace kiv::sample {
namespace {

// Holds a page's video at one second when the page is first shown
// (holdVideoAtOneSecond).
class HoldAtOneSecond : public QObject {
public:
    HoldAtOneSecond(QWidget& page, std::function<float()> position, std::function<void()> pause)
        : QObject(&page), position_(std::move(position)), pause_(std::move(pause))
    {
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            page.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* page, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        page->removeEventFilter(this);
        QEventLoop loop;
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (position_() >= 1.0f)
                loop.quit();
        });
        limit.start(5000);
        poll.start(20);
        loop.exec();
        pause_();
        return false;
    }

private:
    std::function<float()> position_;
    std::function<void()> pause_;
};

} // namespace

QList<SampleHostPage>& SampleHostPage::all()
{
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

void holdVideoAtOneSecond(QWidget& page, std::function<float()> position, std::function<void()> pause)
{
    new HoldAtOneSecond(page, std::move(position), std::move(pause));
}

SecondDisc::SecondDisc(QWidget& page, const QString& appPath) : QObject(&page)
{
    drives_.drives.append({appPath + QStringLiteral("disc2/"), QStringLiteral("ROVERS_DISC2")});
    page.installEventFilter(this);
}

SecondDisc::~SecondDisc()
{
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
