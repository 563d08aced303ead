#include "print/frmPrintRoom.h"
#include "print/frmPrintRoom_p.h"

#include "builder/FixturesDatabase.h"
#include "common/PictureButton.h"
#include "common/kivButton.h"
#include "common/kivScrollbox.h"
#include "content/frmHelpWeb.h"
#include "platform/KivError.h"
#include "platform/fake/FakeClock.h"
#include "platform/fake/FakeDialogs.h"
#include "platform/fake/FakeDrives.h"
#include "platform/fake/FakePrinters.h"
#include "platform/fake/FakeWebViewFactory.h"
#include "platform/qtprint/QtPrinters.h"
#include "support/KivTest.h"
#include "support/PdfPages.h"
#include "support/PrintRoomTitle.h"
#include "support/ScopedLocale.h"
#include "support/SkinPictures.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QLabel>
#include <QStandardPaths>
#include <QTest>
#include <QTextEdit>

namespace kiv::test {
namespace {

const QString kKey = QStringLiteral("Software\\Orvane Darive\\Print Test");

class PrintRoomTest : public KivTest {
protected:
    void SetUp() override
    {
        KivTest::SetUp();
        title = std::make_unique<TestTitle>(tempPath(QStringLiteral("title")));
        writePrintRoom(*title, kKey);
    }

    QString app() const { return title->appPath(); }
    QString background(const char* folder, const char* file) const
    {
        return QDir(app() + QStringLiteral("print/") + QLatin1String(folder)).filePath(QLatin1String(file));
    }

    // Open the print room on `kind` and drive it with `play` while it shows.
    void open(qint32 kind, const std::function<void(frmPrintRoom&)>& play)
    {
        frmPrintRoom room;
        presenter_.onModal = [&](QDialog& window) {
            if (&window == &room)
                play(room);
            else
                shownOnTop.append(QLatin1String(window.metaObject()->className()));
        };
        room.start(app(), kind);
    }

