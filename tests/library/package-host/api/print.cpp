#include "Api.h"
#include "PlayingPresenter.h"

#include <KIVCommon2/common/kivButton.h>
#include <KIVCommon2/common/kivRegistry.h>
#include <KIVCommon2/common/kivScrollbox.h>
#include <KIVCommon2/platform/DatabaseEngine.h>
#include <KIVCommon2/platform/MessagePresenter.h>
#include <KIVCommon2/platform/PainterDrawingContext.h>
#include <KIVCommon2/platform/fake/FakeClock.h>
#include <KIVCommon2/platform/fake/FakeDialogs.h>
#include <KIVCommon2/platform/fake/FakePrinters.h>
#include <KIVCommon2/print/frmPrintRoom.h>
#include <KIVCommon2/print/output/kivPicPrint.h>
#include <KIVCommon2/print/output/kivPrint.h>
#include <KIVCommon2/print/output/kivTextPrint.h>
#include <KIVCommon2/print/output/printCenter.h>

#include <QDialog>
#include <QDir>
#include <QPainter>
#include <cstdio>
#include <functional>

using namespace kiv;

namespace api {

void exercisePrintOutput(const Title& title)
{
    fake::FakePrinters printers;
    ScopedService<Printers> installed(printers);
    PrinterRequest request;
    DocumentInfo document;
    qint32 width = 0;
    qint32 height = 0;
    check(SelectPrinter(nullptr, request, document, Printers::Landscape, width, height) > 0 && request.job,
          "SelectPrinter");
    check(document.documentName == kPrintDocumentName && width > height, "SelectPrinter's results");

    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    BitmapInfo info;
    qint32 bits = 0;
    GetPictureBitmapInfo(info, picture, width, height, bits);
    check(info.width == 20 && height == 10 && bits == 32, "GetPictureBitmapInfo");
    check(PrintPicture(*request.job, picture, 10, 10, true, -40, -20, kSourceCopy) == 10, "PrintPicture");

    qint32 red = 0;
    qint32 green = 0;
    qint32 blue = 0;
    SplitColour(0x00336699, red, green, blue);
    check(red == 0x99 && green == 0x66 && blue == 0x33, "SplitColour");
    request.job->setFont(CreatePrintFont(QStringLiteral("Arial"), 40, true, false));
    PrintText(*request.job, 10, 20, 1.5f, 1.5f, QStringLiteral("Rovers"), 0x0000FF);
    check(printers.jobs.back()->texts.size() == 1, "PrintText");

    // The same routines on a picture on the screen.
    QImage preview(100, 100, QImage::Format_RGB32);
    preview.fill(Qt::white);
    QPainter painter(&preview);
    PainterDrawingContext onScreen(painter, preview.size());
    PrintPicture(onScreen, picture, 0, 0, false, 0, 0, kSourceCopy);
    painter.end();
    check(preview.pixelColor(5, 5) == QColor(Qt::blue), "PainterDrawingContext");

    printCenter centre;
    QString appPath = title.appPath;
    QString page = QStringLiteral("print\\page.htm");
    centre.printPreview(appPath, page);
}

namespace {

const QString kPrintRoomKey = QStringLiteral("Software\\Orvane Darive\\Api Host Print Room");

void savePicture(const QString& path, QSize size, QColor colour)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    check(image.save(path, "PNG"), "cannot write a print room picture");
}

// A title of the print room in its own folder: the skin, one background
// with a preview copy, its caption, and a fixture list of one fixture.
QString writePrintRoomTitle(const QString& folder)
{
    QDir().mkpath(folder);
    auto db = service<DatabaseEngine>().create(folder + QStringLiteral("data.kiv"), ContentPassword());
    db->execute(QStringLiteral("CREATE TABLE strings (id TEXT, field TEXT)"));
    db->execute(QStringLiteral("CREATE TABLE data (id TEXT, field TEXT)"));
    db->execute(QStringLiteral("CREATE TABLE printcenter (directoryname TEXT, filename TEXT, English TEXT)"));
    db->execute(QStringLiteral("INSERT INTO data VALUES ('registrypath', ?)"), {kPrintRoomKey});
    db->execute(QStringLiteral("INSERT INTO printcenter VALUES ('CalPort', 'pitch.kiv', 'The pitch')"));
    for (const char* id :
         {"ax_c2_frmPrintRoom_nocd", "ax_c2_frmPrintRoom_browse", "ax_c2_frmPrintRoom_none",
          "ax_c2_frmPrintRoom_yourmessage", "ax_c2_frmPrintRoom_reverseprint", "ax_c2_frmPrintRoom_cantloadpicture"})
        db->execute(QStringLiteral("INSERT INTO strings VALUES (?, ?)"), {QLatin1String(id), QLatin1String(id)});
    db->close();
    auto fixtures = service<DatabaseEngine>().create(folder + QStringLiteral("fixtures.kiv"), ContentPassword());
    fixtures->execute(QStringLiteral(
        "CREATE TABLE fixtureselector (orderid INTEGER, description1 TEXT, passid TEXT, Startdate TEXT, Enddate TEXT);"
        "CREATE TABLE fixtures (gmtdate TEXT, info2a TEXT, info2b TEXT);"
        "CREATE TABLE kiv_querydefs (name TEXT PRIMARY KEY, sql TEXT, parameters TEXT);"
        "INSERT INTO fixtureselector VALUES (1, 'Fixtures', 'A', '2025-08-01 00:00:00', NULL);"
        "INSERT INTO fixtures VALUES ('2025-08-09 15:00:00', 'Athletic', 'Home');"
        "INSERT INTO kiv_querydefs VALUES ('FixtureListA', 'SELECT gmtdate, info2a, info2b FROM fixtures WHERE "
        "gmtdate >= ?1', '[{\"name\": \"p_startdate\", \"type\": \"datetime\"}]');"));
    fixtures->close();
    savePicture(folder + QStringLiteral("data3/ax_console_21_canonprint.kiv"), {576, 496}, Qt::darkRed);
    for (const char* button : {"print_up", "print_down", "text_up", "text_down", "close_up", "close_down"})
        savePicture(folder + QStringLiteral("data3/b/%1.kiv").arg(QLatin1String(button)), {57, 57}, Qt::gray);
    for (const char* button : {"nocross", "cross"})
        savePicture(folder + QStringLiteral("data3/b/%1.kiv").arg(QLatin1String(button)), {41, 25}, Qt::white);
    for (const char* button : {"c_b1_up", "c_b1_down"})
        savePicture(folder + QStringLiteral("data3/b/%1.kiv").arg(QLatin1String(button)), {34, 34}, Qt::green);
    QFile marker(folder + QStringLiteral("print/installed.txt"));
    QDir().mkpath(folder + QStringLiteral("print"));
    check(marker.open(QIODevice::WriteOnly) && marker.write("print\n") == 6, "cannot write the print marker");
    marker.close();
    for (const char* kind : {"CalPort", "PosterPort"}) {
        savePicture(folder + QStringLiteral("print/%1/pitch.kiv").arg(QLatin1String(kind)), {200, 283}, Qt::darkGreen);
        savePicture(folder + QStringLiteral("print/%1/preview/pitch.kiv").arg(QLatin1String(kind)), {47, 66},
                    Qt::darkGreen);
    }
    return folder;
}

} // namespace

