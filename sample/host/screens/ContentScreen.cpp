// The content area: the club's history in the content browser, with its
// record title, its text pages and two screens fed by evMedia, buttons for
// records, pages and each screen's media, the index, the zoom screen, the
// record's web address, the winning goal large, printing the picture shown,
// and the title's information, help and shop pages. The films stayed on the
// title's second disc, kept in a simulated drive while the screen shows.
#include "host/SecondDisc.h"
#include "host/SnapshotPresenter.h"
#include "host/TitleScreen.h"
#include "host/screens/Screens.h"
#include "ui_content.h"

#include <KIVCommon2/common/PropertyBag.h>
#include <KIVCommon2/content/frmHelpWeb.h>
#include <KIVCommon2/content/frmShopWeb.h>
#include <KIVCommon2/content/type3.h>
#include <KIVCommon2/platform/DocumentOpener.h>
#include <KIVCommon2/platform/KivError.h>
#include <KIVCommon2/platform/Printer.h>
#include <KIVCommon2/platform/fake/FakeDocumentOpener.h>

#include <QDir>

#include <array>

namespace kiv::sample {
namespace {

class ContentScreen : public TitleScreen {
public:
    ContentScreen(const QString& appPath, QWidget* parent) : TitleScreen(QStringLiteral("content"), appPath, parent)
    {
        ui_.setupUi(this);
        finishSetup(*ui_.Strings_texts);
        screens_[0] = {ui_.screenVer2_1, ui_.label_media1};
        screens_[1] = {ui_.screenVer2_2, ui_.label_media2};

        // The windows first, so that the walk without a display pictures
        // them on the first record.
        act(ui_.pushButton_zoom1, &QPushButton::clicked, [this] { zoom(1); });
        act(ui_.pushButton_zoom2, &QPushButton::clicked, [this] { zoom(2); });
        act(ui_.pushButton_index, &QPushButton::clicked, [this] { browser_->showIndex(); });
        act(ui_.pushButton_web, &QPushButton::clicked, [this] { visit(); });
        act(ui_.pushButton_goal, &QPushButton::clicked, [this] {
            ui_.Strings_texts->zoomVideo(QStringLiteral("history\\"), QStringLiteral("0003101.kiv"), QString(),
                                         QStringLiteral("zoom_cheer"), QStringLiteral("zoom_murmur"));
        });
        act(ui_.pushButton_printPicture, &QPushButton::clicked, [this] { printPicture(); });
        act(ui_.pushButton_help, &QPushButton::clicked, [this] {
            frmHelpWeb help(window());
            help.start(nullptr, this->appPath(), QStringLiteral("help\\print.htm"));
        });
        act(ui_.pushButton_shop, &QPushButton::clicked, [this] {
            frmShopWeb shop(window());
            shop.start(nullptr, this->appPath(), QStringLiteral("shop\\"), QStringLiteral(".htm"));
        });
        // A title without the page has no button for it.
        ui_.pushButton_info->setVisible(ui_.InfoWeb_info->pageExists(appPath));
        act(ui_.pushButton_info, &QPushButton::clicked, [this] { ui_.InfoWeb_info->showInfo(this->appPath()); });
        act(ui_.pushButton_prevMedia1, &QPushButton::clicked, [this] { browser_->movePrevMedia(1); });
        act(ui_.pushButton_nextMedia1, &QPushButton::clicked, [this] { browser_->moveNextMedia(1); });
        act(ui_.pushButton_prevMedia2, &QPushButton::clicked, [this] { browser_->movePrevMedia(2); });
        act(ui_.pushButton_nextMedia2, &QPushButton::clicked, [this] { browser_->moveNextMedia(2); });
        act(ui_.pushButton_prevRecord, &QPushButton::clicked, [this] { browser_->movePrevRecord(); });
        act(ui_.pushButton_nextRecord, &QPushButton::clicked, [this] { browser_->moveNextRecord(); });
        act(ui_.pushButton_prevPage, &QPushButton::clicked, [this] { browser_->movePrevText(); });
        act(ui_.pushButton_nextPage, &QPushButton::clicked, [this] { browser_->moveNextText(); });

        connect(browser_, &type3::evRecordChange, this, [this](QString& title, bool& hasAddress) {
            ui_.label_record->setText(title);
            ui_.pushButton_web->setEnabled(hasAddress);
        });
        connect(browser_, &type3::evTextPage, this, [this](QString& title, QString& text, QString& header) {
            ui_.label_pageTitle->setText(title);
            ui_.label_pageText->setText(text);
            ui_.label_pageHeader->setText(header);
        });
        connect(browser_, &type3::evMedia, this,
                [this](qint16& id, QString& title, QString& type, QString& file, QString& header, float& position) {
                    showMedia(screens_.at(id - 1), title, type, file, header, position);
                });
        // The browser is no control of the form: it has no face. Its screen
        // definition says what it shows.
        MemoryPropertyBag definition;
        definition.writeProperty(QStringLiteral("sTablePrefix"), QStringLiteral("history"));
        definition.writeProperty(QStringLiteral("sMediaPath"), QStringLiteral("history\\"));
        definition.writeProperty(QStringLiteral("iScreenCount"), 2);
        browser_->readProperties(definition);
        browser_->hide();
        const ScopedService<Drives> inserted(disc_->drives());
        try {
            browser_->start(appPath);
        } catch (const KivError& error) {
            ui_.label_status->setText(QStringLiteral("The history did not load: ") + error.description());
        }
    }

