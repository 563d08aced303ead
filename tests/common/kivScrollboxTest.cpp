#include "common/kivScrollbox.h"
#include "common/PropertyBag.h"
#include "common/kivScrollbox_p.h"
#include "common/kivWindows.h"
#include "platform/KivError.h"
#include "support/KivTest.h"
#include "support/Timers.h"

#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <functional>

using namespace kiv;

namespace {

// 180 pixels at 96 dpi hold ten rows of 10-point text (13.33 px x 1.3).
constexpr int kWidth = 200;
constexpr int kHeight = 180;

class ScrollboxTest : public test::KivTest {
protected:
    void SetUp() override
    {
        KivTest::SetUp();
        box.resize(kWidth, kHeight);
        box.draw_items();
    }

    void fill(int n)
    {
        for (int i = 1; i <= n; ++i)
            box.add(QStringLiteral("k%1").arg(i), QStringLiteral("Item %1").arg(i), 1, false);
        box.draw_items();
    }

    void clickRow(qint32 row)
    {
        QTest::mouseClick(&box, Qt::LeftButton, {}, kivScrollboxPrivate::of(box).rowRect(row).center());
    }

    kivScrollbox box;
};

TEST_F(ScrollboxTest, NewListIsEmptyWithOneRow)
{
    EXPECT_EQ(kivScrollbox().sizeHint(), QSize(320, 240));
    EXPECT_EQ(box.selectedItem(), -1);
    EXPECT_EQ(box.count(), 0);
    EXPECT_EQ(kivScrollboxPrivate::of(box).rowCount(), 1);
    EXPECT_EQ(kivScrollboxPrivate::of(box).topItem(), 1);
    EXPECT_EQ(kivScrollboxPrivate::of(box).visibleRows(), 10);
    EXPECT_TRUE(box.Enabled());
    EXPECT_EQ(box.getFontName(), QStringLiteral("Arial"));
    EXPECT_EQ(box.getFontSize(), QString::number(10 * ScreenScale())) << "\"10\" at 96 dpi";
    EXPECT_EQ(box.getSelectedItemText(), QString());
}

TEST_F(ScrollboxTest, LevelsSetIndentationAndFont)
{
    struct Case {
        int level;
        const char* caption;
        bool bold;
        bool italic;
        double points;
    };
    const Case cases[] = {{1, "Name", true, false, 10},        {2, "Name", false, false, 10},
                          {3, "   Name", false, false, 10},    {4, "     Name", false, true, 10},
                          {5, "       Name", false, true, 10}, {6, "             Name", false, false, 8},
                          {9, "Name", true, false, 10}};
    for (const Case& c : cases) {
        box.add(QStringLiteral("key%1").arg(c.level), QStringLiteral("Name"), c.level);
        const qint32 row = box.count();
        SCOPED_TRACE(c.level);
        EXPECT_EQ(box.getItemByKey(QStringLiteral("key%1").arg(c.level)).toString(), QLatin1String(c.caption));
        EXPECT_EQ(kivScrollboxPrivate::of(box).rowToolTip(row), QStringLiteral("Name"));
        const QFont font = kivScrollboxPrivate::of(box).rowFont(row);
        EXPECT_EQ(font.bold(), c.bold);
        EXPECT_EQ(font.italic(), c.italic);
        EXPECT_NEAR(font.pointSizeF(), c.points * ScreenScale(), 1e-4);
    }
    // Level 9 took its weight and slant from the first row; a first row
    // at level 2 makes such rows plain.
    box.clear();
    box.add(QStringLiteral("a"), QStringLiteral("A"), 2);
    box.add(QStringLiteral("b"), QStringLiteral("B"), 0);
    EXPECT_FALSE(kivScrollboxPrivate::of(box).rowFont(2).bold());
}

TEST_F(ScrollboxTest, SelectItemByCaptionNeedsThePrefix)
{
    QSignalSpy chosen(&box, &kivScrollbox::Chosen);
    box.add(QStringLiteral("a"), QStringLiteral("Alpha"), 1);
    box.add(QStringLiteral("b"), QStringLiteral("Beta"), 4);

    box.selectItem(QStringLiteral("Beta"), false);
    EXPECT_EQ(box.selectedItem(), -1);
    box.selectItem(QStringLiteral("     Beta"), false);
    EXPECT_EQ(box.selectedItem(), 2);
    EXPECT_TRUE(kivScrollboxPrivate::of(box).isHighlighted(2));
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toString(), QStringLiteral("b"));