    template <class Widget = QWidget> static Widget* child(const QObject& window, const char* name)
    {
        auto* found = window.findChild<Widget*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static kivScrollbox* list(const frmPrintRoom& room, const char* name) { return child<kivScrollbox>(room, name); }
    static void press(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }
    static void press(const frmPrintRoom& room, const char* name) { press(child(room, name)); }
    static QColor previewAt(const frmPrintRoom& room, QPoint point)
    {
        return frmPrintRoomPrivate::of(room).preview().pixelColor(point);
    }

    QStringList messageTexts() const
    {
        QStringList texts;
        for (const Message& m : presenter_.messages)
            texts.append(m.text);
        return texts;
    }
    std::shared_ptr<fake::FakePrintJobState> lastJob() const
    {
        return printers.jobs.empty() ? nullptr : printers.jobs.back();
    }

    ScopedLocale british{"en_GB"};
    std::unique_ptr<TestTitle> title;
    fake::FakeClock clock{QDate(2019, 6, 15)};
    ScopedService<Clock> installedClock{clock};
    fake::FakeDialogs dialogs;
    ScopedService<Dialogs> installedDialogs{dialogs};
    fake::FakePrinters printers;
    ScopedService<Printers> installedPrinters{printers};
    fake::FakeDrives drives;
    ScopedService<Drives> installedDrives{drives};
    fake::FakeWebViewFactory views;
    ScopedService<WebViewFactory> installedViews{views};
    RecordedButtonSounds sounds;
    QStringList shownOnTop;
};

TEST_F(PrintRoomTest, ACalendarOffersItsBackgroundsMonthsAndYears)
{
    bool shown = false;
    open(1, [&](frmPrintRoom& room) {
        shown = true;
        EXPECT_EQ(room.size(), QSize(576, 496));
        EXPECT_EQ(frmPrintRoomPrivate::of(room).printKind(), 1);
        EXPECT_EQ(frmPrintRoomPrivate::of(room).orientation(), 1);
        EXPECT_EQ(child(room, "Picture_preview")->geometry(), QRect(240, 56, 235, 332));
        EXPECT_EQ(child(room, "scroll_bg")->geometry(), QRect(48, 40, 137, 193));
        EXPECT_EQ(child(room, "kivButton_print")->pos(), QPoint(75, 424));
        EXPECT_EQ(child(room, "kivButton_font")->pos(), QPoint(144, 424));
        EXPECT_EQ(child(room, "kivButton_close")->pos(), QPoint(489, 425));
        EXPECT_EQ(child(room, "Image_guide")->pos(), QPoint(4, 124));

        kivScrollbox* backgrounds = list(room, "scroll_bg");
        ASSERT_EQ(backgrounds->count(), 5);
        const QStringList keys{background("CalPort", "a_pitch.kiv"), background("CalPort", "b_light.kiv"),
                               background("CalPort", "club.crest.kiv"), QStringLiteral("-1"), QString()};
        const QStringList captions{QStringLiteral("The pitch"), QStringLiteral("b_light"), QStringLiteral("club"),
                                   QStringLiteral("My own picture..."), QStringLiteral("No background")};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(backgrounds->getKeyByID(i + 1).toString(), keys[i]);
            EXPECT_EQ(backgrounds->getItemByKey(keys[i]).toString(), captions[i]);
        }
        EXPECT_EQ(backgrounds->selectedItem(), 1) << "the first background is chosen";
        EXPECT_EQ(frmPrintRoomPrivate::of(room).backgroundPath(), keys[0]);
        EXPECT_EQ(previewAt(room, {117, 166}), kPitchPreviewColour) << "the screen shows the preview copy";
        EXPECT_EQ(previewAt(room, {0, 0}), QColor(Qt::white)) << "a white edge around the page";
        EXPECT_EQ(frmPrintRoomPrivate::of(room).textColour(), QColor(Qt::white)) << "on a dark background";

        kivScrollbox* months = list(room, "kivScrollbox_month");
        ASSERT_EQ(months->count(), 12);
        EXPECT_EQ(months->getItemByKey(QStringLiteral("9")).toString(), QStringLiteral("Sept"));
        EXPECT_EQ(months->getSelectedItemKey(), QStringLiteral("1"));
        kivScrollbox* years = list(room, "kivScrollbox_year");
        EXPECT_EQ(years->getKeyByID(1).toString(), QStringLiteral("1990"));
        EXPECT_EQ(years->getKeyByID(years->count()).toString(), QStringLiteral("2029"));
        EXPECT_EQ(years->getSelectedItemKey(), QStringLiteral("2020"));
        EXPECT_TRUE(months->isVisible());
        EXPECT_TRUE(years->isVisible());
        EXPECT_FALSE(child(room, "Text_message")->isVisible());
        EXPECT_FALSE(child(room, "kivButton_reverse")->isVisible());
        EXPECT_FALSE(child(room, "Label_reverse")->isVisible());
        EXPECT_TRUE(child<kivButton>(room, "kivButton_font")->Enabled());
    });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(messageTexts().isEmpty());
}

TEST_F(PrintRoomTest, LandscapeKindsTurnThePreview)
{
    for (qint32 kind : {2, 4, 8}) {
        open(kind, [&](frmPrintRoom& room) {
            EXPECT_EQ(frmPrintRoomPrivate::of(room).orientation(), 2);
            EXPECT_EQ(child(room, "Picture_preview")->geometry(), QRect(190, 100, 332, 235)) << kind;
            EXPECT_EQ(frmPrintRoomPrivate::of(room).preview().size(), QSize(332, 235));
        });
    }
    open(8, [&](frmPrintRoom& room) {
        EXPECT_EQ(frmPrintRoomPrivate::of(room).backgroundPath(), background("posterland", "a_pitch.kiv"));
        EXPECT_FALSE(list(room, "kivScrollbox_month")->isVisible());
    });
}

TEST_F(PrintRoomTest, TheYearsRunTenYearsAheadAndNextYearIsOfferedFirst)
{
    const struct {
        QDate today;
        const char* chosen;
        const char* last;
    } cases[] = {
        {{2019, 6, 15}, "2020", "2029"},
        {{2020, 1, 1}, "2021", "2030"},
        {{2031, 12, 31}, "2032", "2041"},
    };
    for (const auto& c : cases) {
        clock.date = c.today;
        open(3, [&](frmPrintRoom& room) {
            kivScrollbox* years = list(room, "kivScrollbox_year");
            EXPECT_EQ(years->getSelectedItemKey(), QLatin1String(c.chosen));
            EXPECT_EQ(years->getKeyByID(1).toString(), QStringLiteral("1990"));
            EXPECT_EQ(years->getKeyByID(years->count()).toString(), QLatin1String(c.last));
            press(room, "kivButton_print");
        });
        ASSERT_NE(lastJob(), nullptr);
        ASSERT_FALSE(lastJob()->texts.isEmpty());
        EXPECT_EQ(lastJob()->texts.first().text, QStringLiteral("January ") + QLatin1String(c.chosen));
    }
}

TEST_F(PrintRoomTest, AChangedMonthOrYearIsPrinted)
{
    open(1, [&](frmPrintRoom& room) {
        list(room, "kivScrollbox_month")->highLightItem(11, true);
        kivScrollbox* years = list(room, "kivScrollbox_year");
        years->selectItem(QStringLiteral("2005"), true, true);
        press(room, "kivButton_print");
    });
    ASSERT_NE(lastJob(), nullptr);
    EXPECT_EQ(lastJob()->texts.first().text, QStringLiteral("November 2005"));
}

TEST_F(PrintRoomTest, WithoutThePrintFolderTheUserIsToldAndNothingShows)
{
    QFile::remove(app() + QStringLiteral("print/installed.txt"));
    bool shown = false;
    open(1, [&](frmPrintRoom&) { shown = true; });
    EXPECT_FALSE(shown);
    ASSERT_FALSE(messageTexts().isEmpty());
    EXPECT_EQ(messageTexts().last(), QStringLiteral("Please insert the disc with the print room's pictures."));
}

TEST_F(PrintRoomTest, ThePrintFolderIsFoundOnTheTitlesDisc)
{
    const QString disc = tempPath(QStringLiteral("disc/"));
    ASSERT_TRUE(QDir().mkpath(disc));
    ASSERT_TRUE(QDir(app()).rename(QStringLiteral("print"), disc + QStringLiteral("PRINT")));
    title->execute(QStringLiteral("CREATE TABLE cdlocations (path TEXT, volumelabel TEXT, message TEXT)"));
    title->execute(QStringLiteral("INSERT INTO cdlocations VALUES ('print\\', 'ROVERS1', 'Insert disc 1')"));
    drives.drives.append({disc, QStringLiteral("ROVERS1")});
    open(6, [&](frmPrintRoom& room) {
        EXPECT_EQ(frmPrintRoomPrivate::of(room).backgroundPath(),
                  QDir(disc + QStringLiteral("PRINT/PosterPort")).filePath("a_pitch.kiv"));
    });
}

TEST_F(PrintRoomTest, NoBackgroundGivesAWhitePageAndBlackText)
{
    open(1, [&](frmPrintRoom& room) {
        list(room, "scroll_bg")->highLightItem(5, true);
        EXPECT_EQ(frmPrintRoomPrivate::of(room).backgroundPath(), QString());
        EXPECT_EQ(previewAt(room, {117, 300}), QColor(Qt::white));
        EXPECT_EQ(frmPrintRoomPrivate::of(room).textColour(), QColor(Qt::black));
        list(room, "scroll_bg")->highLightItem(2, true);
        EXPECT_EQ(previewAt(room, {117, 300}), kLightColour) << "a picture without a preview copy shows itself";
        EXPECT_EQ(frmPrintRoomPrivate::of(room).textColour(), QColor(Qt::black));
    });
}

TEST_F(PrintRoomTest, MonthCalendarsAndCardsAlwaysStartWithBlackText)
{
    for (qint32 kind : {3, 4, 5})
        open(kind, [&](frmPrintRoom& room) {
            EXPECT_EQ(frmPrintRoomPrivate::of(room).textColour(), QColor(Qt::black)) << kind;
        });
    for (qint32 kind : {2, 9}) {
        if (kind == 9)
            title::FixturesDatabase(app()).addList({1, QStringLiteral("Fixtures"), 1, {}, {}, {}, false, {}});
        frmPrintRoom room;
        if (kind == 9)
            room.selectFixtureMode(app(), QStringLiteral("1"));
        presenter_.onModal = [&](QDialog&) {
            EXPECT_EQ(frmPrintRoomPrivate::of(room).textColour(), QColor(Qt::white)) << kind;
        };
        room.start(app(), kind);
    }
}

TEST_F(PrintRoomTest, AnOwnPictureComesFromTheFileDialog)
{
    const QString own = tempPath(QStringLiteral("Pictures/me.jpg"));
    ASSERT_TRUE(writeTestFile(own, pngPicture({30, 40}, Qt::darkRed)));
    dialogs.fileAnswers = {own};
    open(6, [&](frmPrintRoom& room) {
        list(room, "scroll_bg")->highLightItem(4, true);
        EXPECT_EQ(frmPrintRoomPrivate::of(room).backgroundPath(), own);
        EXPECT_EQ(previewAt(room, {117, 166}), QColor(Qt::darkRed));
        // A cancelled dialog keeps the picture.
        list(room, "scroll_bg")->highLightItem(4, true);
        EXPECT_EQ(frmPrintRoomPrivate::of(room).backgroundPath(), own);
        press(room, "kivButton_print");
    });
    ASSERT_EQ(dialogs.fileRequests.size(), 2);
    const Dialogs::OpenFileRequest& request = dialogs.fileRequests.first();
    ASSERT_EQ(request.types.size(), 2);
    EXPECT_EQ(request.types[0].patterns, QStringList({QStringLiteral("*.bmp"), QStringLiteral("*.jpg")}));
    EXPECT_EQ(request.types[1].patterns, QStringList({QStringLiteral("*")}));
    EXPECT_EQ(request.folder, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    ASSERT_NE(lastJob(), nullptr);
    EXPECT_EQ(lastJob()->pictures.first().picture.size(), QSize(30, 40)) << "printed from the same file";
}

TEST_F(PrintRoomTest, APictureThatCannotBeLoadedIsSaidAndLeftOut)
{
    const QString broken = tempPath(QStringLiteral("broken.jpg"));
    ASSERT_TRUE(writeTestFile(broken, "no picture at all"));
    dialogs.fileAnswers = {broken};
    open(6, [&](frmPrintRoom& room) {
        list(room, "scroll_bg")->highLightItem(4, true);
        EXPECT_EQ(frmPrintRoomPrivate::of(room).backgroundPath(), QString());
        EXPECT_EQ(previewAt(room, {117, 166}), QColor(Qt::white));
    });
    EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("This picture cannot be loaded.")}));
}

