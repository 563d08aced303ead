// The content browser's index window: a tall panel with a frame where the
// list lies and round OK and cancel buttons; and the page header text.
#include "generator/SampleTitleWriter.h"

namespace kiv::sample {
namespace {

const QColor kTint(30, 60, 110);
const QColor kRed(150, 20, 30);
const QSize kWindow(368, 496);
const QSize kButton(66, 62);
const QRect kList(46, 45, 272, 351);

const SampleSection::Registration browser{
    QStringLiteral("browser"), [](SampleTitleWriter& w) {
        const QImage panel = SampleTitleWriter::console(kWindow, kList, QStringLiteral("INDEX"), kTint);
        w.writePicture(QStringLiteral("data3\\ax_console_3_index.kiv"), panel);
        const struct {
            const char* file;
            QPoint at;
            const char* label;
            QColor tint;
        } buttons[] = {{"c3_b2", {226, 422}, "OK", QColor(30, 120, 60)}, {"c3_b1", {72, 422}, "X", kRed}};
        for (const auto& b : buttons) {
            for (const bool pressed : {false, true})
                w.writePicture(
                    QStringLiteral("data3\\b\\%1_%2.kiv")
                        .arg(QLatin1String(b.file), pressed ? QStringLiteral("down") : QStringLiteral("up")),
                    SampleTitleWriter::roundButtonOn(panel, b.at, kButton, QLatin1String(b.label), pressed, b.tint));
        }
        w.addText(QStringLiteral("ax_type3_pages_pages"), QStringLiteral("Page %1 of %2"));
    }};

} // namespace
} // namespace kiv::sample
