#include "CompositorPicture.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

namespace kiv::test {

QImage compositorPicture(const QString& name)
{
    const QString display = qEnvironmentVariable("KIV_TEST_X_DISPLAY");
    if (display.isEmpty()) {
        ADD_FAILURE() << "no KIV_TEST_X_DISPLAY: run under tests/wayland/under-weston.sh";
        return {};
    }
    QProcess import;
    import.start(QStringLiteral("import"), {QStringLiteral("-display"), display, QStringLiteral("-window"),
                                            QStringLiteral("root"), QStringLiteral("png:-")});
    if (!import.waitForFinished(20000) || import.exitCode() != 0) {
        ADD_FAILURE() << "ImageMagick's import could not read the display: "
                      << import.readAllStandardError().toStdString();
        return {};
    }
    const QImage picture = QImage::fromData(import.readAllStandardOutput(), "PNG");
    EXPECT_FALSE(picture.isNull());
    const QString folder = qEnvironmentVariable("KIV_WAYLAND_PICTURES");
    if (!folder.isEmpty())
        picture.save(QDir(folder).filePath(name + QStringLiteral(".png")));
    return picture;
}

bool near(QColor a, QColor b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

QRect areaOf(const QImage& picture, QColor colour, int tolerance, QRect area)
{
    if (area.isNull())
        area = picture.rect();
    area &= picture.rect();
    QRect found;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (near(picture.pixelColor(x, y), colour, tolerance))
                found |= QRect(x, y, 1, 1);
        }
    }
    return found;
}

} // namespace kiv::test