TEST_F(PrintRoomTest, TheColourButtonSetsTheTextColourUntilTheNextBackground)
{
    dialogs.colourAnswers = {QColor(Qt::red)};
    open(1, [&](frmPrintRoom& room) {
        press(room, "kivButton_font");
        EXPECT_EQ(frmPrintRoomPrivate::of(room).textColour(), QColor(Qt::red));
        press(room, "kivButton_font"); // cancelled
        EXPECT_EQ(frmPrintRoomPrivate::of(room).textColour(), QColor(Qt::red));
        bool red = false;
        for (int y = 0; y < frmPrintRoomPrivate::of(room).preview().height() && !red; ++y)
            for (int x = 0; x < frmPrintRoomPrivate::of(room).preview().width() && !red; ++x)
                red = qRed(frmPrintRoomPrivate::of(room).preview().pixel(x, y)) > 150 &&
                      qGreen(frmPrintRoomPrivate::of(room).preview().pixel(x, y)) < 100;
        EXPECT_TRUE(red) << "the calendar is drawn in red";
        list(room, "scroll_bg")->highLightItem(2, true);
        EXPECT_EQ(frmPrintRoomPrivate::of(room).textColour(), QColor(Qt::black));
    });
    EXPECT_EQ(dialogs.colourRequests, QList<QColor>({QColor(Qt::white), QColor(Qt::red)}));
    EXPECT_EQ(sounds.log.mid(0, 2), QStringList({QStringLiteral("play g1_s03"), QStringLiteral("play g1_s03")}));
}