    box.selectItem(QStringLiteral("a"), true, false);
    EXPECT_EQ(box.selectedItem(), 1);
    EXPECT_EQ(box.getSelectedItemKey(), QStringLiteral("a"));
    EXPECT_EQ(box.getSelectedItemText(), QStringLiteral("Alpha"));
    EXPECT_EQ(chosen.size(), 1);

    box.selectItem(QStringLiteral("zzz"), true);
    EXPECT_EQ(box.selectedItem(), -1);
    EXPECT_FALSE(kivScrollboxPrivate::of(box).isHighlighted(1));
}

TEST_F(ScrollboxTest, ClicksSelectOnlyWhenEnabledButDoubleClicksAlwaysClose)
{
    fill(3);
    QSignalSpy chosen(&box, &kivScrollbox::Chosen);
    QSignalSpy closed(&box, &kivScrollbox::CloseClicked);

    clickRow(2);
    EXPECT_EQ(box.selectedItem(), 2);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toString(), QStringLiteral("k2"));

    box.setListEnabled(false);
    clickRow(3);
    EXPECT_EQ(box.selectedItem(), 2);
    EXPECT_FALSE(kivScrollboxPrivate::of(box).isHighlighted(3));
    EXPECT_EQ(chosen.size(), 1);

    QTest::mouseDClick(&box, Qt::LeftButton, {}, kivScrollboxPrivate::of(box).rowRect(3).center());
    EXPECT_EQ(chosen.size(), 1);
    ASSERT_EQ(closed.size(), 1);
    EXPECT_EQ(closed.at(0).at(0).toString(), QStringLiteral("k2"));

    box.setListEnabled(true);
    QTest::mouseDClick(&box, Qt::LeftButton, {}, kivScrollboxPrivate::of(box).rowRect(1).center());
    EXPECT_EQ(box.selectedItem(), 1);
    EXPECT_EQ(closed.at(1).at(0).toString(), QStringLiteral("k1"));
}

TEST_F(ScrollboxTest, QWidgetsEnabledStateIsTheListsEnabled)
{
    // Screen code generated from a .ui file writes the persisted "enabled"
    // with QWidget::setEnabled: the list then acts as with setListEnabled.
    fill(3);
    QSignalSpy chosen(&box, &kivScrollbox::Chosen);
    QSignalSpy closed(&box, &kivScrollbox::CloseClicked);
    QSignalSpy changed(&box, &kivScrollbox::propertyChanged);
    box.setEnabled(false);
    EXPECT_FALSE(box.Enabled());
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("enabled"));
    clickRow(2);
    EXPECT_EQ(chosen.size(), 0);
    QTest::mouseDClick(&box, Qt::LeftButton, {}, kivScrollboxPrivate::of(box).rowRect(3).center());
    EXPECT_EQ(closed.size(), 1);

    // Inside a disabled window the list takes no mouse, and keeps its own state.
    box.setEnabled(true);
    QWidget window;
    box.setParent(&window);
    window.setEnabled(false);
    EXPECT_TRUE(box.Enabled());
    QTest::mouseDClick(&box, Qt::LeftButton, {}, kivScrollboxPrivate::of(box).rowRect(3).center());
    EXPECT_EQ(closed.size(), 1);
    box.setParent(nullptr);
}

