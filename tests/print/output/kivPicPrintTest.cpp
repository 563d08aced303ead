// Pictures on a drawing context: their bitmap description, stretched or at
// their own size, mirrored by negative sizes, and what is not drawn.
#include "print/output/kivPicPrint.h"
#include "platform/fake/FakePrinters.h"

#include <gtest/gtest.h>

namespace kiv::test {
namespace {

class PrintPictureTest : public ::testing::Test {
protected:
    PrintPictureTest()
    {
        job_ = printers_.choosePrinter(nullptr, Printers::Portrait);
        state_ = printers_.jobs.back();
    }
    fake::FakePrinters printers_;
    std::unique_ptr<PrintJob> job_;
    std::shared_ptr<fake::FakePrintJobState> state_;
    QImage picture_{QSize(40, 30), QImage::Format_RGB32};
};

TEST(GetPictureBitmapInfo, DescribesThePictureWithTheColourTableItsDepthNeeds)
{
    struct Case {
        QImage::Format format;
        qint16 bits;
        qsizetype colours;
    };
    const Case cases[] = {
        {QImage::Format_Mono, 1, 2},
        {QImage::Format_Indexed8, 8, 256},
        {QImage::Format_RGB32, 32, 0},
        {QImage::Format_RGB888, 24, 0},
    };
    for (const Case& c : cases) {
        QImage picture(33, 17, c.format);
        if (c.format == QImage::Format_Indexed8)
            picture.setColorTable({qRgb(1, 2, 3), qRgb(4, 5, 6)});
        BitmapInfo info;
        info.coloursUsed = 99;
        qint32 width = 0;
        qint32 height = 0;
        qint32 bits = 0;
        const BitmapInfo returned = GetPictureBitmapInfo(info, picture, width, height, bits);
        EXPECT_EQ(info.headerSize, 40);
        EXPECT_EQ(info.width, 33);
        EXPECT_EQ(info.height, 17);
        EXPECT_EQ(info.planes, 1);
        EXPECT_EQ(info.bitCount, c.bits) << c.format;
        EXPECT_EQ(info.compression, 0);
        EXPECT_EQ(info.coloursUsed, 0) << "every other field 0";
        EXPECT_EQ(info.colourTable.size(), c.colours) << c.format;
        EXPECT_EQ(returned.colourTable, info.colourTable);
        EXPECT_EQ(QList<qint32>({width, height, bits}), QList<qint32>({33, 17, c.bits}));
        if (c.format == QImage::Format_Indexed8) {
            EXPECT_EQ(info.colourTable[1], qRgb(4, 5, 6));
            EXPECT_EQ(info.colourTable[2], qRgb(0, 0, 0));
        }
    }
    BitmapInfo info;
    qint32 width = -1;
    qint32 height = -1;
    qint32 bits = -1;
    GetPictureBitmapInfo(info, QImage(), width, height, bits);
    EXPECT_EQ(QList<qint32>({width, height, bits}), QList<qint32>({0, 0, 0}));
}

TEST_F(PrintPictureTest, StretchesIntoTheRectangleAndMirrorsOnNegativeSizes)
{
    const QRect targets[] = {{10, 20, 300, 200}, {500, 400, -240, -180}, {0, 0, 1, 1}};
    for (const QRect& target : targets) {
        EXPECT_EQ(
            PrintPicture(*job_, picture_, target.x(), target.y(), true, target.width(), target.height(), kSourceCopy),
            30);
        EXPECT_EQ(state_->pictures.back().target, target);
        EXPECT_EQ(state_->pictures.back().picture, picture_);
    }
}

TEST_F(PrintPictureTest, WithoutStretchingDrawsAtItsOwnSizeWhateverTheSizesSay)
{
    EXPECT_EQ(PrintPicture(*job_, picture_, 7, 8, false, 900, -5, kSourceCopy), 30);
    EXPECT_EQ(state_->pictures.back().target, QRect(7, 8, 40, 30));
}

TEST_F(PrintPictureTest, DrawsNothingOfAnEmptyPictureOrWithAnotherOperation)
{
    EXPECT_EQ(PrintPicture(*job_, QImage(), 0, 0, true, 10, 10, kSourceCopy), 0);
    EXPECT_EQ(PrintPicture(*job_, picture_, 0, 0, true, 10, 10, 0x008800C6), 0);
    EXPECT_TRUE(state_->pictures.isEmpty());
}

} // namespace
} // namespace kiv::test
