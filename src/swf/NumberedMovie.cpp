#include "NumberedMovie.h"

#include "Avm1Code.h"
#include "SwfWriter.h"

#include <QtMath>
#include <algorithm>
#include <array>

namespace kiv::swf {
namespace {

constexpr int kFigures = 3;

// The seven segments, a to g (top, upper right, lower right, bottom, lower
// left, upper left, middle), lit for each figure.
constexpr std::array<quint8, 10> kSegmentsOf{0b0111111, 0b0000110, 0b1011011, 0b1001111, 0b1100110,
                                             0b1101101, 0b1111101, 0b0000111, 0b1111111, 0b1101111};

// Where the figures stand on a stage, in whole pixels: their height half
// the stage's (less on a narrow stage), each as wide as half its height.
struct FigureLayout {
    explicit FigureLayout(QSize stage)
    {
        height = qMin(stage.height() / 2, stage.width() * 2 / 5);
        width = height / 2;
        thickness = qMax(1, height / 8);
        gap = height / 5;
        left = (stage.width() - (kFigures * width + (kFigures - 1) * gap)) / 2;
        top = (stage.height() - height) / 2;
    }

    QRect figure(int index) const { return {left + index * (width + gap), top, width, height}; }

    // Segment `s` of a figure. No two overlap: the parts of one shape that
    // overlap are left unfilled.
    QRect segment(const QRect& f, int s) const
    {
        const int half = f.height() / 2;
        const int bar = f.width() - 2 * thickness;
        const int right = f.left() + f.width() - thickness;
        switch (s) {
        case 0: return {f.left() + thickness, f.top(), bar, thickness};
        case 1: return {right, f.top(), thickness, half};
        case 2: return {right, f.top() + half, thickness, f.height() - half};
        case 3: return {f.left() + thickness, f.top() + f.height() - thickness, bar, thickness};
        case 4: return {f.left(), f.top() + half, thickness, f.height() - half};
        case 5: return {f.left(), f.top(), thickness, half};
        default: return {f.left() + thickness, f.top() + (f.height() - thickness) / 2, bar, thickness};
        }
    }

    // A point in the middle of segment `s`, away from the others.
    QPointF probe(const QRect& f, int s) const
    {
        const QRect r = segment(f, s);
        const bool upright = s == 1 || s == 2 || s == 4 || s == 5;
        return {r.left() + r.width() / 2.0, r.top() + r.height() * (upright ? (s == 1 || s == 5 ? 0.4 : 0.6) : 0.5)};
    }

    int left, top, width, height, thickness, gap;
};

QPolygon outline(const QRect& r)
{
    return QPolygon{{r.left(), r.top()},
                    {r.left() + r.width(), r.top()},
                    {r.left() + r.width(), r.top() + r.height()},
                    {r.left(), r.top() + r.height()}};
}

QPolygon disc(QPointF centre, double radius)
{
    QPolygon points;
    constexpr int corners = 20;
    for (int i = 0; i < corners; ++i) {
        const double angle = 2 * M_PI * i / corners;
        points << QPointF(centre.x() + radius * qCos(angle), centre.y() + radius * qSin(angle)).toPoint();
    }
    return points;
}

bool near(QRgb pixel, const QColor& colour)
{
    return qAbs(qRed(pixel) - colour.red()) + qAbs(qGreen(pixel) - colour.green()) +
               qAbs(qBlue(pixel) - colour.blue()) <
           120;
}

} // namespace

QByteArray NumberedMovie::movie() const
{
    SwfWriter writer(6, stage, framesPerSecond);
    writer.setBackground(background);
    const FigureLayout layout(stage);
    constexpr quint16 figuresDepth = 2;
    constexpr quint16 ballDepth = 1;
    for (int frame = 0; frame < frames; ++frame) {
        QList<QPolygon> segments;
        int rest = frame;
        for (int index = kFigures - 1; index >= 0; --index, rest /= 10) {
            const QRect figure = layout.figure(index);
            for (int s = 0; s < 7; ++s) {
                if (kSegmentsOf[rest % 10] & (1 << s))
                    segments << outline(layout.segment(figure, s));
            }
        }
        if (frame > 0)
            writer.remove(figuresDepth);
        writer.place(writer.defineShape(segments, figures), figuresDepth);
        if (ball.isValid()) {
            const double radius = stage.height() / 10.0;
            const double x = radius + (stage.width() - 2 * radius) * frame / qMax(1, frames - 1);
            if (frame > 0)
                writer.remove(ballDepth);
            writer.place(writer.defineShape({disc({x, stage.height() - radius * 1.5}, radius)}, ball), ballDepth);
        }
        if (stopsAtEnd && frame == frames - 1)
            writer.doAction(Avm1Code().stop().bytes());
        writer.showFrame();
    }
    return writer.movie();
}

int NumberedMovie::frameShown(const QImage& picture, const QRect& stageArea) const
{
    const FigureLayout layout(stage);
    const double scaleX = double(stageArea.width()) / stage.width();
    const double scaleY = double(stageArea.height()) / stage.height();
    int number = 0;
    for (int index = 0; index < kFigures; ++index) {
        const QRect figure = layout.figure(index);
        quint8 lit = 0;
        for (int s = 0; s < 7; ++s) {
            const QPointF at = layout.probe(figure, s);
            const QPoint pixel(stageArea.left() + int(at.x() * scaleX), stageArea.top() + int(at.y() * scaleY));
            if (!picture.rect().contains(pixel))
                return -1;
            const QRgb shown = picture.pixel(pixel);
            if (near(shown, figures))
                lit |= quint8(1 << s);
            else if (!near(shown, background))
                return -1;
        }
        const auto digit = std::find(kSegmentsOf.begin(), kSegmentsOf.end(), lit);
        if (digit == kSegmentsOf.end())
            return -1;
        number = number * 10 + int(digit - kSegmentsOf.begin());
    }
    return number;
}

} // namespace kiv::swf