TEST_F(ScrollboxTest, AChosenHandlerMayDeleteTheList)
{
    auto* list = new kivScrollbox;
    list->resize(kWidth, kHeight);
    list->add(QStringLiteral("a"), QStringLiteral("Alpha"));
    int chosen = 0;
    bool closed = false;
    QObject::connect(list, &kivScrollbox::CloseClicked, [&closed] { closed = true; });
    // The first press and release choose; the second press, the double
    // click, chooses again and closes the list's window.
    QObject::connect(list, &kivScrollbox::Chosen, [list, &chosen] {
        if (++chosen == 2)
            delete list;
    });
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(20, 5));
    QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(20, 5), list->mapToGlobal(QPointF(20, 5)), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list, &second);
    EXPECT_EQ(chosen, 2);
    EXPECT_FALSE(closed) << "no CloseClicked from a deleted list";
}

TEST_F(ScrollboxTest, RemovingMovesCaptionsAndKeysButNotRowLooks)
{
    box.add(QStringLiteral("a"), QStringLiteral("Alpha"), 1);
    box.add(QStringLiteral("b"), QStringLiteral("Beta"), 4);
    box.add(QStringLiteral("c"), QStringLiteral("Gamma"), 6);
    box.highLightItem(3, false);

    box.remove(QStringLiteral("a"));
    EXPECT_EQ(box.count(), 2);
    EXPECT_EQ(kivScrollboxPrivate::of(box).rowCount(), 2);
    EXPECT_EQ(box.selectedItem(), 3) << "the number is kept, though no row holds it now";
    EXPECT_EQ(box.getSelectedItemKey(), QString());
    // Row 1 now holds Beta's caption and key in row 1's bold font, with
    // row 1's tool tip.
    EXPECT_EQ(box.getKeyByID(1).toString(), QStringLiteral("b"));
    EXPECT_EQ(box.getItemByKey(QStringLiteral("b")).toString(), QStringLiteral("     Beta"));
    EXPECT_TRUE(kivScrollboxPrivate::of(box).rowFont(1).bold());
    EXPECT_EQ(kivScrollboxPrivate::of(box).rowToolTip(1), QStringLiteral("Alpha"));

    box.highLightItem(1, false);
    box.remove(QStringLiteral("missing"));
    EXPECT_EQ(box.count(), 2);
    box.remove(QStringLiteral("b"));
    EXPECT_EQ(box.selectedItem(), 1);
    EXPECT_EQ(box.getSelectedItemKey(), QStringLiteral("c")) << "the next item moved under the selection";
    EXPECT_TRUE(kivScrollboxPrivate::of(box).isHighlighted(1));

    box.remove(QStringLiteral("c"));
    EXPECT_EQ(box.count(), 0);
    EXPECT_EQ(kivScrollboxPrivate::of(box).rowCount(), 1);
    EXPECT_EQ(box.getSelectedItemText(), QString());
    EXPECT_FALSE(kivScrollboxPrivate::of(box).isHighlighted(1));
}

