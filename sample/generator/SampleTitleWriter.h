#pragma once

#include "builder/TitleBuilder.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <functional>

namespace kiv::sample {

// The sample title's builder: a title builder with the drawn skins the
// sample's sections share.
class SampleTitleWriter : public title::TitleBuilder {
public:
    using TitleBuilder::TitleBuilder;

    // Drawn skins: a window background with a frame and a caption, and a
    // round button face with a label, released or pressed.
    static QImage background(QSize size, int corner, const QString& caption, QColor tint);
    // A console window's background: a plate of corner 48 with a black,
    // framed area where its screen or list lies and its name at the top.
    static QImage console(QSize size, const QRect& area, const QString& name, QColor tint);
    static QImage buttonFace(QSize size, const QString& label, bool pressed, QColor tint);
    // A round button face on the part of a window background it covers at
    // `at`, so that it sits on the window rather than on a black square
    // (button pictures are opaque).
    static QImage roundButtonOn(const QImage& background, QPoint at, QSize size, const QString& label, bool pressed,
                                QColor tint);
    // Bold Arial `pixels` high (at least 1), for drawn captions.
    static QFont bold(double pixels);
    // A picture as a JPEG file's contents, as a title's photographs are.
    static QByteArray jpeg(const QImage& image);
};

// A part of the sample title, registered where it is defined.
struct SampleSection {
    QString name;
    std::function<void(SampleTitleWriter&)> write;

    static QList<SampleSection>& all();
    struct Registration {
        Registration(const QString& name, std::function<void(SampleTitleWriter&)> write);
    };
};

} // namespace kiv::sample
