#include "common/noEntry.h"
#include "common/noEntrySquare.h"
#include "platform/KivError.h"
#include "support/KivTest.h"
#include "support/TestFiles.h"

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
    sign.resize(100, 30);
    EXPECT_EQ(sign.size(), QSize(60, 60));
    EXPECT_EQ(sign.mask(), QRegion(5, 5, 52, 52, QRegion::Ellipse));
    const QImage picture = noEntry::picture().toImage();
    EXPECT_EQ(picture.size(), QSize(60, 60));
    EXPECT_EQ(picture.pixelColor(31, 31), QColor(Qt::white)) << "the bar";
    EXPECT_EQ(picture.pixelColor(31, 14).red(), 204) << "the red disc";
}

TEST_F(NoEntryTest, FinishComesOnceAfterASecond)
{
    noEntry sign;
    QSignalSpy finished(&sign, &NoEntrySign::finish);
    EXPECT_FALSE(sign.isWaiting());
    sign.start();
    EXPECT_TRUE(sign.isWaiting());
    EXPECT_TRUE(QTest::qWaitFor([&] { return finished.size() == 1; }, 3000));
    EXPECT_FALSE(sign.isWaiting());
    QCoreApplication::processEvents();
    EXPECT_EQ(finished.size(), 1);

    sign.start();
    sign.vanishTick();
    EXPECT_EQ(finished.size(), 2);
    EXPECT_FALSE(sign.isWaiting());
}

TEST_F(NoEntryTest, SquareSignTakesThePictureSize)
{
    QImage image(40, 25, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString file = tempPath(QStringLiteral("sign.kiv"));
    ASSERT_TRUE(image.save(file, "PNG"));

    noEntrySquare sign;
    QSignalSpy finished(&sign, &NoEntrySign::finish);
    sign.start(file);
    EXPECT_EQ(sign.size(), QSize(40, 25));
    EXPECT_TRUE(sign.isWaiting());
    sign.vanishTick();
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
            ADD_FAILURE() << number;
        } catch (const KivError& error) {
            EXPECT_EQ(error.number(), number);
        }
        EXPECT_TRUE(sign.isWaiting());
        sign.vanishTick();
        EXPECT_EQ(finished.size(), 1);
    }
}

} // namespace