TEST_F(ScrollboxTest, RemovingAtTheEndOfAScrolledListKeepsItsWindowFull)
{
    struct Case {
        int removed;
        qint32 top;
    };
    // 30 items scrolled to the end (top 21), ten rows visible.
    const Case cases[] = {{5, 16}, {20, 1}, {29, 1}, {1, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        box.clear();
        fill(30);
        box.highLightItem(30, false);
        ASSERT_EQ(kivScrollboxPrivate::of(box).topItem(), 21);
        for (int i = 1; i <= c.removed; ++i)
            box.remove(QStringLiteral("k%1").arg(i));
        EXPECT_EQ(kivScrollboxPrivate::of(box).topItem(), c.top);
        EXPECT_LT(kivScrollboxPrivate::of(box).rowRect(box.count()).bottom(), kHeight)
            << "the last item is in the window";
    }
}

TEST_F(ScrollboxTest, ClearLeavesOneEmptyRowAndResetsSelection)
{
    fill(30);
    box.highLightItem(25, false);
    box.clear();
    EXPECT_EQ(box.count(), 0);
    EXPECT_EQ(kivScrollboxPrivate::of(box).rowCount(), 1);
    EXPECT_EQ(box.selectedItem(), 0);
    EXPECT_EQ(kivScrollboxPrivate::of(box).topItem(), 1);
    EXPECT_EQ(box.getSelectedItemKey(), QString());
    EXPECT_EQ(box.getSelectedItemText(), QString());
    EXPECT_TRUE(box.getItemByKey(QStringLiteral("k1")).isNull());
}

TEST_F(ScrollboxTest, EmptiedListKeepsNothingOfTheItemsGone)
{
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"clear", [this] { box.clear(); }},
        {"remove the only item", [this] { box.remove(QStringLiteral("k1")); }},
    };
    for (const auto& [name, empty] : cases) {
        SCOPED_TRACE(name);
        box.clear();
        fill(1);
        empty();
        EXPECT_EQ(box.getKeyByID(1).toString(), QString());
        EXPECT_EQ(kivScrollboxPrivate::of(box).rowToolTip(1), QString()) << "no tool tip over the empty row";
        QSignalSpy chosen(&box, &kivScrollbox::Chosen);
        box.selectFirstItem();
        ASSERT_EQ(chosen.size(), 1);
        EXPECT_EQ(chosen.at(0).at(0).toString(), QString()) << "not the key of the item that is gone";
    }
}

TEST_F(ScrollboxTest, ListSizedWhileHiddenScrollsForItsNewSize)
{
    // A window fills and sizes its list before showing it, so the list
    // gets no resize event until then.
    QWidget window;
    auto* list = new kivScrollbox(&window);
    for (int i = 1; i <= 30; ++i)
        list->add(QStringLiteral("k%1").arg(i), QStringLiteral("Item %1").arg(i));
    list->setGeometry(0, 0, kWidth, kHeight);
    list->highLightItem(5, false);
    EXPECT_EQ(kivScrollboxPrivate::of(*list).visibleRows(), 10);
    EXPECT_EQ(kivScrollboxPrivate::of(*list).topItem(), 1) << "item 5 is visible without scrolling";

    // A click before the list was ever drawn finds a row.
    kivScrollbox fresh;
    fresh.resize(kWidth, kHeight);
    QTest::mouseClick(&fresh, Qt::LeftButton, {}, QPoint(20, 5));
    EXPECT_EQ(fresh.selectedItem(), 1);
}

TEST_F(ScrollboxTest, MultiHighlightAddsRowsUntilTheNextSingleHighlight)
{
    fill(5);
    QSignalSpy chosen(&box, &kivScrollbox::Chosen);
    box.highLightItem(2, false);
    box.highLightItem(4, true, true);
    box.highLightItem(5, true, true);
    EXPECT_TRUE(kivScrollboxPrivate::of(box).isHighlighted(2) && kivScrollboxPrivate::of(box).isHighlighted(4) &&
                kivScrollboxPrivate::of(box).isHighlighted(5));
    EXPECT_EQ(box.selectedItem(), 2);
    EXPECT_EQ(chosen.size(), 0);

    box.highLightItem(3, false);
    for (qint32 row = 1; row <= 5; ++row)
        EXPECT_EQ(kivScrollboxPrivate::of(box).isHighlighted(row), row == 3) << row;
}

