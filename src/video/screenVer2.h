#pragma once

#include "../platform/KivExport.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace kiv {

class StretchedPicture;

class KIVVideoPlayer;
class PropertyBag;

// A screen that shows one media item over its whole rectangle: a picture,
// stretched (its "preview" copy where the title has one), a video or a
// Flash animation, played by its video player (child `vid`). It passes the
// transport on to the player and the player's state changes back as its
// own events, tells its holder whether transport controls make sense for
// the item shown (evState), can take an elliptic outline and prints the
// picture shown.
class KIV_EXPORT screenVer2 : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString sLoadingPicture READ sLoadingPicture WRITE setSLoadingPicture NOTIFY propertyChanged)

public:
    explicit screenVer2(QWidget* parent = nullptr);
    ~screenVer2() override;

    void doubleSizeVideo();
    void fullScreenVideo();
    void vid_ff();
    void vid_rw();
    void vid_play();
    void vid_stop();
    void vid_pause();
    void setVideoPosition(float pPos);
    // The player's position; 0 while no video or Flash animation is shown.
    float getVideoPosition() const;
    // Show an item of type "p" (picture), "v" (video, moved to
    // `pVideoPosition` seconds) or "f" (Flash animation); `pFileName` is a
    // full title path; `sTitle` is not used. Any other type leaves the
    // screen empty. A picture that cannot be loaded fails with its KivError.
    void show(const QString& pApppath, const QString& sTitle, const QString& pMediaType, const QString& pFileName,
              float pVideoPosition = 0);
    using QWidget::show;
    // The player's loading picture, relative to the title folder.
    QString sLoadingPicture() const { return loadingPicture_; }
    void setSLoadingPicture(const QString& file);
    // Cut the screen to the ellipse inside its rectangle.
    void setScreenOval();
    // Print the picture last shown (the full picture, not its preview) on a
    // printer the user chooses, in landscape, centred, enlarged by the
    // largest whole factor that fits, or scaled down to fit, proportions
    // kept, when it is larger than the page. A file that is not a picture
    // fails with its KivError before the printer is asked for; an empty
    // picture prints nothing.
    void printPic();

    void readProperties(const PropertyBag& bag);
    void writeProperties(PropertyBag& bag) const;

signals:
    void evVidPaused();
    void evVidPlaying();
    void evVidStopped();
    void evVidLoaded();
    void evState(bool bVideoControls);
    // A persisted property was set, for the host's property store.
    void propertyChanged(const QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPicture(const QString& fileName);
    void placeChildren();

    QString loadingPicture_;
    QString mediaType_;
    QString fileName_;
    QPixmap sourcepic;
    KIVVideoPlayer* vid;
    StretchedPicture* pic;
};

} // namespace kiv
