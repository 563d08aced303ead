#include "host/TitleWindow.h"

#include "host/TitleScreen.h"
#include "host/screens/Screens.h"

#include <QApplication>
#include <QVBoxLayout>

#include <iterator>

namespace kiv::sample {
namespace {

struct ScreenMaker {
    const char* name;
    TitleScreen* (*make)(const QString& appPath, QWidget* parent);
};

// The start screen first, then in the order of its buttons.
const ScreenMaker kScreens[] = {
    {TitleScreen::kStart, makeStartScreen},
    {"content", makeContentScreen},
    {"films", makeFilmsScreen},
    {"tour", makeTourScreen},
    {"games", makeGamesScreen},
    {"printroom", makePrintRoomScreen},
    {"messages", makeMessagesScreen},
    {"sound", makeSoundScreen},
};

} // namespace

TitleWindow::TitleWindow(const QString& appPath) : appPath_(appPath)
{
    setWindowTitle(QApplication::applicationDisplayName());
    setFixedSize(900, 640);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    showScreen(QLatin1String(TitleScreen::kStart));
}

QStringList TitleWindow::screenNames()
{
    QStringList names;
    for (auto maker = std::next(std::begin(kScreens)); maker != std::end(kScreens); ++maker)
        names.append(QLatin1String(maker->name));
    return names;
}

void TitleWindow::showScreen(const QString& name)
{
    const ScreenMaker* maker = std::begin(kScreens);
    for (const ScreenMaker& known : kScreens) {
        if (name == QLatin1String(known.name))
            maker = &known;
    }
    // The screen asking may be in the middle of a click: it goes when the
    // event loop comes back.
    if (screen_) {
        screen_->hide();
        screen_->deleteLater();
    }
    screen_ = maker->make(appPath_, this);
    layout()->addWidget(screen_);
    connect(screen_, &TitleScreen::go, this, &TitleWindow::showScreen);
    screen_->show();
}

} // namespace kiv::sample
