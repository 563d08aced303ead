#include "common/Strings.h"

#include "common/DialogSkin.h"
#include "common/Manifests.h"
#include "common/ScopedWindow.h"
#include "common/VideoZoom.h"
#include "common/frmGuideJump.h"
#include "common/kivMsgBox.h"
#include "common/kivNumbers.h"
#include "common/kivRegistry.h"
#include "common/kivapp.h"
#include "platform/KivError.h"

#include <QPainter>

namespace kiv {
namespace {

} // namespace

// A control a host places; what it shows comes from its host's calls.
const TitleManifest::PlacedEntries& manifests::strings()
{
    static const TitleManifest::PlacedEntries placedControl{Strings::staticMetaObject};
    return placedControl;
}

Strings::Strings(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A box of its design size wherever a layout puts it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

Strings::~Strings() = default;

QSize Strings::sizeHint() const
{
    return {54, 33}; // 810 x 495 twips
}

void Strings::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Strings"));
}

void Strings::start(const QString& pApppath)
{
    appPath_ = pApppath;
    db_.start(appPath_);
}

void Strings::startOnce(const QString& pApppath)
{
    if (appPath_.isEmpty())
        start(pApppath);
}

QString Strings::getStringVB(const QString& pName)
{
    return GetString(db_, pName);
}

QString Strings::getString(const QString& pApppath, const QString& pName)
{
    startOnce(pApppath);
    return StripCarriageReturns(GetString(db_, pName));
}

QString Strings::getDataVB(const QString& pName)
{
    return GetData(db_, pName, true);
}

QString Strings::getData(const QString& pApppath, const QString& pName)
{
    startOnce(pApppath);
    return StripCarriageReturns(GetData(db_, pName, true));
}

QString Strings::titleKey()
{
    return getDataVB(QStringLiteral("registrypath"));
}

bool Strings::jumpToGuide()
{
    const QString key = titleKey();
    const QString requested = GetUserSetting(QStringLiteral("JumpToGuide"), key);
    SaveUserSetting(QStringLiteral("JumpToGuide"), key, QStringLiteral("False"));
    return requested == QLatin1String("True");
}

void Strings::setLoaded()
{
    SaveUserSetting(QStringLiteral("KIVLoaded"), titleKey(), QStringLiteral("True"));
}

qint16 Strings::getAppVolume()
{
    const QString volume = GetUserSetting(QStringLiteral("Volume"), titleKey());
    return StoredInteger(volume).value_or(7);
}

bool Strings::checkAddonInstalled(const QString& pApppath, const QString& pAltRegistryPath,
                                  const QString& pAltRegistryKey, const QString& pMessageID)
{
    if (pApppath != appPath_)
        start(pApppath);
    if (!GetMachineSetting(pAltRegistryKey, pAltRegistryPath).isEmpty())
        return true;
    // The box may outlive this control (a host closing its screen), so it
    // gets copies of what it needs.
    const QString folder = appPath_;
    const QString notice = GetString(db_, pMessageID);
    ShowMessageBox(folder, notice, false, DialogSkin::kOkSound, DialogSkin::kCancelSound, window());
    return false;
}

bool Strings::goGuide(const QString& pApppath, qint16 pConsoleID)
{
    if (pConsoleID < 1 || pConsoleID > qint16(shownGuidePrompts_.size()))
        throw KivError::standard(ErrSubscriptOutOfRange);
    bool& shown = shownGuidePrompts_[pConsoleID - 1];
    if (shown)
        return false;
    shown = true;
    // Nothing of this control is touched once the prompt has been open: the
    // host may have deleted it meanwhile.
    const ScopedWindow<frmGuideJump> prompt(window());
    try {
        prompt->start(pApppath, pConsoleID);
    } catch (const KivError& error) {
        // A title whose prompt skin is broken simply does not offer the
        // guide; the failure is shown like any other unexpected one.
        ReportUnexpectedError(error, QStringLiteral("goGuide"));
        return false;
    }
    return prompt && prompt->bGuide();
}

bool Strings::messageBox(const QString& pApppath, const QString& pMessage, bool pChoice)
{
    return ShowMessageBox(pApppath, pMessage, pChoice, DialogSkin::kOkSound, DialogSkin::kCancelSound, window());
}

void Strings::zoomVideo(const QString& pMediaPath, const QString& pFN, const QString& pAltVideoPath,
                        const QString& pPlayingFXSound, const QString& pPausedFXSound)
{
    try {
        // A child of this control, so that the window goes with it should
        // the host delete the control while the window is open.
        service<VideoZoom>().zoomVideo(this, db_, appPath_, pAltVideoPath, pMediaPath, pFN, pPlayingFXSound,
                                       pPausedFXSound);
    } catch (const KivError&) {
        // Nothing is reported.
    }
}

} // namespace kiv
