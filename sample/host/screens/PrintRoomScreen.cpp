// The print room: one button per kind of page, each opening the print room
// as the games launcher does, this season's fixtures through the launcher,
// and fifty seasons of fixtures in a list of six levels. Pages are printed
// into PDF files beside the title folder ("sample-print-<n>.pdf"), without a
// dialog when there is no display. Without a display each kind is set up a
// little (a month, a background, a message, the reverse box) and printed
// before the window's picture is taken, so the pictures show each kind's
// preview.
#include "host/PlayFirst.h"
#include "host/ScreenWalk.h"
#include "host/TitleScreen.h"
#include "host/screens/Screens.h"
#include "ui_printroom.h"

#include <KIVCommon2/common/KIVDatabase.h>
#include <KIVCommon2/common/kivRegistry.h>
#include <KIVCommon2/platform/KivError.h>
#include <KIVCommon2/platform/Printer.h>
#include <KIVCommon2/print/frmPrintRoom.h>

#include <QDir>
#include <QTextEdit>

namespace kiv::sample {
namespace {

void choose(QDialog& room, const char* list, qint32 item)
{
    if (auto* found = room.findChild<kivScrollbox*>(QLatin1String(list)))
        found->highLightItem(item, true);
}

void print(QDialog& room)
{
    if (auto* button = room.findChild<kivButton*>(QStringLiteral("kivButton_print")))
        emit button->evClicked();
}

// How each kind of page is set up before it is printed and pictured.
using Prepare = void (*)(QDialog& room);
const Prepare kPrepare[] = {
    [](QDialog&) {},
    [](QDialog& room) { choose(room, "scroll_bg", 2); },
    [](QDialog& room) { choose(room, "kivScrollbox_month", 9); },
    [](QDialog& room) { choose(room, "kivScrollbox_month", 12); },
    [](QDialog& room) {
        if (auto* message = room.findChild<QTextEdit*>(QStringLiteral("Text_message")))
            message->setPlainText(QStringLiteral("Happy birthday, Sam!\nFrom everyone at Ropewalk Park"));
    },
    [](QDialog& room) { choose(room, "scroll_bg", 2); },
    [](QDialog& room) {
        choose(room, "scroll_bg", 3);
        click(room.findChild<kivButton*>(QStringLiteral("kivButton_reverse")));
    },
    [](QDialog&) {},
    [](QDialog&) {},
};
constexpr qint32 kFixtureList = 9;

class PrintRoomScreen : public TitleScreen {
public:
    PrintRoomScreen(const QString& appPath, QWidget* parent) : TitleScreen(QStringLiteral("printroom"), appPath, parent)
    {
        ui_.setupUi(this);
        finishSetup(*ui_.Strings_texts);
        // The installer's choice of caption language, made once.
        KIVDatabase db;
        db.start(appPath);
        const QString titleKey = GetRegistryPath(db);
        if (GetMachineSetting(QStringLiteral("Language"), titleKey).isEmpty())
            SaveMachineSetting(QStringLiteral("Language"), titleKey, QStringLiteral("English"));
        for (qint32 kind = 1; kind <= qint32(std::size(kPrepare)); ++kind) {
            auto* button = findChild<QPushButton*>(QStringLiteral("pushButton_kind%1").arg(kind));
            act(button, &QPushButton::clicked, [this, kind] { open(kind); });
        }
        act(ui_.pushButton_league, &QPushButton::clicked, [this] {
            printInto(QStringLiteral("sample-print-league.pdf"));
            ui_.games_launcher->showLeaguePrintRoom(this->appPath(), QStringLiteral("1"));
        });
        fillSeasons();
    }

private:
    // Pages into this PDF file beside the title folder, always when there is
    // no display.
    QString printInto(const QString& name)
    {
        const QString pdf = QDir(appPath()).absoluteFilePath(QStringLiteral("../") + name);
        service<Printers>().setPdfOutput(pdf, withoutDisplay());
        return pdf;
    }

    void open(qint32 kind)
    {
        const QString pdf = printInto(QStringLiteral("sample-print-%1.pdf").arg(kind));
        frmPrintRoom room(this);
        if (kind == kFixtureList)
            room.selectFixtureMode(appPath(), QStringLiteral("1"));
        // A host presenter is installed when there is no display.
        if (MessagePresenter* host = installedService<MessagePresenter>()) {
            PlayFirst first(*host, [kind](QDialog& window, const std::function<void()>& picture) {
                kPrepare[kind - 1](window);
                print(window);
                picture();
            });
            ScopedService<MessagePresenter> inFront(first);
            room.start(appPath(), kind);
            ui_.label_printed->setText(QStringLiteral("Printed to ") + QDir::cleanPath(pdf));
            return;
        }
        room.start(appPath(), kind);
        ui_.label_printed->clear();
    }

    void showError(const QString& description) override
    {
        ui_.label_printed->setText(QStringLiteral("The print room did not open: ") + description);
    }

    void fillSeasons()
    {
        kivScrollbox* list = ui_.kivScrollbox_seasons;
        const QString levelNames[] = {QStringLiteral("Season %1"),          QStringLiteral("League, %1"),
                                      QStringLiteral("Matchday %1"),        QStringLiteral("Home win %1"),
                                      QStringLiteral("Scorers of game %1"), QStringLiteral("minute %1")};
        for (int season = 1; season <= 50; ++season) {
            for (int level = 1; level <= 6; ++level) {
                const QString key = QStringLiteral("s%1.l%2").arg(season).arg(level);
                list->add(key, levelNames[level - 1].arg(1950 + season), level, false);
            }
        }
        list->draw_items();
        list->highLightItem(3, false);
        connect(list, &kivScrollbox::Chosen, this,
                [this](const QString& key) { ui_.label_chosen->setText(QStringLiteral("Chosen: ") + key); });
    }

    Ui::PrintRoomScreen ui_;
};

} // namespace

TitleScreen* makePrintRoomScreen(const QString& appPath, QWidget* parent)
{
    return new PrintRoomScreen(appPath, parent);
}

} // namespace kiv::sample
