// The index window with recorded button sounds and its modal showing
// driven by code: layout and skin, the pre-selection that chooses, OK,
// cancel, the double click that closes at once, the display-only showing
// and the highlight kept between showings.
#include "content/frmIndex.h"
#include "common/kivScrollbox_p.h"

#include "common/KIVDatabase.h"
#include "common/PictureButton.h"
#include "common/kivScrollbox.h"
#include "platform/KivError.h"
#include "support/KivTest.h"
#include "support/SkinPictures.h"
#include "support/TestTitle.h"

#include <QFile>
#include <QTest>

namespace kiv::test {
namespace {

class IndexTest : public KivTest {
protected:
    void SetUp() override
    {
        KivTest::SetUp();
        title_ = std::make_unique<TestTitle>(tempPath(QStringLiteral("title")));
        title_->writeFile(QStringLiteral("data3\\ax_console_3_index.kiv"), pngPicture({368, 496}, Qt::darkBlue));
        for (const char* button : {"c3_b1_up", "c3_b1_down", "c3_b2_up", "c3_b2_down"})
            title_->writeFile(QStringLiteral("data3\\b\\%1.kiv").arg(QLatin1String(button)),
                              pngPicture({66, 62}, Qt::gray));
        index_.start(db_, title_->appPath());
        const struct {
            const char* key;
            const char* name;
            quint8 level;
        } records[] = {{"3", "Our history", 1}, {"7", "The founding years", 2}, {"12", "The cup run", 2}};
        for (const auto& r : records)
            index_.add(QLatin1String(r.key), QLatin1String(r.name), r.level);
    }

    // Show the index as the content browser does and run `act` meanwhile.
    void show(const QString& key, const std::function<void()>& act, bool pKey = true, bool noSelection = false)
    {
        presenter_.onModal = [&](QDialog&) { act(); };
        index_.showIndex(key, pKey, noSelection);
    }
    kivScrollbox& list() { return *index_.findChild<kivScrollbox*>(QStringLiteral("scroll")); }
    void clickRow(qint32 row)
    {
        QTest::mouseClick(&list(), Qt::LeftButton, {}, kivScrollboxPrivate::of(list()).rowRect(row).center());
    }
    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, {5, 5}); }

    std::unique_ptr<TestTitle> title_;
    RecordedButtonSounds sounds_;
    KIVDatabase db_;
    frmIndex index_;
};

