#include "common/frmGuideJump.h"
#include "common/frmGuideJump_p.h"

#include "common/DialogSkin.h"
#include "common/KIVDatabase.h"
#include "common/Manifests.h"
#include "common/PictureButton.h"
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

} // namespace

const TitleManifest::Entries& manifests::frmGuideJump()
{
    static const TitleManifest::Entries requirements{QStringLiteral("frmGuideJump"),
                                                     {
                                                         {Kind::Picture, kBackground, {}, kComponent, kNoPicture},
                                                         {Kind::Picture, kCheckOn, {}, kComponent, kNoPicture},
                                                         {Kind::Picture, kCheckOff, {}, kComponent, kNoPicture},
                                                         {Kind::Text, kText, {}, kComponent, kNoText},
                                                         {Kind::Text, kCheckText, {}, kComponent, kNoText},
                                                     }};
    return requirements;
}

frmGuideJump::frmGuideJump(QWidget* owner)
    : KivWindow({394, 171}, 30, Placement::CentredOnScreen, owner), d(std::make_unique<frmGuideJumpPrivate>())
{
    setWindowTitle(QStringLiteral("Guide"));
    d->text_ = addLabel({32, 32, 321, 57}, QStringLiteral("Arial"), 8.25, true, Qt::white);
    d->text_->setObjectName(QStringLiteral("Label_text"));
    d->checkLabel_ = addLabel({56, 104, 200, 20}, QStringLiteral("Arial"), 9, true, Qt::white);
    d->checkLabel_->setObjectName(QStringLiteral("Label_check"));
    for (QLabel* label : {d->text_, d->checkLabel_})
        label->setTextFormat(Qt::PlainText);
    // The check box is a plain picture: it has no pressed state, only on
    // and off, toggled by a click.
    d->check_ = new QLabel(this);
    d->check_->setObjectName(QStringLiteral("Image_check"));
    d->check_->move(37, 104);
    d->check_->setCursor(Qt::PointingHandCursor);
    d->check_->installEventFilter(this);
    PictureButton* ok = addButton(QStringLiteral("ok"), {328, 81}, DialogSkin::kOkSound);
    PictureButton* cancel = addButton(QStringLiteral("cancel"), {270, 108}, DialogSkin::kCancelSound);
    connect(ok, &PictureButton::clicked, this, [this] { answer(true); });
    connect(cancel, &PictureButton::clicked, this, [this] { answer(false); });
}

void frmGuideJump::start(const QString& appPath, qint16 consoleId)
{
    setAppPath(appPath);
    d->settingName_ = NumberedName(QStringLiteral("GuideJump"), consoleId);
    KIVDatabase db;
    db.start(appPath);
    d->titleKey_ = GetRegistryPath(db);
    if (GetUserSetting(d->settingName_, d->titleKey_) == QLatin1String("False")) {
        d->guide_ = false;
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
    d->text_->setText(GetString(db, kText));
    d->checkLabel_->setText(GetString(db, kCheckText));
    db.closeDB();
    d->checked_ = false;
    showCheck();
    showModal();
}

void frmGuideJump::answer(bool guide)
{
    if (d->checked_)
        SaveUserSetting(d->settingName_, d->titleKey_, QStringLiteral("False"));
    d->guide_ = guide;
    hide();
}

void frmGuideJump::showCheck()
{
    const QPixmap picture = images().picture(d->checked_ ? QStringLiteral("check_on") : QStringLiteral("check_off"));
    d->check_->setPixmap(picture);
    d->check_->resize(picture.deviceIndependentSize().toSize());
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
    if (watched == d->check_ && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && d->check_->rect().contains(mouse->position().toPoint())) {
            d->checked_ = !d->checked_;
            showCheck();
        }
        return true;
    }
    return KivWindow::eventFilter(watched, event);
}

bool frmGuideJump::bGuide() const
{
    return d->guide_;
}

bool frmGuideJump::isChecked() const
{
    return d->checked_;
}

frmGuideJump::~frmGuideJump() = default;

} // namespace kiv