TEST_F(PrintRoomTest, PrintingComposesThePageOnTheChosenPrinterFromTheFullPicture)
{
    open(1, [&](frmPrintRoom& room) {
        press(room, "kivButton_print");
        EXPECT_EQ(frmPrintRoomPrivate::of(room).backgroundPath(), background("CalPort", "a_pitch.kiv"));
        EXPECT_EQ(previewAt(room, {117, 166}), kPitchPreviewColour) << "the screen keeps its preview copy";
    });
    EXPECT_EQ(sounds.log, QStringList({QStringLiteral("play SC1_s02")}));
    ASSERT_NE(lastJob(), nullptr);
    const auto& job = *lastJob();
    EXPECT_EQ(job.orientation, 1);
    ASSERT_GE(job.steps.size(), 5);
    EXPECT_EQ(job.steps.mid(0, 3), QStringList({QStringLiteral("beginDocument MERIDASK"), QStringLiteral("beginPage"),
                                                QStringLiteral("picture")}));
    EXPECT_EQ(job.steps.mid(job.steps.size() - 2),
              QStringList({QStringLiteral("endPage"), QStringLiteral("endDocument")}));
    ASSERT_EQ(job.pictures.size(), 1);
    EXPECT_EQ(job.pictures[0].picture.size(), QSize(400, 566)) << "the full picture";
    EXPECT_EQ(job.pictures[0].target, QRect(0, 0, 2000, 3000));
    EXPECT_EQ(job.texts.size(), 12 * 8 + 366) << "twelve headings and weekday rows, and every day of 2020";
    EXPECT_EQ(job.texts.first().colour, QColor(Qt::white));
}

