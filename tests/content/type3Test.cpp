// The content browser on a small content area with two screens: the order
// of its events on every record, page and media change, its headers and
// file paths, the index, the zoom screen, web addresses, the add-on's
// content folder, its design-time screen count, and that nothing moves
// before a start that found records.
#include "content/type3.h"
#include "common/kivScrollbox_p.h"

#include "common/PictureButton.h"
#include "common/PropertyBag.h"
#include "common/kivRegistry.h"
#include "common/kivScrollbox.h"
#include "content/frmIndex.h"
#include "platform/KivError.h"
#include "platform/fake/FakeDocumentOpener.h"
#include "platform/fake/FakeDrives.h"
#include "support/FakePlayers.h"
#include "support/KivTest.h"
#include "support/SkinPictures.h"
#include "support/TestFiles.h"
#include "support/TestTitle.h"
#include "video/frmZoomScreen.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace kiv::test {
namespace {

const QString kTitleKey = QStringLiteral("Software\\Orvane Darive\\Browser Test");

// The tables of an area `prefix` in a title, with its rows.
void writeArea(TestTitle& title, const QString& prefix)
{
    title.execute(QStringLiteral("CREATE TABLE %1 (id INTEGER, Title TEXT, Level INTEGER, Url TEXT)").arg(prefix));
    title.execute(
        QStringLiteral("CREATE TABLE %1text (id INTEGER, pageid INTEGER, Title TEXT, Text TEXT)").arg(prefix));
    title.execute(QStringLiteral("CREATE TABLE %1media (id INTEGER, screenid INTEGER, mediaid INTEGER, Title TEXT, "
                                 "altfilename TEXT, mediatype TEXT, PageRelationship INTEGER)")
                      .arg(prefix));
    title.execute(QStringLiteral("INSERT INTO %1 VALUES (3, 'Our\r\nhistory', 1, 'rovers.example/history'), "
                                 "(7, 'Founded', 2, NULL), (12, 'Legends', 1, NULL)")
                      .arg(prefix));
    title.execute(
        QStringLiteral("INSERT INTO %1text VALUES (3, 1, 'Begin', 'Once\r\nupon'), (3, 2, 'Grounds', 'Three'), "
                       "(7, 1, 'Meeting', 'In the Anchor')")
            .arg(prefix));
    title.execute(QStringLiteral("INSERT INTO %1media VALUES (3, 1, 1, 'Team', NULL, 'p', 0), "
                                 "(3, 1, 2, 'Parade', NULL, 'v', 2), (3, 2, 1, 'Stand', NULL, 'p', 0), "
                                 "(3, 2, 2, 'Crest', 'crest.kiv', 'p', 2), (3, 2, 3, 'Ticket', NULL, 'p', 1), "
                                 "(7, 1, 1, 'Founders', NULL, 'p', 0)")
                      .arg(prefix));
}

class Type3Test : public KivTest {
protected:
    void SetUp() override
    {
        KivTest::SetUp();
        installService<Drives>(&drives_);
        installService<DocumentOpener>(&opener_);
        title_ = std::make_unique<TestTitle>(tempPath(QStringLiteral("title")));
        title_->addData(QStringLiteral("registrypath"), kTitleKey);
        title_->addText(QStringLiteral("ax_type3_pages_pages"), QStringLiteral("Page %1 of %2"));
        title_->addText(QStringLiteral("ax_type3_pages_media"), QStringLiteral("Item %1 of %2"));
        writeArea(*title_, QStringLiteral("area"));
        writeIndexSkin();
        for (const char* file : {"p0003101", "v0003102", "p0003201", "pcrest", "p0003203", "p0007101"})
            title_->writeFile(QStringLiteral("media\\%1.kiv").arg(QLatin1String(file)), "a media file");
        app_ = title_->appPath();
        configure(browser_);
    }
    void TearDown() override
    {
        installService<DocumentOpener>(nullptr);
        installService<Drives>(nullptr);
        KivTest::TearDown();
    }