void exercisePrintRoom(const Title& title)
{
    const QString app = writePrintRoomTitle(title.appPath + QStringLiteral("printroom/"));
    SaveMachineSetting(QStringLiteral("Language"), kPrintRoomKey, QStringLiteral("English"));
    PlayingPresenter presenter;
    ScopedService<MessagePresenter> answering(presenter);
    fake::FakePrinters printers;
    ScopedService<Printers> printing(printers);
    fake::FakeDialogs dialogs;
    dialogs.colourAnswers = {QColor(Qt::yellow)};
    ScopedService<Dialogs> asking(dialogs);
    fake::FakeClock clock(QDate(2024, 3, 1));
    ScopedService<Clock> today(clock);
    check(clock.today() == QDate(2024, 3, 1), "FakeClock");

    for (qint32 kind : {1, 9}) {
        frmPrintRoom room;
        if (kind == 9)
            room.selectFixtureMode(app, QStringLiteral("1"));
        presenter.play = [&](QDialog&) {
            // Its parts, by their documented names.
            check(room.findChild<kivScrollbox*>(QStringLiteral("kivScrollbox_month")) &&
                      room.findChild<kivScrollbox*>(QStringLiteral("kivScrollbox_year")) &&
                      room.findChild<kivScrollbox*>(QStringLiteral("scroll_bg")),
                  "frmPrintRoom's lists");
            if (auto* font = room.findChild<kivButton*>(QStringLiteral("kivButton_font")))
                emit font->evClicked();
            if (auto* print = room.findChild<kivButton*>(QStringLiteral("kivButton_print")))
                emit print->evClicked();
            std::printf("  frmPrintRoom: kind %d shown\n", kind);
        };
        room.start(app, kind);
    }
    check(printers.jobs.size() == 2 && !printers.jobs.back()->texts.isEmpty(), "the print room printed");
    check(dialogs.colourRequests.size() == 2, "the colour dialog was asked");
    check(!dialogs.openFile(nullptr, {}).has_value(), "FakeDialogs' file dialog");
    QDir(app).removeRecursively();
}

} // namespace api