TEST_F(PrintRoomTest, ACancelledPrinterDialogOrAFailedPagePrintsNothing)
{
    printers.userChooses = false;
    open(1, [&](frmPrintRoom& room) { press(room, "kivButton_print"); });
    EXPECT_EQ(printers.dialogs, 1);
    EXPECT_TRUE(printers.jobs.empty());

    printers.userChooses = true;
    printers.failingSteps = {QStringLiteral("beginPage")};
    open(1, [&](frmPrintRoom& room) { press(room, "kivButton_print"); });
    ASSERT_NE(lastJob(), nullptr);
    EXPECT_EQ(lastJob()->steps, QStringList({QStringLiteral("beginDocument MERIDASK"), QStringLiteral("beginPage"),
                                             QStringLiteral("abort")}));
}

TEST_F(PrintRoomTest, TheTransferIsPrintedReversedWhileItsBoxIsTicked)
{
    open(7, [&](frmPrintRoom& room) {
        auto* reverse = child<kivButton>(room, "kivButton_reverse");
        EXPECT_TRUE(reverse->isVisible());
        EXPECT_EQ(reverse->geometry(), QRect(48, 240, 41, 25));
        EXPECT_TRUE(reverse->bOptionButton());
        EXPECT_EQ(child<QLabel>(room, "Label_reverse")->text(),
                  QStringLiteral("Print reversed for an iron-on transfer"));
        EXPECT_FALSE(child<kivButton>(room, "kivButton_font")->Enabled());
        press(room, "kivButton_print");
        press(reverse);
        EXPECT_TRUE(reverse->bOptiondown());
        EXPECT_EQ(reverse->shownState(), QStringLiteral("DOWN"));
        press(room, "kivButton_print");
        press(reverse);
        EXPECT_FALSE(reverse->bOptiondown());
        EXPECT_EQ(reverse->shownState(), QStringLiteral("UP"));
        press(room, "kivButton_print");
    });
    ASSERT_EQ(printers.jobs.size(), 3u);
    EXPECT_EQ(printers.jobs[0]->pictures.at(0).target, QRect(0, 0, 2000, 3000));
    EXPECT_EQ(printers.jobs[1]->pictures.at(0).target, QRect(2000, 0, -2000, 3000)) << "mirrored left to right";
    EXPECT_EQ(printers.jobs[2]->pictures.at(0).target, QRect(0, 0, 2000, 3000));
    EXPECT_TRUE(printers.jobs[1]->texts.isEmpty());
    EXPECT_EQ(sounds.log.count(QStringLiteral("play g1_s03")), 2);
}