    void writeIndexSkin()
    {
        title_->writeFile(QStringLiteral("data3\\ax_console_3_index.kiv"), pngPicture({368, 496}, Qt::darkBlue));
        for (const char* button : {"c3_b1_up", "c3_b1_down", "c3_b2_up", "c3_b2_down"})
            title_->writeFile(QStringLiteral("data3\\b\\%1.kiv").arg(QLatin1String(button)),
                              pngPicture({66, 62}, Qt::gray));
    }

    void configure(type3& browser)
    {
        MemoryPropertyBag screen;
        screen.writeProperty(QStringLiteral("sTablePrefix"), QStringLiteral("area"));
        screen.writeProperty(QStringLiteral("sMediaPath"), QStringLiteral("media\\"));
        screen.writeProperty(QStringLiteral("iScreenCount"), 2);
        browser.readProperties(screen);
        QObject::connect(&browser, &type3::evRecordChange, [this](QString& title, bool& url) {
            log_.append(QStringLiteral("record %1%2").arg(title, url ? QStringLiteral(" (web)") : QString()));
        });
        QObject::connect(&browser, &type3::evTextPage, [this](QString& title, QString& text, QString& header) {
            log_.append(QStringLiteral("text %1|%2|%3").arg(title, text, header));
        });
        QObject::connect(
            &browser, &type3::evMedia,
            [this](qint16& screen, QString& title, QString& type, QString& file, QString& header, float& position) {
                log_.append(QStringLiteral("media %1 %2|%3|%4|%5|%6")
                                .arg(screen)
                                .arg(title, type, shortened(file), header)
                                .arg(double(position)));
            });
    }
    // A file of the title without the title's folder.
    QString shortened(QString file) const { return file.startsWith(app_) ? file.mid(app_.size()) : file; }
    QStringList take() { return std::exchange(log_, {}); }

    static QString media(int screen, const QString& title, const QString& type, const QString& file,
                         const QString& header, double position = 0)
    {
        return QStringLiteral("media %1 %2|%3|%4|%5|%6").arg(screen).arg(title, type, file, header).arg(position);
    }

