// The skinned message box and guide prompt, and a media folder that stays
// on the title's second disc.
#include "generator/SampleTitleWriter.h"

#include <QPainter>
#include <QPainterPath>

namespace kiv::sample {
namespace {

const QColor kTint(150, 20, 30); // the club's red
const QSize kButton(48, 48);
// Where the dialogs place their buttons and check box.
const QPoint kOkAt(328, 81);
const QPoint kCancelAt(270, 108);
const QPoint kCheckAt(37, 104);

// The part of the window background under a control at `at`, so that
// a round button or a check box sits on the window rather than on a black
// square (the pictures are opaque).
QImage underlay(const QImage& background, QPoint at, QSize size)
{
    return background.copy(QRect(at, size));
}

QImage checkBox(const QImage& background, bool ticked)
{
    QImage image = underlay(background, kCheckAt, {16, 16});
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(kTint.darker(200));
    p.drawRect(QRectF(1, 1, 14, 14));
    if (ticked) {
        p.setPen(QPen(QColor(255, 220, 90), 2.5));
        p.drawPolyline(QPolygonF({QPointF(4, 8), QPointF(7, 12), QPointF(12, 4)}));
    }
    return image;
}

void writeSkin(SampleTitleWriter& w)
{
    // Both windows share one look (and so one set of buttons), told apart
    // by their captions, which stay clear of the buttons.
    const QImage messageBox = SampleTitleWriter::background({394, 171}, 30, QStringLiteral("Sample Rovers"), kTint);
    w.writePicture(QStringLiteral("data3\\ax_console_12_noname.kiv"), messageBox);
    // The buttons sit on the plain window, without either caption: a piece
    // of one would show on the other window.
    const QImage plain = SampleTitleWriter::background({394, 171}, 30, QString(), kTint);
    w.writePicture(QStringLiteral("data3\\ax_console_12_guideselection.kiv"),
                   SampleTitleWriter::background({394, 171}, 30, QStringLiteral("Guide"), kTint));
    const struct {
        const char* file;
        const char* label;
        QPoint at;
    } buttons[] = {{"c12_b1", "X", kCancelAt}, {"c12_b2", "OK", kOkAt}};
    for (const auto& b : buttons) {
        for (bool pressed : {false, true}) {
            w.writePicture(
                QStringLiteral("data3\\b\\") + QLatin1String(b.file) +
                    (pressed ? QStringLiteral("_down.kiv") : QStringLiteral("_up.kiv")),
                SampleTitleWriter::roundButtonOn(plain, b.at, kButton, QLatin1String(b.label), pressed, kTint));
        }
    }
    w.writePicture(QStringLiteral("data3\\b\\c12_b3_up.kiv"), checkBox(plain, false));
    w.writePicture(QStringLiteral("data3\\b\\c12_b3_down.kiv"), checkBox(plain, true));
    // A message box with OK alone shows this in the cancel button's place:
    // the window itself, so that nothing there reads as a button.
    w.writePicture(QStringLiteral("data3\\b\\c12_b4_closed.kiv"), underlay(messageBox, kCancelAt, kButton));
}

// "discvideo\" is not copied to the hard disk: it lives on the disc
// labelled ROVERS_DISC2, whose contents the sample keeps in "disc2\" for
// the host's simulated drive.
void writeDiscFolder(SampleTitleWriter& w)
{
    w.db().execute(
        QStringLiteral("CREATE TABLE IF NOT EXISTS cdlocations (path TEXT, volumelabel TEXT, message TEXT)"));
    w.db().execute(QStringLiteral("INSERT INTO cdlocations (path, volumelabel, message) VALUES (?, ?, ?)"),
                   {QStringLiteral("discvideo\\"), QStringLiteral("ROVERS_DISC2"),
                    QStringLiteral("Please insert the %1 disc 2 and click OK.")});
    w.writePicture(QStringLiteral("disc2\\discvideo\\goal.kiv"),
                   SampleTitleWriter::background({320, 240}, 0, QStringLiteral("The winning goal"), kTint));
}

const SampleSection::Registration dialogs{
    QStringLiteral("dialogs"), [](SampleTitleWriter& w) {
        writeSkin(w);
        writeDiscFolder(w);
        w.addText(QStringLiteral("ax_frm_GuideJump_text"),
                  QStringLiteral("Would you like to see the guide to this screen first?"));
        w.addText(QStringLiteral("ax_frm_GuideJump_check"), QStringLiteral("Don't ask me again"));
        w.addText(QStringLiteral("cd_insert_nocddrives"),
                  QStringLiteral("This computer has no CD drive. Please install the title's videos on the hard disk."));
        w.addText(QStringLiteral("sample_dialogs_notice"),
                  QStringLiteral("Your fixture list has been sent to the printer."));
        w.addText(QStringLiteral("sample_dialogs_question"),
                  QStringLiteral("Do you really want to leave the stadium?"));
    }};

} // namespace
} // namespace kiv::sample
