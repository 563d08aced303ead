#pragma once

#include "../platform/KivExport.h"

#include "../common/KivWindow.h"
#include "../content/data/Type3Records.h"

#include <optional>

class QLabel;
class QTimer;

namespace kiv {

class KIVDatabase;
class kivButton;
class noEntrySquare;
class screenVer2;
class sound;

// The zoom screen: the media list of one screen shown large, one item at a
// time on its screen control (child `thescreen`, videos at double size),
// with arrows to step through the list, transport buttons for videos, full
// screen, printing of pictures and a close button. The play, stop and pause
// buttons show the state of the video rather than being pressed, a held
// wind button winds about twelve times a second, and while a video plays or
// rests an optional pair of looping ambience sounds follows its state.
//
// A window is started once and shown modally by start(), which returns when
// the user has closed it; its owner then deletes it.
class KIV_EXPORT frmZoomScreen : public KivWindow {
    Q_OBJECT
public:
    // The repeat of a held wind button.
    static constexpr int kWindRepeatMs = 83;

    explicit frmZoomScreen(QWidget* owner = nullptr);
    ~frmZoomScreen() override;

    // Show item pScreen.iCurrentRecord of pScreen's list, from pVideoPosition
    // seconds when it is a video, and return when the user has closed the
    // window. Media files are data path (pAppPathData, or pApppath when that
    // is empty) + pMediaPath + the item's type letter + its name, or the same
    // on the title disc that holds that folder, which the user is asked for;
    // an item without a type shows the picture "data3\pNULL.KIV" found the
    // same way. The skin comes from pApppath; pDB is borrowed for the texts
    // and the disc locations. The two sounds, either of which may be empty,
    // are ambience sounds looped while the video plays and while it rests.
    //
    // On return pScreen holds the list with the number of the item last
    // shown, and pVideoPosition the position the user had reached in its
    // video when closing (read before the close button stops the video).
    // A window already started returns at once. KivError, with nothing
    // shown, when a skin picture cannot be loaded.
    void start(KIVDatabase& pDB, const QString& pApppath, const QString& pAppPathData, typeScreen& pScreen,
               float& pVideoPosition, const QString& pMediaPath, const QString& pPlayingFXSound,
               const QString& pPausedFXSound);

protected:
    // A hidden window winds no more.
    void hideEvent(QHideEvent* event) override;

private:
    enum class VideoState { Playing, Paused, Stopped };

    void loadSkin();
    void showCurrentMedia();
    // The full path of a media file, from the hard disk or the title disc;
    // "" when the user gave up looking for the disc.
    QString resolve(const QString& folder, const QString& fileName);
    void showItem(const QString& title, const QString& mediaType, const QString& path);
    void step(qint16 by, noEntrySquare* refusal, const QString& refusalPicture);
    void closeClicked();
    void printClicked();
    void windPressed(const QString& tag);
    void windReleased();
    void Timer_timer_Timer();
    void windStep();
    void showVideoState(VideoState state);
    // The arrows as the wind buttons, while a video shows.
    void addTransportKeys();
    void followWithAmbience(const QString& starting, const QString& stopping);

    bool started_ = false;
    KIVDatabase* db_ = nullptr;
    QString dataPath_;
    QString mediaPath_;
    QString playingSound_;
    QString pausedSound_;
    typeScreen screen_;
    bool printAllowed_ = false;
    // What Timer_timer winds: "FF", "RW"; anything else stops it.
    QString windTag_;
    bool windHeld_ = false;
    bool winding_ = false;
    // The position when the close button was pressed, before its stop.
    std::optional<float> closingPosition_;

    screenVer2* thescreen;
    QLabel* Label_title;
    QLabel* Label_media;
    PictureButton* image_fullscreen;
    PictureButton* Image_play;
    PictureButton* Image_stop;
    PictureButton* Image_pause;
    PictureButton* Image_rw;
    PictureButton* Image_ff;
    PictureButton* Image_close;
    PictureButton* Image_left;
    PictureButton* Image_right;
    QLabel* Image_cover;
    kivButton* kivButton_print;
    noEntrySquare* noEntrySquare_left;
    noEntrySquare* noEntrySquare_right;
    QTimer* Timer_timer;
    // The ambience loops; the click sounds play through the window's own.
    sound* ambience_;
};

} // namespace kiv