TEST_F(IndexTest, TheWindowIsLaidOutAndSkinnedAsTitlesHaveIt)
{
    EXPECT_EQ(index_.size(), QSize(368, 496));
    EXPECT_FALSE(index_.mask().contains(QPoint(1, 1))) << "rounded corners";
    EXPECT_TRUE(index_.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(list().geometry(), QRect(46, 45, 272, 351));
    EXPECT_EQ(index_.button(QStringLiteral("ok"))->geometry(), QRect(226, 422, 66, 62));
    EXPECT_EQ(index_.button(QStringLiteral("cancel"))->geometry(), QRect(72, 422, 66, 62));
    EXPECT_EQ(index_.button(QStringLiteral("ok"))->faceKey(), QStringLiteral("ok_up"));
    EXPECT_EQ(index_.button(QStringLiteral("cancel"))->faceKey(), QStringLiteral("cancel_up"));
    EXPECT_EQ(index_.appPath(), title_->appPath());
    EXPECT_EQ(list().count(), 3);
    EXPECT_EQ(list().getKeyByID(3).toString(), QStringLiteral("12"));
    EXPECT_EQ(list().getItemByKey(QStringLiteral("7")).toString().trimmed(), QStringLiteral("The founding years"));
}

TEST_F(IndexTest, OkAtOnceYieldsThePreselectedRecord)
{
    show(QStringLiteral("7"), [&] {
        EXPECT_TRUE(kivScrollboxPrivate::of(list()).isHighlighted(2));
        click(index_.button(QStringLiteral("ok")));
        EXPECT_FALSE(index_.isVisible());
    });
    EXPECT_EQ(index_.selected_item(), QStringLiteral("7"));
    EXPECT_EQ(sounds_.log, QStringList{QStringLiteral("sound g1_s08")});
}

TEST_F(IndexTest, AClickChoosesAndCancelAlwaysYieldsNothing)
{
    show(QStringLiteral("3"), [&] {
        clickRow(3);
        EXPECT_EQ(index_.selected_item(), QStringLiteral("12"));
        click(index_.button(QStringLiteral("cancel")));
    });
    EXPECT_EQ(index_.selected_item(), QString());
    EXPECT_EQ(sounds_.log, QStringList{QStringLiteral("sound g1_s09")});
}

TEST_F(IndexTest, ADoubleClickClosesAtOnceWithTheItemChosenAndNoSound)
{
    show(QStringLiteral("3"), [&] {
        QTest::mouseDClick(&list(), Qt::LeftButton, {}, kivScrollboxPrivate::of(list()).rowRect(2).center());
        EXPECT_FALSE(index_.isVisible());
    });
    EXPECT_EQ(index_.selected_item(), QStringLiteral("7"));
    EXPECT_TRUE(sounds_.log.isEmpty());
}

TEST_F(IndexTest, AKeyMatchingNothingKeepsTheEarlierChoiceWithoutHighlight)
{
    show(QStringLiteral("12"), [&] { click(index_.button(QStringLiteral("ok"))); });
    show(QStringLiteral("99"), [&] {
        for (qint32 row = 1; row <= 3; ++row)
            EXPECT_FALSE(kivScrollboxPrivate::of(list()).isHighlighted(row)) << row;
        click(index_.button(QStringLiteral("ok")));
    });
    EXPECT_EQ(index_.selected_item(), QStringLiteral("12"));
}

TEST_F(IndexTest, PreselectsByTextAndKeepsListAndChoiceWhileHidden)
{
    show(
        QStringLiteral("The cup run"), [&] { click(index_.button(QStringLiteral("ok"))); }, false);
    EXPECT_EQ(index_.selected_item(), QStringLiteral("12"));
    EXPECT_FALSE(index_.isVisible());
    EXPECT_EQ(list().count(), 3);
    EXPECT_TRUE(kivScrollboxPrivate::of(list()).isHighlighted(3)) << "hidden, not destroyed";
}

TEST_F(IndexTest, ADisplayOnlyShowingChoosesNothingAndTheNextOneChoosesAgain)
{
    show(
        QStringLiteral("7"),
        [&] {
            EXPECT_FALSE(list().Enabled());
            EXPECT_FALSE(kivScrollboxPrivate::of(list()).isHighlighted(2));
            clickRow(1);
            EXPECT_FALSE(kivScrollboxPrivate::of(list()).isHighlighted(1));
            click(index_.button(QStringLiteral("ok")));
        },
        true, true);
    EXPECT_EQ(index_.selected_item(), QStringLiteral("7")) << "the pre-selection still chose";
    show(QStringLiteral("7"), [&] {
        EXPECT_TRUE(list().Enabled());
        clickRow(1);
        click(index_.button(QStringLiteral("ok")));
    });
    EXPECT_EQ(index_.selected_item(), QStringLiteral("3"));
}

TEST_F(IndexTest, SelectFirstChoosesTheFirstRecord)
{
    index_.selectFirst();
    EXPECT_EQ(index_.selected_item(), QStringLiteral("3"));
    EXPECT_TRUE(kivScrollboxPrivate::of(list()).isHighlighted(1));
}

TEST_F(IndexTest, AMissingSkinPictureFailsTheStart)
{
    QFile::remove(title_->appPath() + QStringLiteral("data3/b/c3_b1_down.kiv"));
    frmIndex other;
    EXPECT_THROW(other.start(db_, title_->appPath()), KivError);
}

} // namespace
} // namespace kiv::test