TEST_F(PrintRoomTest, TheGreetingCardPrintsTheMessageInsideAndThePictureTurned)
{
    open(5, [&](frmPrintRoom& room) {
        auto* message = child<QTextEdit>(room, "Text_message");
        EXPECT_TRUE(message->isVisible());
        EXPECT_EQ(message->geometry(), QRect(48, 240, 137, 155));
        EXPECT_EQ(message->toPlainText(), QStringLiteral("Your message here"));
        EXPECT_FALSE(list(room, "kivScrollbox_month")->isVisible());
        message->setPlainText(QStringLiteral("Happy birthday\nfrom the Rovers"));
        press(room, "kivButton_print");
    });
    ASSERT_NE(lastJob(), nullptr);
    EXPECT_EQ(lastJob()->pictures.at(0).target, QRect(1000, 1500, -1000, -1500));
    ASSERT_EQ(lastJob()->texts.size(), 2);
    EXPECT_EQ(lastJob()->texts[0].text, QStringLiteral("Happy birthday"));
    EXPECT_EQ(lastJob()->texts[1].text, QStringLiteral("from the Rovers"));
    EXPECT_EQ(lastJob()->texts[0].colour, QColor(Qt::black));
}

TEST_F(PrintRoomTest, TheFixtureListIsReadBeforeTheWindowOpens)
{
    {
        title::FixturesDatabase fixtures(app());
        fixtures.addList(
            {3,
             QStringLiteral("League fixtures"),
             QStringLiteral("12"),
             {},
             {},
             title::FixturesDatabase::Dates::None,
             false,
             {{QDateTime(QDate(2005, 8, 13), QTime(15, 0)), QStringLiteral("Athletic"), QStringLiteral("Home")}}});
    }
    frmPrintRoom room;
    room.selectFixtureMode(app(), QStringLiteral("3"));
    presenter_.onModal = [&](QDialog&) {
        EXPECT_EQ(frmPrintRoomPrivate::of(room).backgroundPath(), background("PosterPort", "a_pitch.kiv"));
        press(room, "kivButton_print");
    };
    room.start(app(), 9);
    ASSERT_NE(lastJob(), nullptr);
    QStringList texts;
    for (const auto& text : lastJob()->texts)
        texts.append(text.text);
    EXPECT_EQ(texts, QStringList({QStringLiteral("League fixtures"), QStringLiteral("13/08/2005"),
                                  QStringLiteral("Athletic"), QStringLiteral("Home")}));

    frmPrintRoom without;
    EXPECT_THROW(without.selectFixtureMode(app(), QStringLiteral("4")), KivError);
}

