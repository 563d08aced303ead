#pragma once

#include "../platform/KivExport.h"

#include "../common/KIVDatabase.h"
#include "ClassTour.h"

#include <QString>
#include <QWidget>
#include <memory>

namespace kiv {

class PlaceIndex;
class PropertyBag;
class kivScrollbox;

// Walks the virtual tour of a title: keeps the current place, says which of
// ten directions lead somewhere, moves on request and, after every move,
// tells the host in one videoChange event the video to play, the ways out
// and the place's sound. The host plays the video, shows or greys its
// direction buttons and plays the sound; the control itself shows only a
// list of the places that are not invisible, and choosing one moves there.
//
// The video of place 12 is AppPath + VidPath + "v12" + VidExt, on the hard
// disk or on the title disc that holds the folder VidPath + "v" (the user
// is asked for it). Moves before start, after finish or to a place that
// cannot be read change nothing.
class KIV_EXPORT videoNav : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString fn READ fn WRITE setFn DESIGNABLE false STORED false)
    Q_PROPERTY(QString VidPath READ VidPath WRITE setVidPath NOTIFY propertyChanged)
    Q_PROPERTY(QString VidExt READ VidExt WRITE setVidExt NOTIFY propertyChanged)
    Q_PROPERTY(QString sTablePrefix READ sTablePrefix WRITE setSTablePrefix NOTIFY propertyChanged)

public:
    explicit videoNav(QWidget* parent = nullptr);
    ~videoNav() override;

    // The full path of the current place's video; "" before the first move
    // and when the user gave up looking for its disc.
    QString fn() const { return fn_; }
    void setFn(const QString& fn) { fn_ = fn; }
    // Close the database connection (a failure is shown, titled "Closing "
    // and the control's objectName); moves fail from then on.
    void finish();
    // Open the title's database, read the tour table sTablePrefix, list its
    // visible places in the table's order and move to its first row's place,
    // even an invisible one (then nothing is highlighted). Any failure ends
    // start and is shown titled "Video Nav Start".
    void start(const QString& pApppath);

    // Whether the current place has a way in that direction: its link is
    // not -1.
    bool canGoLeft() const;
    bool canGoRight() const;
    bool canGoUp() const;
    bool canGoDown() const;
    bool canGoNW() const;
    bool canGoSW() const;
    bool canGoNE() const;
    bool canGoSE() const;
    bool canGoUpStairs() const;
    bool canGoDownStairs() const;
    // Move that way: true when there is a way and the move was made; false,
    // with no event and the current place kept, otherwise.
    bool goLeft();
    bool goRight();
    bool goUp();
    bool goDown();
    bool goNE();
    bool goSE();
    bool goNW();
    bool goSW();
    bool goUpStairs();
    bool goDownStairs();
    // The current place's videoId.
    qint32 getVideoID() const { return current_.videoId; }

    // The folder of the tour videos, relative to AppPath or the disc ("3\").
    QString VidPath() const { return vidPath_; }
    void setVidPath(const QString& path);
    // The extension of the tour videos (".kiv").
    QString VidExt() const { return vidExt_; }
    void setVidExt(const QString& extension);
    // The name of the tour table ("videotour"); read by the next start.
    QString sTablePrefix() const { return tablePrefix_; }
    void setSTablePrefix(const QString& table);

    // Persisted properties: "VidPath", "VidExt", "sTablePrefix".
    void readProperties(const PropertyBag& bag);
    void writeProperties(PropertyBag& bag) const;

    QSize sizeHint() const override;

signals:
    // After every move. pVidPath is the control's fn and soundFX the current
    // place's own sound name, so a handler that assigns to them changes
    // them; the ten ways are copies. Handlers run inside the move, on a
    // direct connection only.
    void videoChange(QString& pVidPath, bool& up, bool& down, bool& Left, bool& Right, bool& nw, bool& sw, bool& ne,
                     bool& se, bool& upstairs, bool& downstairs, QString& soundFX);
    // A persisted property was set, for the host's property store.
    void propertyChanged(const QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool canGo(qint32 typeTour::*link) const;
    bool go(qint32 typeTour::*link);
    // Make place `id` current, find its video, raise videoChange and
    // highlight the place in the list. A failure to read the place raises
    // and changes nothing.
    void moveToVideo(qint32 id);
    void kivScroll_Chosen(const QString& pKey);
    void fillList(const QList<typeTour>& places);
    void highlightPlace(qint32 id);
    template <typename T> void store(T& member, const T& value, const char* name);

    kivScrollbox* kivScroll;
    QString appPath_;
    KIVDatabase db_;
    std::unique_ptr<ClassTour> tour_;
    typeTour current_;
    QString fn_;
    QString vidPath_;
    QString vidExt_;
    QString tablePrefix_;
    // The list row of each listed place (the first, should two rows share
    // a videoId), so that a move does not search a long list.
    std::unique_ptr<PlaceIndex> rowOfPlace_;
};

} // namespace kiv
