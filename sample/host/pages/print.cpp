// The print room on the sample title: one button per kind of page, each
// opening the print room as the games launcher does. Pages are printed into
// PDF files beside the title folder ("sample-print-<n>.pdf"), without a
// dialog when there is no display. Without a display each kind is set up a
// little (a month, a background, a message, the reverse box) and printed
// before the window's picture is taken, so the pictures show each kind's
// preview.
#include "host/ActionPage.h"
#include "host/PlayFirst.h"
#include "host/SampleHostPage.h"

#include <KIVCommon2/common/KIVDatabase.h>
#include <KIVCommon2/common/kivButton.h>
#include <KIVCommon2/common/kivRegistry.h>
#include <KIVCommon2/common/kivScrollbox.h>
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

struct Kind {
    qint32 number;
    const char* caption;
    // Sets the page up before it is printed and pictured.
    std::function<void(QDialog& room)> prepare;
};

const Kind kKinds[] = {
    {1, "Year calendar", [](QDialog&) {}},
    {2, "Year calendar, landscape", [](QDialog& room) { choose(room, "scroll_bg", 2); }},
    {3, "Month calendar", [](QDialog& room) { choose(room, "kivScrollbox_month", 9); }},
    {4, "Month calendar, landscape", [](QDialog& room) { choose(room, "kivScrollbox_month", 12); }},
    {5, "Greeting card",
     [](QDialog& room) {
         if (auto* message = room.findChild<QTextEdit*>(QStringLiteral("Text_message")))
             message->setPlainText(QStringLiteral("Happy birthday, Sam!\nFrom everyone at Ropewalk Park"));
     }},
    {6, "Poster", [](QDialog& room) { choose(room, "scroll_bg", 2); }},
    {7, "T-shirt transfer, reversed",
     [](QDialog& room) {
         choose(room, "scroll_bg", 3);
         click(room.findChild<kivButton*>(QStringLiteral("kivButton_reverse")));
     }},
    {8, "Poster, landscape", [](QDialog&) {}},
    {9, "League fixture list", [](QDialog&) {}},
};

class PrintRoomPage : public ActionPage {
public:
    explicit PrintRoomPage(const QString& appPath) : appPath_(appPath)
    {
        // The installer's choice of caption language, made once.
        KIVDatabase db;
        db.start(appPath_);
        const QString titleKey = GetRegistryPath(db);
        if (GetMachineSetting(QStringLiteral("Language"), titleKey).isEmpty())
            SaveMachineSetting(QStringLiteral("Language"), titleKey, QStringLiteral("English"));
        for (const Kind& kind : kKinds)
            addAction(QStringLiteral("%1 (kind %2)").arg(QLatin1String(kind.caption)).arg(kind.number),
                      [this, &kind] { return open(kind); });
    }

private:
    QString open(const Kind& kind)
    {
        // A host presenter is installed when there is no display.
        MessagePresenter* host = installedService<MessagePresenter>();
        const QString pdf = QDir(appPath_).absoluteFilePath(QStringLiteral("../sample-print-%1.pdf").arg(kind.number));
        service<Printers>().setPdfOutput(pdf, host != nullptr);
        frmPrintRoom room(this);
        if (kind.number == 9)
            room.selectFixtureMode(appPath_, QStringLiteral("1"));
        if (host) {
            PlayFirst first(*host, [&kind](QDialog& window, const std::function<void()>& picture) {
                kind.prepare(window);
                print(window);
                picture();
            });
            ScopedService<MessagePresenter> inFront(first);
            room.start(appPath_, kind.number);
            return QStringLiteral("printed to ") + QDir::cleanPath(pdf);
        }
        room.start(appPath_, kind.number);
        return QStringLiteral("print room closed");
    }

    QString appPath_;
};

const SampleHostPage::Registration registration{QStringLiteral("Print room"), 60,
                                                [](const QString& appPath) { return new PrintRoomPage(appPath); }};

} // namespace
} // namespace kiv::sample
