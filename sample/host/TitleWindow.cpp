#include "host/TitleWindow.h"

#include "host/TitleScreen.h"
#include "host/screens/Screens.h"

#include <KIVCommon2/platform/KivError.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>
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

// In place of a screen that did not open: what the library raised, and the
// way back to the start screen.
class FailedScreen : public TitleScreen {
public:
    FailedScreen(const QString& name, const QString& appPath, const QString& description, QWidget* parent)
        : TitleScreen(name, appPath, parent)
    {
        auto* layout = new QVBoxLayout(this);
        auto* label = new QLabel(QStringLiteral("The screen \"%1\" did not open: %2").arg(name, description), this);
        label->setWordWrap(true);
        layout->addWidget(label);
        if (name != QLatin1String(kStart)) {
            auto* back = new QPushButton(QStringLiteral("Back"), this);
            back->setObjectName(QStringLiteral("pushButton_back"));
            connect(back, &QPushButton::clicked, this, [this] { emit go(QLatin1String(kStart)); });
            layout->addWidget(back);
        }
        layout->addStretch();
    }
};

// The screen, or in its place what stopped it from opening.
TitleScreen* make(const ScreenMaker& maker, const QString& appPath, QWidget* parent)
{
    const QString name = QLatin1String(maker.name);
    try {
        return maker.make(appPath, parent);
    } catch (const KivError& error) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(error.description()));
        return new FailedScreen(name, appPath, error.description(), parent);
    }
}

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
    screen_ = make(*maker, appPath_, this);
    layout()->addWidget(screen_);
    connect(screen_, &TitleScreen::go, this, &TitleWindow::showScreen);
    screen_->show();
}

} // namespace kiv::sample