    fake::FakeDrives drives_;
    fake::FakeDocumentOpener opener_;
    RecordedButtonSounds sounds_;
    std::unique_ptr<TestTitle> title_;
    QString app_;
    type3 browser_;
    QStringList log_;
};

const QString kRecord3 = QStringLiteral("record Our\nhistory (web)");

TEST_F(Type3Test, ARecordChangeRaisesItsEventsInOrder)
{
    browser_.start(app_);
    EXPECT_EQ(take(), (QStringList{kRecord3, media(1, "Team", "p", "media/p0003101.kiv", "Item 1 of 2"),
                                   media(2, "Stand", "p", "media/p0003201.kiv", "Item 1 of 3"),
                                   QStringLiteral("text Begin|Once\nupon|Page 1 of 2"),
                                   media(2, "Ticket", "p", "media/p0003203.kiv", "Item 3 of 3")}));
    EXPECT_TRUE(presenter_.messages.isEmpty());
}

TEST_F(Type3Test, ARecordWithoutPagesOrMediaShowsAnEmptyPageAndTheEmptyPicture)
{
    browser_.start(app_);
    ASSERT_TRUE(browser_.moveNextRecord());
    take();
    ASSERT_TRUE(browser_.moveNextRecord());
    EXPECT_EQ(take(), (QStringList{
                          QStringLiteral("record Legends"), media(1, "", "p", "data3\\pnull.kiv", "Item 1 of 1"),
                          media(2, "", "p", "data3\\pnull.kiv", "Item 1 of 1"), QStringLiteral("text ||Page 1 of 1")}));
    EXPECT_FALSE(browser_.moveNextRecord()) << "the last record";
    EXPECT_FALSE(browser_.moveNextText());
    EXPECT_FALSE(browser_.moveNextMedia(1));
    EXPECT_TRUE(take().isEmpty());
}

TEST_F(Type3Test, RecordsMoveOnAndBackWithinTheirBounds)
{
    browser_.start(app_);
    EXPECT_FALSE(browser_.movePrevRecord());
    take();
    EXPECT_TRUE(browser_.moveNextRecord());
    EXPECT_EQ(take().first(), QStringLiteral("record Founded"));
    EXPECT_TRUE(browser_.movePrevRecord());
    EXPECT_EQ(take().first(), kRecord3);
    browser_.moveNextRecord();
    take();
    browser_.moveFirst();
    EXPECT_EQ(take().size(), 5);
}

TEST_F(Type3Test, AnotherPageSwitchesOnlyTheScreensWithARelatedItem)
{
    browser_.start(app_);
    take();
    EXPECT_FALSE(browser_.movePrevText());
    EXPECT_TRUE(browser_.moveNextText());
    EXPECT_EQ(take(), (QStringList{QStringLiteral("text Grounds|Three|Page 2 of 2"),
                                   media(1, "Parade", "v", "media/v0003102.kiv", "Item 2 of 2"),
                                   media(2, "Crest", "p", "media/pcrest.kiv", "Item 2 of 3")}));
    EXPECT_FALSE(browser_.moveNextText());
    EXPECT_TRUE(browser_.movePrevText());
    EXPECT_EQ(take(), (QStringList{QStringLiteral("text Begin|Once\nupon|Page 1 of 2"),
                                   media(2, "Ticket", "p", "media/p0003203.kiv", "Item 3 of 3")}))
        << "screen 1 has no item of page 1 and keeps its item";
}

TEST_F(Type3Test, MediaMoveOnAndBackOnTheirScreen)
{
    browser_.start(app_);
    take();
    EXPECT_FALSE(browser_.moveNextMedia(2)) << "item 3 of 3, related to page 1";
    EXPECT_TRUE(browser_.movePrevMedia(2));
    EXPECT_EQ(take(), QStringList{media(2, "Crest", "p", "media/pcrest.kiv", "Item 2 of 3")});
    EXPECT_TRUE(browser_.moveNextMedia(1));
    EXPECT_FALSE(browser_.moveNextMedia(1));
    EXPECT_EQ(take(), QStringList{media(1, "Parade", "v", "media/v0003102.kiv", "Item 2 of 2")});
    for (qint16 screen : {0, 3}) {
        EXPECT_THROW(browser_.moveNextMedia(screen), KivError) << screen;
        float position = 0;
        EXPECT_THROW(browser_.zoomMedia(screen, position), KivError) << screen;
    }
    EXPECT_TRUE(take().isEmpty());
}

TEST_F(Type3Test, NothingMovesBeforeAStartThatFoundRecords)
{
    const auto nothingMoves = [this](type3& browser) {
        EXPECT_FALSE(browser.moveNextRecord());
        EXPECT_FALSE(browser.movePrevRecord());
        browser.moveFirst();
        EXPECT_FALSE(browser.moveNextText());
        EXPECT_FALSE(browser.movePrevText());
        EXPECT_FALSE(browser.moveNextMedia(1));
        EXPECT_FALSE(browser.movePrevMedia(1));
        float position = 2;
        browser.zoomMedia(1, position);
        EXPECT_EQ(position, 2.0f);
        browser.showIndex();
        EXPECT_FALSE(browser.hasURL());
        EXPECT_FALSE(browser.goURL());
        EXPECT_TRUE(take().isEmpty());
        EXPECT_EQ(presenter_.modalCount, 0);
        EXPECT_TRUE(opener_.opened.isEmpty());
    };
    nothingMoves(browser_);

    title_->execute(QStringLiteral("DELETE FROM area"));
    try {
        browser_.start(app_);
        ADD_FAILURE() << "an area without records starts";
    } catch (const KivError& error) {
        EXPECT_EQ(error.number(), ErrSubscriptOutOfRange);
    }
    nothingMoves(browser_);
    EXPECT_TRUE(presenter_.messages.isEmpty());

    title_->execute(QStringLiteral("DROP TABLE area"));
    EXPECT_THROW(browser_.start(app_), KivError);
    ASSERT_FALSE(presenter_.messages.isEmpty());
    EXPECT_TRUE(presenter_.messages.last().title.endsWith(QStringLiteral("ClassType3 start")));
    nothingMoves(browser_);
}

TEST_F(Type3Test, AFailedReadOfARecordsPagesShowsAnEmptyPage)
{
    browser_.start(app_);
    take();
    title_->execute(QStringLiteral("DROP TABLE areatext"));
    ASSERT_TRUE(browser_.moveNextRecord());
    EXPECT_TRUE(take().contains(QStringLiteral("text ||Page 1 of 1")));
    ASSERT_FALSE(presenter_.messages.isEmpty());
    EXPECT_TRUE(presenter_.messages.last().title.endsWith(QStringLiteral("ClassType3 getTextPages")));
}

TEST_F(Type3Test, AMediaFolderOnTheTitleDiscIsLookedForThere)
{
    title_->addData(QStringLiteral("team_name"), QStringLiteral("Rovers"));
    title_->addText(QStringLiteral("cd_insert_nocddrives"), QStringLiteral("No disc drive"));
    title_->execute(QStringLiteral("CREATE TABLE cdlocations (path TEXT, volumelabel TEXT, message TEXT)"));
    title_->execute(QStringLiteral("INSERT INTO cdlocations VALUES ('media\\v', 'DISC2', 'Insert the %1 disc 2')"));
    QFile::remove(app_ + QStringLiteral("media/v0003102.kiv"));
    browser_.start(app_);
    take();
    // No drive: the user is told, and the screen gets no file.
    ASSERT_TRUE(browser_.moveNextText());
    EXPECT_EQ(take().value(1), media(1, "Parade", "v", "", "Item 2 of 2"));
    ASSERT_EQ(presenter_.messages.size(), 1);
    EXPECT_EQ(presenter_.messages[0].text, QStringLiteral("No disc drive"));

    const QString disc = tempPath(QStringLiteral("disc")) + QLatin1Char('/');
    ASSERT_TRUE(writeTestFile(disc + QStringLiteral("media/v0003102.kiv"), "on the disc"));
    drives_.drives.append({disc, QStringLiteral("DISC2")});
    browser_.movePrevMedia(1);
    ASSERT_TRUE(browser_.moveNextMedia(1));
    EXPECT_EQ(take().value(1), media(1, "Parade", "v", disc + "media/v0003102.kiv", "Item 2 of 2"));
}

TEST_F(Type3Test, TheScreenCountIsSetOnlyBeforeTheFirstStart)
{
    type3 fresh;
    EXPECT_EQ(fresh.sTablePrefix(), QStringLiteral("prefix"));
    EXPECT_EQ(fresh.sMediaPath(), QStringLiteral("path\\"));
    EXPECT_EQ(fresh.iScreenCount(), 1);
    EXPECT_EQ(fresh.sFileExt(), QStringLiteral(".kiv"));
    EXPECT_EQ(fresh.sPNull(), QStringLiteral("data3\\pnull.kiv"));
    QSignalSpy changed(&fresh, &type3::propertyChanged);
    fresh.setIScreenCount(3);
    fresh.setSPNull(QStringLiteral("data3\\blank.kiv"));
    EXPECT_EQ(changed.count(), 2);

    browser_.start(app_);
    try {
        browser_.setIScreenCount(1);
        ADD_FAILURE() << "set at run time";
    } catch (const KivError& error) {
        EXPECT_EQ(error.number(), ErrPropertyReadOnlyAtRunTime);
    }
    EXPECT_EQ(browser_.iScreenCount(), 2);
    MemoryPropertyBag saved;
    browser_.writeProperties(saved);
    EXPECT_EQ(saved.readProperty(QStringLiteral("iScreenCount"), {}).toInt(), 2);
    EXPECT_EQ(saved.readProperty(QStringLiteral("sMediaPath"), {}).toString(), QStringLiteral("media\\"));
    EXPECT_THROW(browser_.readProperties(saved), KivError);
    // The others take effect when next used.
    browser_.setSPNull(QStringLiteral("data3\\blank.kiv"));
    take();
    browser_.moveNextRecord();
    browser_.moveNextRecord();
    EXPECT_TRUE(take().contains(media(1, "", "p", "data3\\blank.kiv", "Item 1 of 1")));

    type3 none;
    none.setIScreenCount(0);
    EXPECT_THROW(none.start(app_), KivError);
}

TEST_F(Type3Test, TheWebAddressOpensInTheBrowser)
{
    browser_.start(app_);
    EXPECT_TRUE(browser_.hasURL());
    EXPECT_TRUE(browser_.goURL());
    ASSERT_EQ(opener_.opened.size(), 1);
    EXPECT_EQ(opener_.opened[0].toString(), QStringLiteral("http://rovers.example/history"));
    opener_.result = 31;
    EXPECT_FALSE(browser_.goURL()) << "the desktop could not open it";
    EXPECT_EQ(presenter_.messages.size(), 1);
    browser_.moveNextRecord();
    EXPECT_FALSE(browser_.hasURL());
    EXPECT_FALSE(browser_.goURL());
    EXPECT_EQ(opener_.opened.size(), 2);
}

TEST_F(Type3Test, TheIndexShowsTheCurrentRecordAndItsChoiceBecomesCurrent)
{
    browser_.start(app_);
    take();
    QStringList shown;
    presenter_.onModal = [&](QDialog& dialog) {
        auto& index = dynamic_cast<frmIndex&>(dialog);
        auto* list = index.findChild<kivScrollbox*>(QStringLiteral("scroll"));
        EXPECT_EQ(list->count(), 3);
        shown.append(index.selected_item());
        QTest::mouseClick(index.button(QStringLiteral("ok")), Qt::LeftButton, {}, {5, 5});
    };
    browser_.showIndex();
    EXPECT_EQ(shown, QStringList{QStringLiteral("3")});
    EXPECT_EQ(take().size(), 5) << "the current record again, with every event";

    presenter_.onModal = [&](QDialog& dialog) {
        auto& index = dynamic_cast<frmIndex&>(dialog);
        auto* list = index.findChild<kivScrollbox*>(QStringLiteral("scroll"));
        QTest::mouseClick(list, Qt::LeftButton, {}, kivScrollboxPrivate::of(*list).rowRect(3).center());
        QTest::mouseClick(index.button(QStringLiteral("ok")), Qt::LeftButton, {}, {5, 5});
    };
    browser_.showIndex();
    EXPECT_EQ(take().first(), QStringLiteral("record Legends"));

    presenter_.onModal = [&](QDialog& dialog) {
        auto& index = dynamic_cast<frmIndex&>(dialog);
        QTest::mouseClick(index.button(QStringLiteral("cancel")), Qt::LeftButton, {}, {5, 5});
    };
    browser_.showIndex();
    EXPECT_TRUE(take().isEmpty());
    EXPECT_EQ(sounds_.log, (QStringList{"sound g1_s08", "sound g1_s08", "sound g1_s09"}));
}

TEST_F(Type3Test, AnIndexWithoutItsSkinFailsToShowAndTheRecordsStillMove)
{
    QFile::remove(app_ + QStringLiteral("data3/ax_console_3_index.kiv"));
    browser_.start(app_);
    take();
    EXPECT_THROW(browser_.showIndex(), KivError);
    EXPECT_EQ(presenter_.modalCount, 0);
    EXPECT_TRUE(take().isEmpty());
    EXPECT_TRUE(browser_.moveNextRecord());
}

TEST_F(Type3Test, TheIndexIsKeptBetweenShowingsUntilTheNextStart)
{
    browser_.start(app_);
    QList<QDialog*> shown;
    presenter_.onModal = [&](QDialog& dialog) { shown.append(&dialog); };
    browser_.showIndex();
    browser_.showIndex();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], shown[1]);
    const QPointer<QDialog> first(shown[0]);
    title_->execute(QStringLiteral("DELETE FROM area WHERE id = 12"));
    browser_.start(app_);
    EXPECT_TRUE(first.isNull()) << "let go by the next start";
    presenter_.onModal = [&](QDialog& dialog) {
        EXPECT_EQ(dialog.findChild<kivScrollbox*>(QStringLiteral("scroll"))->count(), 2);
    };
    browser_.showIndex();
}

