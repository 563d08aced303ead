// The content browser as a title screen uses it: the club's history with
// its record title, the text page, and two screens fed by evMedia, with
// buttons for records, pages and each screen's media, the index, the zoom
// screen and the record's web address. The films stayed on the title's
// second disc, kept in a simulated drive while the page shows.
#include "host/SampleHostPage.h"

#include <KIVCommon2/common/PropertyBag.h>
#include <KIVCommon2/content/type3.h>
#include <KIVCommon2/platform/DocumentOpener.h>
#include <KIVCommon2/platform/KivError.h>
#include <KIVCommon2/platform/fake/FakeDocumentOpener.h>
#include <KIVCommon2/video/screenVer2.h>

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

#include <array>

namespace kiv::sample {
namespace {

class BrowserPage : public QWidget {
public:
    explicit BrowserPage(const QString& appPath) : appPath_(appPath)
    {
        recordTitle_->setGeometry(20, 10, 860, 34);
        recordTitle_->setStyleSheet(QStringLiteral("color: white; font-size: 20px; font-weight: bold;"));
        pageTitle_->setStyleSheet(QStringLiteral("color: rgb(255, 190, 60); font-size: 15px; font-weight: bold;"));
        pageText_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        pageText_->setStyleSheet(QStringLiteral("color: white; font-size: 14px;"));
        pageHeader_->setStyleSheet(QStringLiteral("color: rgb(170, 170, 180);"));

        const QRect places[] = {{480, 52, 320, 240}, {20, 340, 240, 180}};
        const QRect captions[] = {{480, 298, 400, 20}, {270, 340, 190, 60}};
        const QPoint controls[] = {{480, 322}, {270, 410}};
        for (int i = 0; i < 2; ++i) {
            Screen& screen = screens_[i];
            screen.control = new screenVer2(this);
            screen.control->setGeometry(places[i]);
            screen.caption = pageCaption(QString(), captions[i], this);
        }
        // The windows first, so that a page pictured without a display
        // pictures them on the first record.
        for (int i = 0; i < 2; ++i) {
            const qint16 id = qint16(i + 1);
            const QPoint at = controls[i];
            button(QStringLiteral("Zoom"), {at.x() + 130, at.y(), 70, 26}, [this, id] { zoom(id); });
            button(QStringLiteral("<"), {at.x(), at.y(), 60, 26}, [this, id] { browser_->movePrevMedia(id); });
            button(QStringLiteral(">"), {at.x() + 65, at.y(), 60, 26}, [this, id] { browser_->moveNextMedia(id); });
        }
        button(QStringLiteral("Index"), {480, 420, 120, 30}, [this] { browser_->showIndex(); });
        button(QStringLiteral("< Record"), {480, 380, 120, 30}, [this] { browser_->movePrevRecord(); });
        button(QStringLiteral("Record >"), {610, 380, 120, 30}, [this] { browser_->moveNextRecord(); });
        button(QStringLiteral("< Page"), {250, 300, 100, 26}, [this] { browser_->movePrevText(); });
        button(QStringLiteral("Page >"), {360, 300, 100, 26}, [this] { browser_->moveNextText(); });
        web_ = button(QStringLiteral("Visit the web page"), {610, 420, 180, 30}, [this] { visit(); });
        status_->setGeometry(480, 470, 400, 60);

        // As a host restores the control from its screen definition.
        MemoryPropertyBag screen;
        screen.writeProperty(QStringLiteral("sTablePrefix"), QStringLiteral("history"));
        screen.writeProperty(QStringLiteral("sMediaPath"), QStringLiteral("history\\"));
        screen.writeProperty(QStringLiteral("iScreenCount"), 2);
        browser_->readProperties(screen);
        browser_->hide();
        connect(browser_, &type3::evRecordChange, this, [this](QString& title, bool& hasAddress) {
            recordTitle_->setText(title);
            web_->setEnabled(hasAddress);
        });
        connect(browser_, &type3::evTextPage, this, [this](QString& title, QString& text, QString& header) {
            pageTitle_->setText(title);
            pageText_->setText(text);
            pageHeader_->setText(header);
        });
        connect(browser_, &type3::evMedia, this,
                [this](qint16& id, QString& title, QString& type, QString& file, QString& header, float& position) {
                    showMedia(screens_[id - 1], title, type, file, header, position);
                });
        const ScopedService<Drives> inserted(disc_->drives());
        try {
            browser_->start(appPath_);
        } catch (const KivError& error) {
            status_->setText(QStringLiteral("The history did not load: ") + error.description());
        }
    }

private:
    struct Screen {
        screenVer2* control = nullptr;
        QLabel* caption = nullptr;
    };

    QPushButton* button(const QString& caption, QRect geometry, std::function<void()> action)
    {
        auto* pushButton = new QPushButton(caption, this);
        pushButton->setGeometry(geometry);
        connect(pushButton, &QPushButton::clicked, this, [this, action] {
            try {
                action();
            } catch (const KivError& error) {
                status_->setText(error.description());
            }
        });
        return pushButton;
    }

    void showMedia(Screen& screen, const QString& title, const QString& type, const QString& file,
                   const QString& header, float position)
    {
        screen.caption->setText(type.isEmpty() ? QStringLiteral("(shown in the zoom screen)")
                                               : title + QStringLiteral("   ") + header);
        try {
            screen.control->show(appPath_, title, type, file, position);
        } catch (const KivError& error) {
            screen.caption->setText(title + QStringLiteral(": ") + error.description());
        }
    }

    void zoom(qint16 id)
    {
        float position = qMax(0.0f, screens_[id - 1].control->getVideoPosition());
        browser_->zoomMedia(id, position);
    }

    // Without a display no browser opens: the address is only shown.
    void visit()
    {
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
            status_->setText(browser_->goURL() ? QStringLiteral("Opened in the browser.")
                                               : QStringLiteral("The browser did not open."));
            return;
        }
        fake::FakeDocumentOpener noBrowser;
        const ScopedService<DocumentOpener> installed(noBrowser);
        browser_->goURL();
        status_->setText(QStringLiteral("Would open ") + noBrowser.opened.value(0).toString());
    }

    QString appPath_;
    SecondDisc* disc_ = new SecondDisc(*this, appPath_);
    type3* browser_ = new type3(this);
    QLabel* recordTitle_ = pageCaption(QString(), {}, this);
    QLabel* pageTitle_ = pageCaption(QString(), QRect(20, 52, 440, 24), this);
    QLabel* pageText_ = pageCaption(QString(), QRect(20, 82, 440, 200), this);
    QLabel* pageHeader_ = pageCaption(QString(), QRect(20, 304, 220, 20), this);
    std::array<Screen, 2> screens_;
    QPushButton* web_ = nullptr;
    QLabel* status_ = pageCaption(QString(), {}, this);
};

const SampleHostPage::Registration registration{QStringLiteral("Content browser"), 43,
                                                [](const QString& appPath) { return new BrowserPage(appPath); }};

} // namespace
} // namespace kiv::sample
