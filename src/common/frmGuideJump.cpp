#include "common/frmGuideJump.h"

#include "common/DialogSkin.h"
#include "common/KIVDatabase.h"
#include "common/PictureButton.h"
#include "common/TitleManifest.h"
#include "common/kivRegistry.h"
#include "common/kivapp.h"

#include <QLabel>
#include <QMouseEvent>

namespace kiv {
namespace {

using Kind = TitleRequirement::Kind;
const QString kBackground = QStringLiteral("data3\\ax_console_12_guideselection.kiv");
const QString kCheckOn = QStringLiteral("data3\\b\\c12_b3_down.kiv");
const QString kCheckOff = QStringLiteral("data3\\b\\c12_b3_up.kiv");
const QString kText = QStringLiteral("ax_frm_GuideJump_text");
const QString kCheckText = QStringLiteral("ax_frm_GuideJump_check");

const QString kComponent = QStringLiteral("frmGuideJump");
const QString kNoPicture = QStringLiteral("the guide prompt reports an unexpected error and the guide is not offered");
const QString kNoText = QStringLiteral("reported as missing; the prompt shows an empty label");
const TitleManifest::Entries requirements{QStringLiteral("frmGuideJump"),
                                          {
                                              {Kind::Picture, kBackground, {}, kComponent, kNoPicture},
                                              {Kind::Picture, kCheckOn, {}, kComponent, kNoPicture},
                                              {Kind::Picture, kCheckOff, {}, kComponent, kNoPicture},
                                              {Kind::Text, kText, {}, kComponent, kNoText},
                                              {Kind::Text, kCheckText, {}, kComponent, kNoText},
                                          }};

} // namespace

frmGuideJump::frmGuideJump(QWidget* owner) : KivWindow({394, 171}, 30, Placement::CentredOnScreen, owner)
{
    setWindowTitle(QStringLiteral("Guide"));
    text_ = addLabel({32, 32, 321, 57}, QStringLiteral("Arial"), 8.25, true, Qt::white);
    text_->setObjectName(QStringLiteral("Label_text"));
    checkLabel_ = addLabel({56, 104, 200, 20}, QStringLiteral("Arial"), 9, true, Qt::white);
    checkLabel_->setObjectName(QStringLiteral("Label_check"));
    for (QLabel* label : {text_, checkLabel_})
        label->setTextFormat(Qt::PlainText);
    // The check box is a plain picture: it has no pressed state, only on
    // and off, toggled by a click.
    check_ = new QLabel(this);
    check_->setObjectName(QStringLiteral("Image_check"));
    check_->move(37, 104);
    check_->setCursor(Qt::PointingHandCursor);
    check_->installEventFilter(this);
    PictureButton* ok = addButton(QStringLiteral("ok"), {328, 81}, DialogSkin::kOkSound);
    PictureButton* cancel = addButton(QStringLiteral("cancel"), {270, 108}, DialogSkin::kCancelSound);
    connect(ok, &PictureButton::clicked, this, [this] { answer(true); });
    connect(cancel, &PictureButton::clicked, this, [this] { answer(false); });
}

void frmGuideJump::start(const QString& appPath, qint16 consoleId)
{
    setAppPath(appPath);
    settingName_ = NumberedName(QStringLiteral("GuideJump"), consoleId);
    KIVDatabase db;
    db.start(appPath);
    titleKey_ = GetRegistryPath(db);
    if (GetUserSetting(settingName_, titleKey_) == QLatin1String("False")) {
        guide_ = false;
        hide();
        return;
    }
    for (const auto& [key, file] : DialogSkin::kButtons)
        loadImage(key, file);
    loadImage(QStringLiteral("check_on"), kCheckOn);
    loadImage(QStringLiteral("check_off"), kCheckOff);
    loadBackground(kBackground);
    button(QStringLiteral("ok"))->showUp();
    button(QStringLiteral("cancel"))->showUp();
    text_->setText(GetString(db, kText));
    checkLabel_->setText(GetString(db, kCheckText));
    db.closeDB();
    checked_ = false;
    showCheck();
    showModal();
}

void frmGuideJump::answer(bool guide)
{
    if (checked_)
        SaveUserSetting(settingName_, titleKey_, QStringLiteral("False"));
    guide_ = guide;
    hide();
}

void frmGuideJump::showCheck()
{
    const QPixmap picture = images().picture(checked_ ? QStringLiteral("check_on") : QStringLiteral("check_off"));
    check_->setPixmap(picture);
    check_->resize(picture.deviceIndependentSize().toSize());
}

void frmGuideJump::enterPressed()
{
    playButtonSound(DialogSkin::kOkSound);
    answer(true);
}

void frmGuideJump::escapePressed()
{
    playButtonSound(DialogSkin::kCancelSound);
    answer(false);
}

bool frmGuideJump::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == check_ && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && check_->rect().contains(mouse->position().toPoint())) {
            checked_ = !checked_;
            showCheck();
        }
        return true;
    }
    return KivWindow::eventFilter(watched, event);
}

} // namespace kiv