// A list too long for one page prints on as many as it needs; the preview
// shows the first, with its number of the pages.
TEST_F(PrintRoomTest, ALongFixtureListPrintsOnSeveralPages)
{
    {
        title::FixturesDatabase fixtures(app());
        title::FixturesDatabase::List list{3,
                                           QStringLiteral("Fifty seasons"),
                                           QStringLiteral("12"),
                                           {},
                                           {},
                                           title::FixturesDatabase::Dates::None,
                                           false,
                                           {}};
        for (int day = 0; day < 200; ++day)
            list.fixtures.append({QDateTime(QDate(2005, 1, 1).addDays(day), QTime(15, 0)),
                                  QStringLiteral("Opponent %1").arg(day + 1), QStringLiteral("Home")});
        fixtures.addList(list);
    }
    frmPrintRoom room;
    room.selectFixtureMode(app(), QStringLiteral("3"));
    presenter_.onModal = [&](QDialog&) { press(room, "kivButton_print"); };
    room.start(app(), 9);
    ASSERT_NE(lastJob(), nullptr);
    const auto& job = *lastJob();
    EXPECT_EQ(job.steps.count(QStringLiteral("beginPage")), 3);
    EXPECT_EQ(job.steps.count(QStringLiteral("endPage")), 3);
    EXPECT_EQ(job.steps.last(), QStringLiteral("endDocument"));
    QStringList texts;
    for (const auto& text : job.texts)
        texts.append(text.text);
    EXPECT_EQ(texts.count(QStringLiteral("Fifty seasons")), 3) << "the heading on every page";
    EXPECT_TRUE(texts.contains(QStringLiteral("Opponent 200")));
    EXPECT_EQ(texts.filter(QStringLiteral(" / 3")),
              QStringList({QStringLiteral("1 / 3"), QStringLiteral("2 / 3"), QStringLiteral("3 / 3")}));
}

TEST_F(PrintRoomTest, TheHelpButtonShowsThePrintRoomsHelpPage)
{
    open(6, [&](frmPrintRoom& room) { press(room, "Image_guide"); });
    EXPECT_EQ(shownOnTop, QStringList({QStringLiteral("kiv::frmHelpWeb")}));
    ASSERT_FALSE(views.navigations.isEmpty());
    EXPECT_EQ(views.navigations.last().address, app() + QStringLiteral("help/print.htm"));
    EXPECT_EQ(sounds.log.first(), QStringLiteral("play g1_s03"));

    // Without the help window's skin the failure is reported, not thrown.
    QFile::remove(app() + QStringLiteral("data3/ax_console_7_guide.kiv"));
    open(6, [&](frmPrintRoom& room) { press(room, "Image_guide"); });
    ASSERT_FALSE(presenter_.messages.isEmpty());
    EXPECT_TRUE(presenter_.messages.last().title.startsWith(QStringLiteral("Unexpected Error")));
}

TEST_F(PrintRoomTest, TheCloseButtonOrEscapeWaitsForItsSoundThenCloses)
{
    const std::function<void(frmPrintRoom&)> closings[] = {
        [](frmPrintRoom& room) { press(room, "kivButton_close"); },
        [](frmPrintRoom& room) { QTest::keyClick(&room, Qt::Key_Escape); },
    };
    for (const auto& closing : closings) {
        sounds.log.clear();
        sounds.windowVisible.clear();
        open(6, [&](frmPrintRoom& room) {
            closing(room);
            EXPECT_FALSE(room.isVisible());
        });
        EXPECT_EQ(sounds.log, QStringList({QStringLiteral("sound g1_s11")}));
        EXPECT_EQ(sounds.windowVisible, QList<bool>({true}));
    }
}

