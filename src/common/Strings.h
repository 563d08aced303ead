#pragma once

#include "../platform/KivExport.h"

#include "KIVDatabase.h"

#include <QWidget>
#include <array>

namespace kiv {

// The host's way to the title's texts, data values and a few one-shot flags.
// It opens the title's content database on its first start and keeps it.
class KIV_EXPORT Strings : public QWidget {
    Q_OBJECT
public:
    explicit Strings(QWidget* parent = nullptr);
    ~Strings() override;

    // True when the add-on title's installer stored its folder (the machine
    // setting pAltRegistryKey under pAltRegistryPath); otherwise the text
    // pMessageID is shown in the title's message box and the result is false.
    bool checkAddonInstalled(const QString& pApppath, const QString& pAltRegistryPath, const QString& pAltRegistryKey,
                             const QString& pMessageID);
    void start(const QString& pApppath);
    QString getStringVB(const QString& pName);
    QString getString(const QString& pApppath, const QString& pName);
    QString getDataVB(const QString& pName);
    QString getData(const QString& pApppath, const QString& pName);
    // True once after the host stored "JumpToGuide" = "True"; always resets it.
    bool jumpToGuide();
    void setLoaded();
    // The stored application volume (its leading number), 7 when none is
    // stored or the stored one is out of the 16-bit range.
    qint16 getAppVolume();
    bool goGuide(const QString& pApppath, qint16 pConsoleID);
    bool messageBox(const QString& pApppath, const QString& pMessage, bool pChoice);
    // Show the video pFN of the folder pMediaPath + "v" under pAltVideoPath
    // (the held title folder when empty) in the zoom screen, with the two
    // ambience sounds (either may be empty) looped while it plays and rests.
    // Returns when the user has closed the window; a failure on the way,
    // such as a missing skin picture, is passed over in silence.
    void zoomVideo(const QString& pMediaPath, const QString& pFN, const QString& pAltVideoPath = QString(),
                   const QString& pPlayingFXSound = QString(), const QString& pPausedFXSound = QString());

    QString appPath() const { return appPath_; }
    KIVDatabase& database() { return db_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void startOnce(const QString& pApppath);
    QString titleKey();

    QString appPath_;
    KIVDatabase db_;
    std::array<bool, 10> shownGuidePrompts_{};
};

} // namespace kiv