TEST_F(ScrollboxTest, NumbersThatNameNoRowAreErrors)
{
    fill(2);
    for (qint32 bad : {0, 3, -1}) {
        try {
            box.getKeyByID(bad);
            ADD_FAILURE() << bad;
        } catch (const KivError& error) {
            EXPECT_EQ(error.number(), ErrSubscriptOutOfRange);
        }
    }
    EXPECT_THROW(box.highLightItem(7, false), KivError);
    EXPECT_THROW(box.edit(3, QStringLiteral("x"), QStringLiteral("X")), KivError);
    box.edit(2, QStringLiteral("x"), QStringLiteral("X"));
    EXPECT_EQ(box.getKeyByID(2).toString(), QStringLiteral("x"));
    EXPECT_EQ(box.getItemByKey(QStringLiteral("x")).toString(), QStringLiteral("X"));
}

TEST_F(ScrollboxTest, ScrollBarGeometry)
{
    // Track: 22 to 158, 136 high.
    struct Case {
        int n;
        qint32 top;
        bool scrollBar;
        int thumbTop;
        int thumbHeight;
    };
    const Case cases[] = {
        {5, 1, false, 22, 136}, {10, 1, false, 22, 136},  {11, 1, true, 22, 124},
        {11, 2, true, 34, 124}, {30, 1, true, 22, 45},    {30, 21, true, 113, 45},
        {30, 11, true, 68, 45}, {100000, 1, true, 22, 0}, {100000, 99991, true, 158, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "n=" << c.n << " t0=" << c.top);
        box.clear();
        fill(c.n);
        if (c.top > 1)
            box.highLightItem(c.top + 9, false);
        ASSERT_EQ(kivScrollboxPrivate::of(box).topItem(), c.top);
        const auto& g = kivScrollboxPrivate::of(box).geometryOfParts();
        EXPECT_EQ(g.scrollBar, c.scrollBar);
        EXPECT_EQ(g.margin, c.scrollBar ? 22 : 5);
        EXPECT_EQ(box.getColumnWidth(), kWidth - g.margin);
        EXPECT_EQ(g.rowHeight, 18);
        EXPECT_EQ(g.track, QRect(183, 22, 17, 136));
        EXPECT_EQ(g.upArrow, QRect(183, 0, 17, 22));
        EXPECT_EQ(g.downArrow, QRect(183, 158, 17, 22));
        EXPECT_EQ(g.thumb, QRect(183, c.thumbTop, 17, c.thumbHeight));
        EXPECT_EQ(g.pageUp, QRect(183, 22, 17, c.thumbTop - 22));
        EXPECT_TRUE(g.pageDownVisible);
        EXPECT_EQ(g.pageDown, QRect(183, c.thumbTop + c.thumbHeight, 17, 136 - (c.thumbTop - 22) - c.thumbHeight));
        EXPECT_EQ(kivScrollboxPrivate::of(box).rowRect(c.top), QRect(3, 0, kWidth - g.margin, 18));
        EXPECT_EQ(kivScrollboxPrivate::of(box).rowRect(c.top + 1).top(), 18);
        EXPECT_EQ(kivScrollboxPrivate::of(box).rowRect(c.top - 1).top(), -18);
    }
}

TEST_F(ScrollboxTest, PagesOverlapByOneRowAndClamp)
{
    struct Case {
        int n;
        qint32 from;
        bool down;
        qint32 to;
    };
    const Case cases[] = {{30, 1, true, 10}, {30, 10, true, 19},  {30, 18, true, 21}, {30, 21, true, 21},
                          {30, 5, false, 1}, {30, 21, false, 12}, {30, 1, false, 1},  {5, 1, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "n=" << c.n << " from " << c.from << (c.down ? " down" : " up"));
        box.clear();
        fill(c.n);
        if (c.from > 1)
            box.highLightItem(c.from + 9, false);
        ASSERT_EQ(kivScrollboxPrivate::of(box).topItem(), c.from);
        c.down ? box.pageDown() : box.pageUp();
        EXPECT_EQ(kivScrollboxPrivate::of(box).topItem(), c.to);
    }
}

