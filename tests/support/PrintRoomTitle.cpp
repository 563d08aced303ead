#include "support/PrintRoomTitle.h"

#include "common/kivRegistry.h"
#include "support/SkinPictures.h"

#include <QPainter>

namespace kiv::test {

QImage pitchPicture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(kPitchColour);
    QPainter(&image).fillRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height(), kPitchRightColour);
    return image;
}

void writePrintRoom(TestTitle& title, const QString& titleKey)
{
    title.addData(QStringLiteral("registrypath"), titleKey);
    SaveMachineSetting(QStringLiteral("Language"), titleKey, QStringLiteral("English"));
    title.writeFile(QStringLiteral("data3\\ax_console_21_canonprint.kiv"),
                    pngPicture({576, 496}, kPrintRoomSkinColour));
    for (const char* button : {"print", "text", "close"}) {
        title.writeFile(QStringLiteral("data3\\b\\%1_up.kiv").arg(QLatin1String(button)),
                        pngPicture({57, 57}, Qt::gray));
        title.writeFile(QStringLiteral("data3\\b\\%1_down.kiv").arg(QLatin1String(button)),
                        pngPicture({57, 57}, Qt::darkGray));
    }
    title.writeFile(QStringLiteral("data3\\b\\nocross.kiv"), pngPicture({41, 25}, Qt::white));
    title.writeFile(QStringLiteral("data3\\b\\cross.kiv"), pngPicture({41, 25}, Qt::red));
    title.writeFile(QStringLiteral("data3\\b\\c_b1_up.kiv"), pngPicture({40, 40}, Qt::yellow));
    title.writeFile(QStringLiteral("data3\\b\\c_b1_down.kiv"), pngPicture({40, 40}, Qt::darkYellow));
    // The help window's skin.
    title.writeFile(QStringLiteral("data3\\ax_console_7_guide.kiv"), pngPicture({576, 496}, Qt::darkGreen));
    title.writeFile(QStringLiteral("data3\\b\\c7_b1_up.kiv"), pngPicture({63, 63}, Qt::white));
    title.writeFile(QStringLiteral("data3\\b\\c7_b1_down.kiv"), pngPicture({63, 63}, Qt::gray));
    title.writeFile(QStringLiteral("help\\print.htm"), "<html><body>How to print</body></html>");

    const std::pair<const char*, const char*> texts[] = {
        {"ax_c2_frmPrintRoom_nocd", "Please insert the disc with the print room's pictures."},
        {"ax_c2_frmPrintRoom_browse", "My own picture..."},
        {"ax_c2_frmPrintRoom_none", "No background"},
        {"ax_c2_frmPrintRoom_yourmessage", "Your message here"},
        {"ax_c2_frmPrintRoom_reverseprint", "Print reversed for an iron-on transfer"},
        {"ax_c2_frmPrintRoom_cantloadpicture", "This picture cannot be loaded."},
    };
    for (const auto& [id, text] : texts)
        title.addText(QLatin1String(id), QLatin1String(text));

    title.writeFile(QStringLiteral("print\\installed.txt"), "print room pictures\n");
    title.execute(QStringLiteral("CREATE TABLE printcenter (directoryname TEXT COLLATE NOCASE, filename TEXT COLLATE "
                                 "NOCASE, English TEXT)"));
    for (const char* folder : {"CalPort", "CalLand", "CalMPort", "CalMLand", "Greetings", "PosterPort", "posterland"}) {
        const QString prefix = QStringLiteral("print\\") + QLatin1String(folder) + QLatin1Char('\\');
        title.writePicture(prefix + QStringLiteral("a_pitch.kiv"), pitchPicture({400, 566}));
        title.writeFile(prefix + QStringLiteral("preview\\a_pitch.kiv"), pngPicture({60, 85}, kPitchPreviewColour));
        title.writeFile(prefix + QStringLiteral("b_light.kiv"), pngPicture({400, 566}, kLightColour));
        title.writeFile(prefix + QStringLiteral("club.crest.kiv"), pngPicture({40, 56}, Qt::red));
        title.execute(QStringLiteral("INSERT INTO printcenter VALUES (?, 'a_pitch.kiv', 'The pitch')"),
                      {QLatin1String(folder)});
    }
}

} // namespace kiv::test
