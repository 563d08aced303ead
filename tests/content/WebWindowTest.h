#pragma once

// The fixture of the page window tests: a title with every page window's
// skin, browser areas that record their navigations, recorded button
// sounds, and modal windows driven by code.
#include "common/KivWindow.h"
#include "common/PictureButton.h"
#include "common/kivFile.h"
#include "platform/fake/FakeWebViewFactory.h"
#include "support/KivTest.h"
#include "support/SkinPictures.h"
#include "support/TestTitle.h"

#include <QImage>
#include <QTest>
#include <functional>
#include <memory>

namespace kiv::test {

// The colours of the page windows' backgrounds, told apart in the tests.
inline const QColor kInfoColour(10, 20, 200);
inline const QColor kGuideColour(20, 180, 20);
inline const QColor kTeamColour(200, 10, 10);
inline const QColor kSponsorColour(200, 200, 10);
inline const QColor kShopColour(150, 10, 150);

class WebWindowTest : public KivTest {
protected:
    void SetUp() override
    {
        KivTest::SetUp();
        title = std::make_unique<TestTitle>(tempPath(QStringLiteral("title")));
        title->addData(QStringLiteral("registrypath"), QStringLiteral("Software\\Orvane Darive\\Page Test"));
        const QSize window(576, 496);
        const std::pair<const char*, QColor> backgrounds[] = {
            {"ax_console_7_web", kInfoColour},      {"ax_console_7_guide", kGuideColour},
            {"ax_console_2_teammess", kTeamColour}, {"ax_console_2_sponsmess", kSponsorColour},
            {"ax_console_2_shop", kShopColour},
        };
        for (auto [name, colour] : backgrounds)
            title->writeFile(QStringLiteral("data3\\%1.kiv").arg(QLatin1String(name)), pngPicture(window, colour));
        for (const char* button : {"c7_b1", "c2_b1", "c2_b2", "c2_b3"}) {
            title->writeFile(QStringLiteral("data3\\b\\%1_up.kiv").arg(QLatin1String(button)),
                             pngPicture({63, 63}, Qt::white));
            title->writeFile(QStringLiteral("data3\\b\\%1_down.kiv").arg(QLatin1String(button)),
                             pngPicture({63, 63}, Qt::gray));
        }
    }

    QString app() const { return title->appPath(); }
    QString local(const QString& relativePath) const { return LocalPath(app() + relativePath); }

    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, {5, 5}); }
    static void click(KivWindow& window, const char* role) { click(window.button(QLatin1String(role))); }

    // Drive each modal window with `act`.
    template <typename Window> void whileShown(std::function<void(Window&)> act)
    {
        presenter_.onModal = [act](QDialog& dialog) { act(dynamic_cast<Window&>(dialog)); };
    }

    // The addresses navigated to so far ("" for the empty page).
    QStringList addresses() const
    {
        QStringList all;
        for (const fake::FakeNavigation& navigation : views.navigations)
            all.append(navigation.address);
        return all;
    }

    // The colour of a window at a point, as it paints itself.
    static QColor colourAt(QWidget& window, QPoint point)
    {
        QImage image(window.size(), QImage::Format_RGB32);
        window.render(&image);
        return image.pixelColor(point);
    }

    std::unique_ptr<TestTitle> title;
    fake::FakeWebViewFactory views;
    ScopedService<WebViewFactory> installedViews{views};
    RecordedButtonSounds sounds;
};

} // namespace kiv::test