TEST_F(ScrollboxTest, PageAreasAndArrowsAnswerTheMouse)
{
    fill(30);
    const auto& g = kivScrollboxPrivate::of(box).geometryOfParts();
    QTest::mouseClick(&box, Qt::LeftButton, {}, g.pageDown.center());
    EXPECT_EQ(kivScrollboxPrivate::of(box).topItem(), 10);
    QTest::mouseClick(&box, Qt::LeftButton, {}, g.pageUp.center());
    EXPECT_EQ(kivScrollboxPrivate::of(box).topItem(), 1);

    QTimer& repeat = test::namedTimer(box, "Timer_scroll");
    QTest::mousePress(&box, Qt::LeftButton, {}, g.downArrow.center());
    EXPECT_EQ(kivScrollboxPrivate::of(box).topItem(), 2) << "one step at once";
    EXPECT_TRUE(repeat.isActive());
    EXPECT_EQ(repeat.interval(), 70);
    QTest::mouseRelease(&box, Qt::LeftButton, {}, g.downArrow.center());
    EXPECT_FALSE(repeat.isActive());
    EXPECT_EQ(kivScrollboxPrivate::of(box).topItem(), 2);
}

TEST_F(ScrollboxTest, HeldArrowStepsUntilTheEnd)
{
    fill(30);
    QList<qint32> steps;
    QObject::connect(&box, &kivScrollbox::topItemChanged, [&](qint32 top) { steps.append(top); });
    const auto& g = kivScrollboxPrivate::of(box).geometryOfParts();
    QTimer& repeat = test::namedTimer(box, "Timer_scroll");
    // Each tick steps once; the repeat stops by itself at the end.
    const auto hold = [&](QRect arrow) {
        QTest::mousePress(&box, Qt::LeftButton, {}, arrow.center());
        for (int ticks = 0; repeat.isActive() && ticks < 100; ++ticks)
            test::fireTimer(box, "Timer_scroll");
        EXPECT_FALSE(repeat.isActive());
        QTest::mouseRelease(&box, Qt::LeftButton, {}, arrow.center());
    };
    hold(g.downArrow);
    EXPECT_EQ(kivScrollboxPrivate::of(box).topItem(), 21);
    EXPECT_EQ(steps.size(), 20);
    EXPECT_EQ(steps.back(), 21);
    hold(g.upArrow);
    EXPECT_EQ(kivScrollboxPrivate::of(box).topItem(), 1);

    box.clear();
    fill(13);
    hold(g.downArrow);
    EXPECT_EQ(kivScrollboxPrivate::of(box).topItem(), 4) << "the last row is at the bottom";
}

TEST_F(ScrollboxTest, SelectionScrollsIntoViewRowByRow)
{
    fill(40);
    QList<qint32> steps;
    QObject::connect(&box, &kivScrollbox::topItemChanged, [&](qint32 top) { steps.append(top); });
    box.highLightItem(25, false);
    EXPECT_EQ(kivScrollboxPrivate::of(box).topItem(), 16);
    QList<qint32> expected;
    for (qint32 t = 2; t <= 16; ++t)
        expected.append(t);
    EXPECT_EQ(steps, expected);

    steps.clear();
    box.highLightItem(13, false);
    EXPECT_EQ(steps, (QList<qint32>{15, 14, 13}));
    steps.clear();
    box.highLightItem(20, false);
    EXPECT_TRUE(steps.isEmpty()) << "already visible";

    QSignalSpy chosen(&box, &kivScrollbox::Chosen);
    box.selectFirstItem();
    EXPECT_EQ(kivScrollboxPrivate::of(box).topItem(), 1);
    EXPECT_EQ(box.selectedItem(), 1);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toString(), QStringLiteral("k1"));
}

TEST_F(ScrollboxTest, ClickOnAScrolledListPicksTheRowUnderTheMouse)
{
    fill(30);
    box.pageDown();
    clickRow(12);
    EXPECT_EQ(box.selectedItem(), 12);
    EXPECT_EQ(box.getSelectedItemKey(), QStringLiteral("k12"));
}

