#include "support/SkinPictures.h"

#include "common/WindowSounds.h"
#include "support/TestTitle.h"

#include <QBuffer>
#include <QImage>
#include <QWidget>

namespace kiv::test {
namespace {

class LoggingPlayer : public ButtonSoundPlayer {
public:
    LoggingPlayer(QWidget* window, RecordedButtonSounds& record) : window_(window), record_(record) {}
    void playAndWait(const QString& name) override
    {
        record_.log.append(QStringLiteral("sound ") + name);
        record_.windowVisible.append(window_ && window_->isVisible());
        if (record_.whilePlaying)
            record_.whilePlaying();
    }
    void play(const QString& name) override
    {
        record_.log.append(QStringLiteral("play ") + name);
        record_.windowVisible.append(window_ && window_->isVisible());
    }

private:
    QWidget* window_;
    RecordedButtonSounds& record_;
};

} // namespace

QByteArray pngPicture(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void writeDialogSkin(const TestTitle& title)
{
    title.writeFile(QStringLiteral("data3\\ax_console_12_noname.kiv"), pngPicture({394, 171}, Qt::darkBlue));
    title.writeFile(QStringLiteral("data3\\ax_console_12_guideselection.kiv"), pngPicture({394, 171}, Qt::darkGreen));
    const struct {
        const char* file;
        QColor colour;
    } buttons[] = {{"c12_b1_up", Qt::red},      {"c12_b1_down", Qt::darkRed}, {"c12_b2_up", Qt::green},
                   {"c12_b2_down", Qt::cyan},   {"c12_b3_up", Qt::gray},      {"c12_b3_down", Qt::yellow},
                   {"c12_b4_closed", Qt::black}};
    for (const auto& b : buttons)
        title.writeFile(QStringLiteral("data3\\b\\") + QLatin1String(b.file) + QStringLiteral(".kiv"),
                        pngPicture({40, 30}, b.colour));
}

std::unique_ptr<ButtonSoundPlayer> RecordedButtonSounds::playerFor(QWidget* window, const QString&)
{
    return std::make_unique<LoggingPlayer>(window, *this);
}

} // namespace kiv::test
