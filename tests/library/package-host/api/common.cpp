#include "Api.h"

#include <KIVCommon2/common/ImageStore.h>
#include <KIVCommon2/common/KIVDatabase.h>
#include <KIVCommon2/common/KivWindow.h>
#include <KIVCommon2/common/PictureButton.h>
#include <KIVCommon2/common/PropertyBag.h>
#include <KIVCommon2/common/Strings.h>
#include <KIVCommon2/common/TeamSelector.h>
#include <KIVCommon2/common/frmGuideJump.h>
#include <KIVCommon2/common/frmMsgBox.h>
#include <KIVCommon2/common/kivButton.h>
#include <KIVCommon2/common/kivFile.h>
#include <KIVCommon2/common/kivMsgBox.h>
#include <KIVCommon2/common/kivRegistry.h>
#include <KIVCommon2/common/kivScrollbox.h>
#include <KIVCommon2/common/kivSort.h>
#include <KIVCommon2/common/kivTextManipulation.h>
#include <KIVCommon2/common/kivWindows.h>
#include <KIVCommon2/common/kivapp.h>
#include <KIVCommon2/common/noEntry.h>
#include <KIVCommon2/common/noEntrySquare.h>
#include <KIVCommon2/platform/Drives.h>
#include <KIVCommon2/platform/KivError.h>
#include <KIVCommon2/platform/Recordset.h>
#include <KIVCommon2/platform/fake/FakeDrives.h>
#include <KIVCommon2/platform/fake/NamedTimers.h>

#include <QImage>
#include <QLabel>
#include <QMenu>

using namespace kiv;