TEST_F(ScrollboxTest, ToolTipShowsThePlainName)
{
    box.add(QStringLiteral("a"), QStringLiteral("Deep item"), 6);
    box.show();
    const QPoint at = kivScrollboxPrivate::of(box).rowRect(1).center();
    QHelpEvent help(QEvent::ToolTip, at, box.mapToGlobal(at));
    QApplication::sendEvent(&box, &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Deep item"));
    QToolTip::hideText();
}

TEST_F(ScrollboxTest, TooSmallControlKeepsOneRow)
{
    box.resize(kWidth, 5);
    fill(3);
    EXPECT_EQ(kivScrollboxPrivate::of(box).visibleRows(), 1);
    EXPECT_EQ(kivScrollboxPrivate::of(box).geometryOfParts().rowHeight, 5);
    EXPECT_EQ(kivScrollboxPrivate::of(box).geometryOfParts().track.height(), 0);
    box.highLightItem(3, false);
    EXPECT_EQ(kivScrollboxPrivate::of(box).topItem(), 3);
}

TEST_F(ScrollboxTest, EnabledIsPersisted)
{
    QSignalSpy changed(&box, &kivScrollbox::propertyChanged);
    MemoryPropertyBag bag;
    box.writeProperties(bag);
    EXPECT_EQ(bag.readProperty(QStringLiteral("enabled"), {}).toBool(), true);

    bag.writeProperty(QStringLiteral("enabled"), false);
    box.readProperties(bag);
    EXPECT_FALSE(box.Enabled());
    ASSERT_GE(changed.size(), 1);
    EXPECT_EQ(changed.back().at(0).toString(), QStringLiteral("enabled"));
    EXPECT_TRUE(box.setProperty("Enabled", true));
    EXPECT_TRUE(box.Enabled());
}

TEST_F(ScrollboxTest, AbbreviatesToTheColumnWidth)
{
    fill(1);
    const QString longText = QStringLiteral("A very long entry name that cannot possibly fit into two hundred pixels");
    const QString shortened = box.scrollAbreviateText(longText);
    EXPECT_TRUE(shortened.endsWith(QStringLiteral("..."))) << shortened.toStdString();
    EXPECT_LT(shortened.size(), longText.size());
    EXPECT_EQ(box.scrollAbreviateText(QStringLiteral("Short")), QStringLiteral("Short"));
}

TEST_F(ScrollboxTest, ScreenshotShowsHighlightBackgroundAndWhiteText)
{
    for (int level = 1; level <= 6; ++level) {
        for (int i = 1; i <= 4; ++i)
            box.add(QStringLiteral("%1.%2").arg(level).arg(i), QStringLiteral("Level %1 item %2").arg(level).arg(i),
                    level, false);
    }
    box.draw_items();
    box.highLightItem(2, false);
    QImage image(box.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    box.render(&image);
    image.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("controls_scrollbox.png")));

    const auto& g = kivScrollboxPrivate::of(box).geometryOfParts();
    const QRect highlighted = kivScrollboxPrivate::of(box).rowRect(2);
    EXPECT_EQ(image.pixelColor(highlighted.right() - 2, highlighted.center().y()), QColor(255, 150, 32));
    EXPECT_EQ(image.pixelColor(1, 1), QColor(64, 64, 64));
    EXPECT_EQ(image.pixelColor(g.thumb.center()), QColor(64, 64, 64));
    EXPECT_EQ(image.pixelColor(g.pageDown.center()), QColor(128, 128, 128));
    int white = 0;
    const QRect firstRow = kivScrollboxPrivate::of(box).rowRect(1);
    for (int y = firstRow.top(); y <= firstRow.bottom(); ++y) {
        for (int x = firstRow.left(); x <= firstRow.right(); ++x)
            white += image.pixelColor(x, y) == QColor(255, 255, 255);
    }
    EXPECT_GT(white, 20) << "the caption is drawn in white";
}