TEST_F(Type3Test, ZoomingClearsTheScreenAndContinuesWhereTheUserClosed)
{
    FakePlayers players;
    title_->writeFile(QStringLiteral("data3\\ax_console_1_video.kiv"), pngPicture({576, 496}, Qt::darkBlue));
    title_->writeFile(QStringLiteral("data3\\b\\b_covers.kiv"), pngPicture({460, 64}, Qt::gray));
    title_->writeFile(QStringLiteral("data3\\loading.kiv"), pngPicture({8, 8}, Qt::gray));
    for (int b = 1; b <= 9; ++b) {
        for (const char* look : {"up", "down"})
            title_->writeFile(QStringLiteral("data3\\b\\c1_b%1_%2.kiv").arg(b).arg(QLatin1String(look)),
                              pngPicture({50, 60}, Qt::gray));
    }
    title_->writeFile(QStringLiteral("media\\p0003101.kiv"), pngPicture({40, 30}, Qt::red));
    browser_.start(app_);
    take();
    presenter_.onModal = [&](QDialog& dialog) {
        auto& zoom = dynamic_cast<frmZoomScreen&>(dialog);
        EXPECT_EQ(take(), QStringList{media(1, "", "", "", "", 0)}) << "the host's screen shows nothing meanwhile";
        QTest::mouseClick(zoom.button(QStringLiteral("right")), Qt::LeftButton, {}, {5, 5});
        EXPECT_TRUE(players.media.states.back()->calls.contains(QStringLiteral("open ") + app_ +
                                                                QStringLiteral("media/v0003102.kiv")));
        players.mp().finishLoading(30);
        players.mp().playTo(6.5);
        QTest::mouseClick(zoom.button(QStringLiteral("close")), Qt::LeftButton, {}, {5, 5});
    };
    float position = 0;
    browser_.zoomMedia(1, position);
    EXPECT_FLOAT_EQ(position, 6.5f);
    EXPECT_EQ(take(), QStringList{media(1, "Parade", "v", "media/v0003102.kiv", "Item 2 of 2", 6.5)});
    EXPECT_FALSE(browser_.moveNextMedia(1)) << "the screen continues with the item the user ended on";

    // A zoom screen that cannot open: the screen shows its item again.
    QFile::remove(app_ + QStringLiteral("data3/ax_console_1_video.kiv"));
    EXPECT_THROW(browser_.zoomMedia(1, position), KivError);
    EXPECT_EQ(take(), (QStringList{media(1, "", "", "", "", 0),
                                   media(1, "Parade", "v", "media/v0003102.kiv", "Item 2 of 2", 6.5)}));
}