    void prepareForPicture() override { settleForPicture(*this); }

private:
    struct Screen {
        screenVer2* control = nullptr;
        QLabel* caption = nullptr;
    };

    void showError(const QString& description) override { ui_.label_status->setText(description); }

    void showMedia(const Screen& screen, const QString& title, const QString& type, const QString& file,
                   const QString& header, float position)
    {
        screen.caption->setText(type.isEmpty() ? QStringLiteral("(shown in the zoom screen)")
                                               : title + QStringLiteral("   ") + header);
        try {
            screen.control->show(appPath(), title, type, file, position);
        } catch (const KivError& error) {
            screen.caption->setText(title + QStringLiteral(": ") + error.description());
        }
    }

    void zoom(qint16 id)
    {
        float position = qMax(0.0f, screens_.at(id - 1).control->getVideoPosition());
        browser_->zoomMedia(id, position);
    }

    // Without a display no browser opens: the address is only shown.
    void visit()
    {
        if (!withoutDisplay()) {
            ui_.label_status->setText(browser_->goURL() ? QStringLiteral("Opened in the browser.")
                                                        : QStringLiteral("The browser did not open."));
            return;
        }
        fake::FakeDocumentOpener noBrowser;
        const ScopedService<DocumentOpener> installed(noBrowser);
        browser_->goURL();
        ui_.label_status->setText(QStringLiteral("Would open ") + noBrowser.opened.value(0).toString());
    }

    // The large screen's picture, into a PDF file beside the title folder
    // without a dialog when there is no display.
    void printPicture()
    {
        const QString pdf = QDir(appPath()).absoluteFilePath(QStringLiteral("../sample-print-picture.pdf"));
        service<Printers>().setPdfOutput(pdf, withoutDisplay());
        ui_.screenVer2_1->printPic();
        ui_.label_status->setText(withoutDisplay() ? QStringLiteral("Printed to ") + QDir::cleanPath(pdf)
                                                   : QStringLiteral("Printed."));
    }

    Ui::ContentScreen ui_;
    SecondDisc* disc_ = new SecondDisc(*this, appPath());
    type3* browser_ = new type3(this);
    std::array<Screen, 2> screens_;
};

} // namespace

TitleScreen* makeContentScreen(const QString& appPath, QWidget* parent)
{
    return new ContentScreen(appPath, parent);
}

} // namespace kiv::sample