namespace api {
namespace {

const QString kKey = QStringLiteral("Software\\Orvane Darive\\API Host");

void exerciseLookups(const Title& title)
{
    KIVDatabase db;
    KIVDatabase::prepare(title.appPath);
    check(!db.startFailed(), "KIVDatabase::startFailed");
    check(db.start(title.appPath).isEmpty() && db.getDB() != nullptr, "KIVDatabase::start");
    check(db.start2(title.appPath, QStringLiteral("data.kiv")).isEmpty(), "KIVDatabase::start2");
    std::unique_ptr<Recordset> rs = db.OpenRsFullUpdate(QStringLiteral("SELECT id FROM TeamSelection ORDER BY id"));
    check(db.getAllIDs(*rs, QStringLiteral("id")) == QList<qint32>{1, 2}, "getAllIDs");
    check(GetString(db, QStringLiteral("sample_title")) == QStringLiteral("API host"), "GetString");
    check(GetData(db, QStringLiteral("team_name")) == QStringLiteral("Rovers"), "GetData");
    QString text = QStringLiteral("%1 and %2 and %3");
    check(FillPlaceholders(text, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")) ==
              QStringLiteral("a and b and c"),
          "FillPlaceholders");
    check(StripCarriageReturns(QStringLiteral("a\r\nb")) == QStringLiteral("a\nb"), "StripCarriageReturns");
    ReportUnexpectedError(KivError::standard(ErrObjectNotSet), QStringLiteral("api host"));

    check(!SettingsTable().isEmpty() && NumberedName(QStringLiteral("GuideJump"), 3) == QStringLiteral("GuideJump3"),
          "SettingsTable");
    SaveMachineSetting(QStringLiteral("RealTeamID"), kKey, QStringLiteral("2"));
    SaveUserSetting(QStringLiteral("Volume"), kKey, QStringLiteral("5"));
    check(GetMachineSetting(QStringLiteral("RealTeamID"), kKey) == QStringLiteral("2") &&
              GetUserSetting(QStringLiteral("Volume"), kKey) == QStringLiteral("5"),
          "settings");
    check(GetRegistryPath(db) == kKey && GetTeamID(db) == 2 && !ContentPassword().isEmpty(), "GetTeamID");
    check(db.closeDB().isNull(), "closeDB");
}

void exerciseStrings(const Title& title)
{
    Strings strings;
    strings.start(title.appPath);
    check(strings.appPath() == title.appPath && strings.database().getDB() != nullptr, "Strings::start");
    check(strings.getString(title.appPath, QStringLiteral("sample_title")) == QStringLiteral("API host") &&
              strings.getStringVB(QStringLiteral("sample_title")) == QStringLiteral("API host"),
          "getString");
    check(strings.getData(title.appPath, QStringLiteral("team_name")) == QStringLiteral("Rovers") &&
              strings.getDataVB(QStringLiteral("team_name")) == QStringLiteral("Rovers"),
          "getData");
    strings.jumpToGuide();
    strings.setLoaded();
    check(strings.getAppVolume() == 5, "getAppVolume");
    strings.goGuide(title.appPath, 1);
    strings.messageBox(title.appPath, QStringLiteral("A message"), true);
    strings.checkAddonInstalled(title.appPath, kKey, QStringLiteral("AddonPath"), QStringLiteral("addon_missing"));
    check(strings.sizeHint().isValid(), "Strings::sizeHint");
}

void exerciseFiles(const Title& title)
{
    KIVDatabase db;
    db.start(title.appPath);
    check(LocalPath(QStringLiteral("a\\b")) == QStringLiteral("a/b"), "LocalPath");
    check(TitleFolder(title.appPath.chopped(1)) == title.appPath, "TitleFolder");
    check(FileExists(title.appPath + QStringLiteral("video\\clip.kiv")), "FileExists");
    check(!ResolveMediaPath(db, title.appPath, QStringLiteral("video\\"), QStringLiteral("clip.kiv")).isEmpty(),
          "ResolveMediaPath");
    fake::FakeDrives drives;
    ScopedService<Drives> installed(drives);
    PromptForDisc(title.appPath, db, QStringLiteral("video\\"), QStringLiteral("other.kiv"));
    check(GetDiscLocation(db, QStringLiteral("video\\")).volumeLabel == QStringLiteral("DISC2"), "GetDiscLocation");
    check(ListCdDrives().isEmpty() && GetVolumeLabel(QStringLiteral("/nowhere/")).isEmpty(), "ListCdDrives");
    QString withNul = QStringLiteral("abc") + QChar(0) + QStringLiteral("def");
    check(TrimAtNul(withNul) == QStringLiteral("abc"), "TrimAtNul");
    OpenDocument(title.appPath + QStringLiteral("missing.txt"), false);
    QStringList names{QStringLiteral("b"), QStringLiteral("a")};
    SortStrings(names, 0, 1);
    check(names.first() == QStringLiteral("a"), "SortStrings");
}

void exerciseText()
{
    MeasureContext context;
    check(SelectMeasureFont(QStringLiteral("Arial"), 10, true, false, context), "SelectMeasureFont");
    const QString text = QStringLiteral("A long caption that will not fit");
    check(AbbreviateText(text, 60, QStringLiteral("Arial"), 10, false, false, QStringLiteral("..."), true).size() <
              text.size(),
          "AbbreviateText");
    check(FitTextToWidth(context, text, 60, QStringLiteral("..."), true).endsWith(QStringLiteral("...")),
          "FitTextToWidth");
    check(CountFittingChars(context, text, 60) < text.size(), "CountFittingChars");
    QStringList lines;
    WrapTextToWidth(context, text, 60, lines);
    check(lines.size() > 1, "WrapTextToWidth");
    check(ScreenScale() > 0, "ScreenScale");
    bool isNT = false;
    check(!WindowsVersionName(SystemVersion{SystemVersion::Family::WindowsNT, 5, 1}, isNT).isEmpty() &&
              !WindowsVersionName(isNT).isEmpty(),
          "WindowsVersionName");
}

// A window of the host's own on the library's window base.
class HostWindow : public KivWindow {
public:
    explicit HostWindow(const QString& appPath) : KivWindow({394, 171}, 30, Placement::CentredOnScreen)
    {
        setAppPath(appPath);
        loadBackground(QStringLiteral("data3\\ax_console_12_noname.kiv"));
        loadImage(QStringLiteral("ok_up"), QStringLiteral("data3\\b\\c12_b2_up.kiv"));
        loadImage(QStringLiteral("ok_down"), QStringLiteral("data3\\b\\c12_b2_down.kiv"));
        ok = addButton(QStringLiteral("ok"), {328, 81}, QStringLiteral("g1_s08"));
        addLabel({32, 32, 305, 40}, QStringLiteral("Arial"), 9.75, true, Qt::white);
        playButtonSound(QStringLiteral("g1_s03"));
    }
    PictureButton* ok;
};

void exerciseWindows(const Title& title)
{
    // The host's presenter closes windows without an answer, so the box
    // ends as cancelled.
    check(!ShowMessageBox(title.appPath, QStringLiteral("Shown"), true, QStringLiteral("g1_s08"),
                          QStringLiteral("g1_s09")),
          "ShowMessageBox");
    QWidget owner;
    check(!ShowMessageBox(title.appPath, QStringLiteral("Shown"), true, QString(), QString(), &owner),
          "ShowMessageBox with its owner");
    frmMsgBox box;
    box.setSOKSound(box.sOKSound());
    box.setSCancelSound(box.sCancelSound());
    box.start(title.appPath, QStringLiteral("Shown"), false);
    check(box.text() == QStringLiteral("Shown"), "frmMsgBox::text");
    frmGuideJump guide;
    guide.start(title.appPath, 1);
    check(!guide.bGuide() && !guide.isChecked(), "frmGuideJump");

    HostWindow window(title.appPath);
    check(window.appPath() == title.appPath && window.button(QStringLiteral("ok")) == window.ok, "KivWindow");
    window.showModal();
    window.images().add(QStringLiteral("extra"), QPixmap(4, 4));
    RoundFormCorners(&window, 30, 0, 0);

    ImageStore store;
    check(store.load(QStringLiteral("up"), title.appPath + QStringLiteral("data3\\b\\up.kiv")) &&
              store.contains(QStringLiteral("up")) && !store.picture(QStringLiteral("up")).isNull(),
          "ImageStore");
    store.add(QStringLiteral("down"), QPixmap(2, 2));
    check(store.loadWhenNeeded(QStringLiteral("later"), title.appPath + QStringLiteral("data3\\b\\up.kiv")) &&
              !store.picture(QStringLiteral("later")).isNull(),
          "ImageStore::loadWhenNeeded");
    PictureButton button(QStringLiteral("ok"), store, nullptr);
    button.setBeforeClick([] {});
    button.showUp();
    button.setFace(QStringLiteral("down"), true);
    int clicks = 0;
    QObject::connect(&button, &PictureButton::clicked, [&clicks] { ++clicks; });
    button.click();
    check(button.role() == QStringLiteral("ok") && button.isActive() && button.faceKey() == QStringLiteral("down") &&
              clicks == 1,
          "PictureButton");
    store.clear();
}

void exerciseControls(const Title& title)
{
    MemoryPropertyBag bag;
    bag.writeProperty(QStringLiteral("sfnButtonUp"), QStringLiteral("up.kiv"));
    bag.markChanged(QStringLiteral("sfnButtonUp"));
    check(bag.contains(QStringLiteral("sfnButtonUp")) && bag.takeChanged().size() == 1 &&
              bag.readProperty(QStringLiteral("x"), 7).toInt() == 7,
          "MemoryPropertyBag");

    kivButton button;
    button.setSfnButtonPath(QStringLiteral("data3\\b\\"));
    button.setSfnButtonUp(QStringLiteral("up.kiv"));
    button.setSfnButtonDown(QStringLiteral("down.kiv"));
    button.setSfnButtonDisabled(QStringLiteral("disabled.kiv"));
    button.setSfnButtonNoEntry(QStringLiteral("noentry.kiv"));
    button.setSfnSoundMouseDown(QStringLiteral("g1_s03"));
    button.setSfnSoundMouseUp(QString());
    button.setButtonShape(QStringLiteral("StandardSquare"));
    button.setBOptionButton(true);
    button.start(title.appPath);
    button.setOptionButton();
    button.releaseOptionButton();
    button.setBOptiondown(false);
    button.setButtonEnabled(true);
    button.writeProperties(bag);
    button.readProperties(bag);
    button.showNoEntry();
    check(button.Enabled() && !button.bOptiondown() && button.bOptionButton(), "kivButton option");
    check(button.isShowingNoEntry() && button.shownState() == QStringLiteral("NO_ENTRY"), "kivButton no entry");
    check(button.pictures().contains(QStringLiteral("UP")), "kivButton pictures");
    check(!button.sfnButtonUp().isEmpty() && !button.sfnButtonDown().isEmpty() &&
              !button.sfnButtonDisabled().isEmpty() && !button.sfnButtonNoEntry().isEmpty() &&
              !button.sfnButtonPath().isEmpty() && !button.sfnSoundMouseDown().isEmpty() &&
              button.sfnSoundMouseUp().isEmpty() && button.ButtonShape() == QStringLiteral("StandardSquare"),
          "kivButton properties");
    const QList<PersistedProperty> persisted{{"Caption", "objectName", QStringLiteral("none")}};
    WritePersistedProperties(button, bag, persisted);
    ReadPersistedProperties(button, bag, persisted);

    kivScrollbox list;
    list.resize(200, 100);
    for (int i = 1; i <= 12; ++i)
        list.add(QStringLiteral("k%1").arg(i), QStringLiteral("Item %1").arg(i), i % 6 + 1, false);
    list.draw_items();
    list.edit(2, QStringLiteral("k2"), QStringLiteral("Second"));
    list.remove(QStringLiteral("k12"));
    list.selectItem(QStringLiteral("k3"), true);
    list.highLightItem(4, false, true);
    list.noHighlight();
    list.setSelectedItem(list.selectedItem());
    list.pageDown();
    list.pageUp();
    list.setListEnabled(true);
    list.writeProperties(bag);
    list.readProperties(bag);
    check(list.count() == 11 && list.Enabled(), "kivScrollbox count");
    check(list.getKeyByID(2).toString() == QStringLiteral("k2") && list.getItemByKey(QStringLiteral("k2")).isValid(),
          "kivScrollbox keys");
    list.selectItem(QStringLiteral("k3"), true);
    check(!list.getSelectedItemKey().isEmpty() && !list.getSelectedItemText().isEmpty(), "kivScrollbox selection");
    check(!list.getFontName().isEmpty() && !list.getFontSize().isEmpty() && list.getColumnWidth() > 0 &&
              !list.scrollAbreviateText(QStringLiteral("A text")).isEmpty(),
          "kivScrollbox fonts");
    check(!kivScrollbox::arrowPicture(true, false).isNull(), "kivScrollbox arrows");
    list.selectFirstItem();
    check(fake::namedTimer(list, "Timer_scroll") && fake::fireTimer(list, "Timer_scroll") &&
              !fake::fireTimer(list, "no such timer"),
          "namedTimer, fireTimer");
    list.clear();

    noEntry sign;
    sign.start();
    check(!noEntry::picture().isNull(), "noEntry");
    noEntrySquare square;
    square.start(title.appPath + QStringLiteral("data3\\b\\noentry.kiv"));
    check(!square.shownPicture().isNull(), "noEntrySquare");
    check(button.sizeHint() == QSize(29, 26) && list.sizeHint().isValid() && sign.sizeHint() == QSize(60, 60) &&
              square.sizeHint() == square.shownPicture().size() && Strings().sizeHint().isValid(),
          "sizeHint");

    TeamSelector teams;
    teams.start(title.appPath);
    teams.show();
    check(teams.menu() != nullptr && !teams.GetCheckedTeam().isEmpty(), "TeamSelector");
}

} // namespace

void exerciseCommon(const Title& title)
{
    exerciseLookups(title);
    exerciseStrings(title);
    exerciseFiles(title);
    exerciseText();
    exerciseWindows(title);
    exerciseControls(title);
}

} // namespace api