TEST_F(PrintRoomTest, AKindOutsideOneToNineIsRefused)
{
    frmPrintRoom room;
    for (qint32 kind : {0, 10, -1})
        EXPECT_THROW(room.start(app(), kind), KivError);
    EXPECT_EQ(presenter_.modalCount, 0);
}

// Each kind printed into a PDF and read back: the page is the printer's
// page in the kind's orientation, with the full picture where the kind
// puts it.
TEST_F(PrintRoomTest, EveryKindPrintsToAPdf)
{
    QtPrinters pdfPrinters;
    ScopedService<Printers> realPrinters(pdfPrinters);
    const struct {
        qint32 kind;
        bool landscape;
        // Where the picture's two halves are, in parts of the page.
        QPointF dark;
        QPointF light;
    } cases[] = {
        {1, false, {0.25, 0.5}, {0.75, 0.5}},
        {2, true, {0.25, 0.5}, {0.75, 0.5}},
        {3, false, {0.25, 0.5}, {0.75, 0.5}},
        {4, true, {0.25, 0.5}, {0.75, 0.5}},
        // The card's picture is turned into the top-left quarter.
        {5, false, {0.4, 0.25}, {0.1, 0.25}},
        {6, false, {0.25, 0.5}, {0.75, 0.5}},
        {8, true, {0.25, 0.5}, {0.75, 0.5}},
        {9, false, {0.1, 0.9}, {0.9, 0.9}},
    };
    title::FixturesDatabase(app()).addList({1, QStringLiteral("Fixtures"), 1, {}, {}, {}, false, {}});
    for (const auto& c : cases) {
        const QString pdf = tempPath(QStringLiteral("kind%1.pdf").arg(c.kind));
        pdfPrinters.setPdfOutput(pdf, true);
        frmPrintRoom room;
        if (c.kind == 9)
            room.selectFixtureMode(app(), QStringLiteral("1"));
        presenter_.onModal = [&](QDialog&) { press(room, "kivButton_print"); };
        room.start(app(), c.kind);
        const QImage page = renderPdfPage(pdf, 20);
        ASSERT_FALSE(page.isNull()) << c.kind;
        EXPECT_EQ(page.width() > page.height(), c.landscape) << c.kind;
        const auto at = [&](QPointF part) {
            return page.pixelColor(int(part.x() * page.width()), int(part.y() * page.height()));
        };
        const auto near = [](QColor a, QColor b) {
            return qAbs(a.red() - b.red()) < 16 && qAbs(a.green() - b.green()) < 16 && qAbs(a.blue() - b.blue()) < 16;
        };
        EXPECT_TRUE(near(at(c.dark), kPitchColour)) << c.kind << " " << at(c.dark).name().toStdString();
        EXPECT_TRUE(near(at(c.light), kPitchRightColour)) << c.kind << " " << at(c.light).name().toStdString();
        if (c.kind == 5) {
            EXPECT_TRUE(near(at({0.75, 0.9}), Qt::white)) << "the card's back is white";
        }
    }

    // The T-shirt transfer, reversed: its dark half on the right.
    const QString pdf = tempPath(QStringLiteral("kind7.pdf"));
    pdfPrinters.setPdfOutput(pdf, true);
    frmPrintRoom room;
    presenter_.onModal = [&](QDialog&) {
        press(room, "kivButton_reverse");
        press(room, "kivButton_print");
    };
    room.start(app(), 7);
    const QImage page = renderPdfPage(pdf, 20);
    ASSERT_FALSE(page.isNull());
    EXPECT_LT(qAbs(page.pixelColor(page.width() * 3 / 4, page.height() / 2).green() - kPitchColour.green()), 16);
    EXPECT_LT(qAbs(page.pixelColor(page.width() / 4, page.height() / 2).green() - kPitchRightColour.green()), 16);
}

} // namespace
} // namespace kiv::test
