#include "ClickingPresenter.h"

#include <KIVCommon2/common/KIVDatabase.h>
#include <KIVCommon2/common/PropertyBag.h>
#include <KIVCommon2/common/kivRegistry.h>
#include <KIVCommon2/content/frmIndex.h>
#include <KIVCommon2/content/type3.h>
#include <KIVCommon2/platform/DatabaseEngine.h>
#include <KIVCommon2/platform/fake/FakeDocumentOpener.h>
#include <KIVCommon2/platform/fake/FakeFlashPlayers.h>
#include <KIVCommon2/platform/fake/FakeMediaPlayers.h>

#include <QDir>

using namespace kiv;

namespace api {
namespace {

// A second record with two pages and two items on screen 1, beside the
// content data's record 4, the index's skin and the headers' texts.
void writeBrowserFiles(const Title& title)
{
    writePicture(title.appPath + QStringLiteral("data3/ax_console_3_index.kiv"), {368, 496}, Qt::darkMagenta);
    for (const char* button : {"c3_b1_up", "c3_b1_down", "c3_b2_up", "c3_b2_down"})
        writePicture(title.appPath + QStringLiteral("data3/b/%1.kiv").arg(QLatin1String(button)), {66, 62}, Qt::gray);
    writePicture(title.appPath + QStringLiteral("zoom/p0004102.kiv"), {40, 30}, Qt::darkMagenta);
}

void exerciseIndex(const Title& title)
{
    KIVDatabase db;
    frmIndex index;
    index.start(db, title.appPath);
    index.add(QStringLiteral("4"), QStringLiteral("Founded"), 1);
    index.add(QStringLiteral("9"), QStringLiteral("Legends"), 2);
    index.showIndex(QStringLiteral("Legends"), false, false);
    check(index.selected_item() == QStringLiteral("9"), "frmIndex::showIndex");
    index.selectFirst();
    check(index.selected_item() == QStringLiteral("4"), "frmIndex::selectFirst");
}

void exerciseType3(const Title& title, fake::FakeDocumentOpener& opener)
{
    type3 browser;
    MemoryPropertyBag screen;
    screen.writeProperty(QStringLiteral("sTablePrefix"), QStringLiteral("area"));
    screen.writeProperty(QStringLiteral("sMediaPath"), QStringLiteral("zoom\\"));
    browser.readProperties(screen);
    browser.setIScreenCount(2);
    browser.setSFileExt(browser.sFileExt());
    browser.setSPNull(browser.sPNull());
    browser.setSTablePrefix(browser.sTablePrefix());
    browser.setSMediaPath(browser.sMediaPath());
    int records = 0;
    int pages = 0;
    int media = 0;
    QObject::connect(&browser, &type3::evRecordChange, [&records](QString&, bool&) { ++records; });
    QObject::connect(&browser, &type3::evTextPage, [&pages](QString&, QString&, QString&) { ++pages; });
    QObject::connect(&browser, &type3::evMedia,
                     [&media](qint16&, QString&, QString&, QString&, QString&, float&) { ++media; });
    browser.start(title.appPath);
    check(records == 1 && pages == 1 && media == 3, "type3::start raises the first record's events");
    check(browser.hasURL() && browser.goURL() && opener.opened.size() == 1, "type3::goURL");
    check(browser.moveNextRecord() && !browser.moveNextRecord() && browser.movePrevRecord(), "type3 records");
    browser.moveFirst();
    browser.moveNextRecord();
    check(browser.moveNextText() && !browser.moveNextText() && browser.movePrevText(), "type3 pages");
    check(browser.moveNextMedia(1) && !browser.moveNextMedia(1) && browser.movePrevMedia(1), "type3 media");
    float position = 0;
    browser.zoomMedia(1, position);
    browser.showIndex();
    check(browser.iScreenCount() == 2, "type3::iScreenCount");
    browser.writeProperties(screen);
    check(screen.readProperty(QStringLiteral("iScreenCount"), 0).toInt() == 2, "type3::writeProperties");

    SaveMachineSetting(QStringLiteral("Folder"), QStringLiteral("Software\\Orvane Darive\\API Host\\AddOn"),
                       QDir(title.appPath).absolutePath());
    QString path = QStringLiteral("%1\\AddOn");
    browser.start(title.appPath, path, QStringLiteral("Folder"));
    check(path == QStringLiteral("Software\\Orvane Darive\\API Host\\AddOn"), "type3::start with an add-on folder");
    check(browser.getAppPath(path, QStringLiteral("Folder")).toString() == QDir(title.appPath).absolutePath(),
          "type3::getAppPath");
}

} // namespace

void exerciseBrowser(const Title& title)
{
    writeBrowserFiles(title);
    // Answers the index with OK and closes the zoom screen with its button.
    ClickingPresenter presenter({QStringLiteral("Image_ok"), QStringLiteral("Image_close")});
    ScopedService<MessagePresenter> presenterInstalled(presenter);
    fake::FakeDocumentOpener opener;
    ScopedService<DocumentOpener> openerInstalled(opener);
    fake::FakeMediaPlayers players;
    ScopedService<MediaPlayers> playersInstalled(players);
    fake::FakeFlashPlayers flashes;
    ScopedService<FlashPlayers> flashesInstalled(flashes);
    exerciseIndex(title);
    exerciseType3(title, opener);
}

} // namespace api
