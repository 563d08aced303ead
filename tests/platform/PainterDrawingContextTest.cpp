// Drawing with any QPainter: pictures stretched, mirrored by negative sizes
// (which QPainter itself would not do), and texts placed by their top-left
// corner in a colour.
#include "platform/PainterDrawingContext.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace kiv::test {
namespace {

// Four colours, one to a quarter: red, green above; blue, yellow below.
QImage quarters()
{
    QImage picture(40, 20, QImage::Format_RGB32);
    const QColor colours[2][2] = {{Qt::red, Qt::green}, {Qt::blue, Qt::yellow}};
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x)
            picture.setPixelColor(x, y, colours[y / 10][x / 20]);
    }
    return picture;
}

QImage drawn(const QRect& target)
{
    QImage canvas(200, 200, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    PainterDrawingContext context(painter, canvas.size());
    context.drawPicture(quarters(), target);
    return canvas;
}

TEST(PainterDrawingContext, NegativeSizesMirrorIntoTheRectangleBeforeTheCorner)
{
    struct Case {
        QRect target;
        QRect filled;   // what the picture covers
        QColor topLeft; // the colour in the filled rectangle's top-left quarter
        QColor bottomRight;
    };
    const Case cases[] = {
        {{20, 20, 80, 40}, {20, 20, 80, 40}, Qt::red, Qt::yellow},
        {{80, 80, -40, -20}, {40, 60, 40, 20}, Qt::yellow, Qt::red},
        {{80, 80, -40, 20}, {40, 80, 40, 20}, Qt::green, Qt::blue},
        {{80, 80, 40, -20}, {80, 60, 40, 20}, Qt::blue, Qt::green},
    };
    for (const Case& c : cases) {
        const QImage canvas = drawn(c.target);
        const QRect f = c.filled;
        EXPECT_EQ(canvas.pixelColor(f.left() + f.width() / 4, f.top() + f.height() / 4), c.topLeft) << c.target.x();
        EXPECT_EQ(canvas.pixelColor(f.left() + 3 * f.width() / 4, f.top() + 3 * f.height() / 4), c.bottomRight);
        EXPECT_EQ(canvas.pixelColor(f.left() - 2, f.center().y()), QColor(Qt::white)) << "nothing before it";
        EXPECT_EQ(canvas.pixelColor(f.right() + 2, f.center().y()), QColor(Qt::white)) << "nothing after it";
        EXPECT_EQ(canvas.pixelColor(f.center().x(), f.top() - 2), QColor(Qt::white));
        EXPECT_EQ(canvas.pixelColor(f.center().x(), f.bottom() + 2), QColor(Qt::white));
    }
}

TEST(PainterDrawingContext, TextsStartAtTheirTopLeftCornerInTheirColour)
{
    QImage canvas(200, 100, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        PainterDrawingContext context(painter, canvas.size());
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(40);
        context.setFont(font);
        context.setTextColour(Qt::red);
        context.drawText({50, 30}, QStringLiteral("H"));
    }
    QRect ink;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (canvas.pixelColor(x, y) != QColor(Qt::white)) {
                ink |= QRect(x, y, 1, 1);
                EXPECT_GT(canvas.pixelColor(x, y).red(), 200);
            }
        }
    }
    // The H stands on the baseline, an ascent below the top; its stem is
    // just right of the left edge (the side bearing).
    const QFontMetrics metrics([] {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(40);
        return font;
    }());
    EXPECT_NEAR(ink.bottom() + 1, 30 + metrics.ascent(), 1);
    EXPECT_NEAR(ink.left(), 50 + 3, 2);
}

} // namespace
} // namespace kiv::test