TEST_F(Type3Test, AnAddOnsAreaIsReadFromTheFolderItsInstallerStored)
{
    TestTitle addOn(tempPath(QStringLiteral("addon")));
    writeArea(addOn, QStringLiteral("area"));
    addOn.writeFile(QStringLiteral("media\\p0003101.kiv"), "on the add-on's disc");
    addOn.close();
    QString folder = addOn.appPath();
    folder.chop(1);
    SaveMachineSetting(QStringLiteral("ContentFolder"), kTitleKey + QStringLiteral("\\AddOn"), folder);
    QString path = QStringLiteral("%1\\AddOn");
    browser_.start(app_, path, QStringLiteral("ContentFolder"));
    EXPECT_EQ(path, kTitleKey + QStringLiteral("\\AddOn")) << "written back into the caller's text";
    const QStringList events = take();
    ASSERT_EQ(events.size(), 5);
    EXPECT_EQ(events[1], media(1, "Team", "p", addOn.appPath() + "media/p0003101.kiv", "Item 1 of 2"))
        << "the media under the add-on's folder, the texts from the title";
    EXPECT_EQ(browser_.getAppPath(kTitleKey + QStringLiteral("\\AddOn"), QStringLiteral("ContentFolder")).toString(),
              folder);
}

TEST_F(Type3Test, WithoutTheAddOnsFolderNothingIsLoaded)
{
    QString path = QStringLiteral("%1\\Missing");
    browser_.start(app_, path, QStringLiteral("ContentFolder"));
    ASSERT_EQ(presenter_.messages.size(), 1);
    EXPECT_EQ(presenter_.messages[0].text,
              QStringLiteral("Error finding files ") + kTitleKey + QStringLiteral("\\Missing - ContentFolder"));
    EXPECT_TRUE(take().isEmpty());
    EXPECT_FALSE(browser_.moveNextRecord());
}

} // namespace
} // namespace kiv::test
