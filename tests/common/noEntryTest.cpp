/*
 * Tests two signs that announce their own end: a round one of fixed size and a square one that
 * takes the size of a picture file. Starting a sign arms a one-second timer whose timeout emits
 * finish. The tests look the timer up by name and fire it themselves, so they need not wait.
 */
#include "common/noEntry.h"
#include "common/noEntrySquare.h"
#include "platform/KivError.h"
#include "support/KivTest.h"
#include "support/TestFiles.h"
#include "support/Timers.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

using namespace kiv;

namespace {

using NoEntryTest = test::KivTest;

TEST_F(NoEntryTest, RoundSignKeepsItsSizeAndShape)
{
    noEntry sign;
    EXPECT_EQ(sign.size(), QSize(60, 60));
    EXPECT_EQ(sign.sizeHint(), QSize(60, 60));
    // The sign refuses other sizes, so this request must have no effect.
    sign.resize(100, 30);
    EXPECT_EQ(sign.size(), QSize(60, 60));
    EXPECT_EQ(sign.mask(), QRegion(5, 5, 52, 52, QRegion::Ellipse));
    const QImage picture = noEntry::picture().toImage();
    EXPECT_EQ(picture.size(), QSize(60, 60));
    // The mask starts at 5 and is 52 wide, so (31, 31) is its centre.
    EXPECT_EQ(picture.pixelColor(31, 31), QColor(Qt::white)) << "the bar";
    EXPECT_EQ(picture.pixelColor(31, 14).red(), 204) << "the red disc";
}

TEST_F(NoEntryTest, FinishComesOnceASecondAfterTheStart)
{
    noEntry sign;
    QSignalSpy finished(&sign, &NoEntrySign::finish);
    QTimer& vanish = test::namedTimer(sign, "Timer_vanish");
    EXPECT_FALSE(vanish.isActive());
    EXPECT_TRUE(vanish.isSingleShot());
    EXPECT_EQ(vanish.interval(), 1000);
    sign.start();
    EXPECT_TRUE(vanish.isActive());
    test::fireTimer(sign, "Timer_vanish");
    EXPECT_EQ(finished.size(), 1);
    EXPECT_FALSE(vanish.isActive());

    // A sign can be started again after it has finished; the spy keeps counting, hence two
    // signals.
    sign.start();
    test::fireTimer(sign, "Timer_vanish");
    EXPECT_EQ(finished.size(), 2);
}

TEST_F(NoEntryTest, SquareSignTakesThePictureSize)
{
    QImage image(40, 25, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString file = tempPath(QStringLiteral("sign.kiv"));
    // The format is named because Qt would otherwise derive it from the file suffix, and it knows
    // none called kiv.
    ASSERT_TRUE(image.save(file, "PNG"));

    noEntrySquare sign;
    EXPECT_EQ(sign.sizeHint(), QSize(60, 60)) << "before its picture: as the round sign";
    QSignalSpy finished(&sign, &NoEntrySign::finish);
    sign.start(file);
    EXPECT_EQ(sign.size(), QSize(40, 25));
    EXPECT_EQ(sign.sizeHint(), QSize(40, 25));
    EXPECT_TRUE(test::namedTimer(sign, "Timer_vanish").isActive());
    EXPECT_EQ(test::namedTimer(sign, "Timer_vanish").interval(), 1000);
    test::fireTimer(sign, "Timer_vanish");
    EXPECT_EQ(finished.size(), 1);
}

TEST_F(NoEntryTest, SquareSignRaisesPictureErrorsAfterStartingTheWait)
{
    const QString broken = tempPath(QStringLiteral("broken.kiv"));
    ASSERT_TRUE(test::writeTestFile(broken, "no picture here"));
    const std::pair<QString, int> cases[] = {{tempPath(QStringLiteral("missing.kiv")), ErrFileNotFound},
                                             {broken, ErrInvalidPicture}};
    for (const auto& [file, number] : cases) {
        noEntrySquare sign;
        QSignalSpy finished(&sign, &NoEntrySign::finish);
        try {
            sign.start(file);
            // Not fatal, so the second case still runs when the first one raises nothing.
            ADD_FAILURE() << number;
        } catch (const KivError& error) {
            EXPECT_EQ(error.number(), number);
        }
        // The timer is already running when the picture fails to load, so a caller that handles
        // the error still receives finish.
        EXPECT_TRUE(test::namedTimer(sign, "Timer_vanish").isActive());
        test::fireTimer(sign, "Timer_vanish");
        EXPECT_EQ(finished.size(), 1);
    }
}

} // namespace
