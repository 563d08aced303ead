#include "common/frmMsgBox.h"

#include "common/DialogSkin.h"
#include "common/Manifests.h"
#include "common/PictureButton.h"

#include <QLabel>
#include <QPointer>

namespace kiv {
namespace {

using Kind = TitleRequirement::Kind;
const QString kBackground = QStringLiteral("data3\\ax_console_12_noname.kiv");
const QString kBlank = QStringLiteral("data3\\b\\c12_b4_closed.kiv");

const QString kWhenMissing = QStringLiteral("the message goes to a plain system message box instead");
const QString kComponent = QStringLiteral("frmMsgBox");

} // namespace

const TitleManifest::Entries& manifests::frmMsgBox()
{
    static const TitleManifest::Entries requirements{QStringLiteral("frmMsgBox"),
                                                     {
                                                         {Kind::Picture, kBackground, {}, kComponent, kWhenMissing},
                                                         {Kind::Picture, kBlank, {}, kComponent, kWhenMissing},
                                                     }};
    return requirements;
}

frmMsgBox::frmMsgBox(QWidget* owner) : KivWindow({394, 171}, 30, Placement::CentredOnOwner, owner)
{
    label_ = addLabel({32, 32, 305, 90}, QStringLiteral("Arial"), 9.75, true, Qt::white);
    label_->setObjectName(QStringLiteral("Label_text"));
    label_->setTextFormat(Qt::PlainText);
    ok_ = addButton(QStringLiteral("ok"), {328, 81}, QString());
    cancel_ = addButton(QStringLiteral("cancel"), {270, 108}, QString());
    connect(ok_, &PictureButton::clicked, this, &frmMsgBox::okClicked);
    connect(cancel_, &PictureButton::clicked, this, &frmMsgBox::cancelClicked);
}

bool frmMsgBox::start(const QString& appPath, const QString& message, bool choice)
{
    setAppPath(appPath);
    choice_ = choice;
    cancelled_ = true;
    for (const auto& [key, file] : DialogSkin::kButtons)
        loadImage(key, file);
    loadImage(QStringLiteral("blank"), kBlank);
    loadBackground(kBackground);
    ok_->showUp();
    if (choice_)
        cancel_->showUp();
    else
        cancel_->setFace(QStringLiteral("blank"), false);
    label_->setText(message);
    const QPointer<frmMsgBox> open(this);
    showModal();
    // An owner deleted while the box was open took the box with it: no
    // answer, as when the box is closed without one.
    return open && !cancelled_;
}

QString frmMsgBox::text() const
{
    return label_->text();
}

void frmMsgBox::okClicked()
{
    if (!okSound_.isEmpty())
        playButtonSound(okSound_);
    cancelled_ = false;
    hide();
}

void frmMsgBox::cancelClicked()
{
    if (!cancelSound_.isEmpty())
        playButtonSound(cancelSound_);
    hide();
}

void frmMsgBox::enterPressed()
{
    okClicked();
}

void frmMsgBox::escapePressed()
{
    if (choice_)
        cancelClicked();
    else
        okClicked();
}

} // namespace kiv