TEST_F(ScrollboxTest, KeysMoveTheHighlightAndScroll)
{
    fill(30);
    QSignalSpy chosen(&box, &kivScrollbox::Chosen);
    // Each key from the row before it: the row it highlights and the top.
    const struct {
        Qt::Key key;
        qint32 row;
        qint32 top;
    } steps[] = {
        {Qt::Key_Down, 1, 1},   {Qt::Key_Down, 2, 1},      {Qt::Key_Up, 1, 1},
        {Qt::Key_Up, 1, 1},     {Qt::Key_PageDown, 11, 2}, {Qt::Key_End, 30, 21},
        {Qt::Key_Down, 30, 21}, {Qt::Key_PageUp, 20, 20},  {Qt::Key_Home, 1, 1},
    };
    for (const auto& step : steps) {
        QTest::keyClick(&box, step.key);
        EXPECT_EQ(box.selectedItem(), step.row) << step.key;
        EXPECT_TRUE(kivScrollboxPrivate::of(box).isHighlighted(step.row)) << step.key;
        EXPECT_EQ(kivScrollboxPrivate::of(box).topItem(), step.top) << step.key;
    }
    EXPECT_EQ(chosen.count(), 0) << "moving chooses nothing";
}

TEST_F(ScrollboxTest, EnterChoosesAndASecondEnterCloses)
{
    fill(5);
    QSignalSpy chosen(&box, &kivScrollbox::Chosen);
    QSignalSpy closed(&box, &kivScrollbox::CloseClicked);
    QTest::keyClick(&box, Qt::Key_Down);
    QTest::keyClick(&box, Qt::Key_Down);
    QTest::keyClick(&box, Qt::Key_Return);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toString(), QStringLiteral("k2"));
    EXPECT_EQ(closed.count(), 0);
    QTest::keyClick(&box, Qt::Key_Enter);
    EXPECT_EQ(chosen.count(), 2);
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(closed.at(0).at(0).toString(), QStringLiteral("k2"));

    // After a move the next Enter is a first one again.
    QTest::keyClick(&box, Qt::Key_Down);
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(chosen.last().at(0).toString(), QStringLiteral("k3"));
}

TEST_F(ScrollboxTest, KeysOnAnEmptyOrDisabledListDoNothing)
{
    QSignalSpy chosen(&box, &kivScrollbox::Chosen);
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_End, Qt::Key_Return})
        QTest::keyClick(&box, key);
    EXPECT_EQ(box.selectedItem(), -1);
    fill(3);
    box.setListEnabled(false);
    QTest::keyClick(&box, Qt::Key_Down);
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.selectedItem(), -1);
    EXPECT_EQ(chosen.count(), 0);
}

TEST_F(ScrollboxTest, FocusMarkOutlinesTheRowTheKeysMove)
{
    QWidget window;
    auto* list = new kivScrollbox(&window);
    list->resize(kWidth, kHeight);
    for (int i = 1; i <= 5; ++i)
        list->add(QStringLiteral("k%1").arg(i), QStringLiteral("Item %1").arg(i));
    window.show();
    QApplication::setActiveWindow(&window);
    list->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(list->hasFocus());
    window.setAttribute(Qt::WA_KeyboardFocusChange); // as Tab sets it
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    // Some of the row's top edge is the mark's white, on a screen of any scale.
    const QRect row = kivScrollboxPrivate::of(*list).rowRect(2);
    const auto markShown = [&] {
        const QImage shown = list->grab().toImage();
        const qreal scale = shown.devicePixelRatio();
        for (int x = row.left() + 1; x < row.right(); ++x) {
            if (shown.pixelColor(QPoint(x, row.top() + 1) * scale) == QColor(Qt::white))
                return true;
        }
        return false;
    };
    EXPECT_TRUE(markShown());
    list->clearFocus();
    EXPECT_FALSE(markShown());
}

} // namespace
