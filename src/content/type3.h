#pragma once

#include "../platform/KivExport.h"

#include "../common/KIVDatabase.h"
#include "data/Type3Records.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <memory>

namespace kiv {

class type3Private;

class ClassType3;
class PropertyBag;
class frmIndex;

// The content browser: walks the records of one content area of a title,
// the text pages of the current record and, for each of its screens, the
// pictures and videos of that record. It draws nothing itself; the host
// shows what its events say. A record change raises evRecordChange, then
// evMedia for each screen's first item, then evTextPage for page 1, then
// evMedia again for each screen that has an item related to page 1.
//
// The area's tables are sTablePrefix, sTablePrefix + "text" and
// sTablePrefix + "media" in the content database (see ClassType3). A media
// file is ContentPath + sMediaPath + the item's type letter + its name, or
// the same found on the title disc that holds that folder (the user is
// asked to insert it); ContentPath is the title folder, or the folder an
// add-on's installer stored when start() is given its settings key.
//
// Navigation before a start that found records, or after one that found
// none, does nothing and returns false. A screen number outside 1 to
// iScreenCount raises ErrSubscriptOutOfRange.
class KIV_EXPORT type3 : public QWidget {
    Q_OBJECT
    // The persisted properties; every write is reported by propertyChanged.
    Q_PROPERTY(QString sTablePrefix READ sTablePrefix WRITE setSTablePrefix NOTIFY propertyChanged)
    Q_PROPERTY(QString sMediaPath READ sMediaPath WRITE setSMediaPath NOTIFY propertyChanged)
    Q_PROPERTY(qint16 iScreenCount READ iScreenCount WRITE setIScreenCount NOTIFY propertyChanged)
    Q_PROPERTY(QString sFileExt READ sFileExt WRITE setSFileExt NOTIFY propertyChanged)
    Q_PROPERTY(QString sPNull READ sPNull WRITE setSPNull NOTIFY propertyChanged)

public:
    explicit type3(QWidget* parent = nullptr);
    ~type3() override;

    // The machine-wide setting sRegistryKey under the key sRegistryPath.
    QVariant getAppPath(const QString& sRegistryPath, const QString& sRegistryKey) const;
    // Load the content area of the title in pApppath and make its first
    // record current. With an add-on's settings key, the area is read from
    // the folder stored there: pAltRegistryPath has its %1 replaced by the
    // title's settings key (written back into the caller's text), and when
    // no folder is stored, "Error finding files <path> - <key>" is shown and
    // nothing is loaded. A previous start's area and index are let go
    // first. Raises ErrSubscriptOutOfRange for an iScreenCount below 1 or an
    // area without records.
    void start(const QString& pApppath);
    void start(const QString& pApppath, QString& pAltRegistryPath, const QString& pAltRegistryKey);
    // Whether the current record has a web address.
    bool hasURL() const;
    // Open the current record's web address in the desktop's browser; false
    // without an address or when the desktop could not open it (which it
    // says to the user).
    bool goURL();
    // Let the user pick a record in the index window, which shows the
    // current one chosen; the pick becomes current (raising every event
    // again, even for the current record); cancel changes nothing. The
    // window is made and filled when first shown after a start, and kept
    // until the next start, so that its list and highlight persist. Raises
    // its KivError when its skin cannot be loaded.
    void showIndex();
    void moveFirst();
    // One record on or back; false at the end of the records.
    bool moveNextRecord();
    bool movePrevRecord();
    // Show the media of screen pScreenId in the zoom screen from
    // pVideoPosition seconds: the screen is told to show nothing meanwhile,
    // and afterwards to show the item the user ended on, from the position
    // reached, which pVideoPosition then holds. A zoom screen that cannot
    // open raises its KivError after the screen's item is shown again.
    void zoomMedia(qint16 pScreenId, float& pVideoPosition);
    // One item on or back on a screen; false at the end of its list.
    bool moveNextMedia(qint16 pScreenId);
    bool movePrevMedia(qint16 pScreenId);
    // One text page on or back; false at the end of the pages. A screen
    // with an item related to the new page shows it.
    bool moveNextText();
    bool movePrevText();

    // The main table's name; the text and media tables add "text" and
    // "media". Read by the next start.
    QString sTablePrefix() const;
    void setSTablePrefix(const QString& prefix);
    // The media folder under ContentPath, with its trailing backslash.
    QString sMediaPath() const;
    void setSMediaPath(const QString& path);
    // The number of screens fed. Design-time: once the control has started,
    // setting it raises ErrPropertyReadOnlyAtRunTime (382) and keeps it.
    qint16 iScreenCount() const;
    void setIScreenCount(qint16 count);
    // The extension of default media file names; read by the next start.
    QString sFileExt() const;
    void setSFileExt(const QString& extension);
    // The picture shown on a screen with nothing to show, under the title
    // folder.
    QString sPNull() const;
    void setSPNull(const QString& picture);

    // Persisted properties: "sTablePrefix", "sMediaPath", "iScreenCount",
    // "sFileExt", "sPNull". Restoring after the first start raises 382.
    void readProperties(const PropertyBag& bag);
    void writeProperties(PropertyBag& bag) const;

    QSize sizeHint() const override;

signals:
    // The arguments are the control's copies, by reference as titles'
    // handlers take them; assigning to them changes nothing of the control.
    // Handlers run inside the call that raised them, on a direct connection.
    void evRecordChange(QString& sTitle, bool& bURL);
    void evTextPage(QString& sTitle, QString& sText, QString& sPageHeader);
    // Screen iScreen shows sFilename (a full path; "" when the user gave up
    // looking for its disc) of type sMediaType from pVideoPosition seconds;
    // all empty: show nothing.
    void evMedia(qint16& iScreen, QString& sTitle, QString& sMediaType, QString& sFilename, QString& sPageHeader,
                 float& pVideoPosition);
    // A persisted property was set, for the host's property store.
    void propertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool hasRecord() const;
    typeScreen& screen(qint16 id);
    void changeRecord();
    void showMedia(qint16 screenId, float position);
    void showTextPage();
    void raiseMedia(qint16 screenId, QString title, QString mediaType, QString fileName, QString header,
                    float position);
    bool moveRecord(qint32 by);
    bool moveMedia(qint16 screenId, qint16 by);
    bool moveText(qint16 by);
    QString header(const QString& textId, qint32 number, qsizetype count);
    template <typename T> void store(T& member, const T& value, const char* name);

    friend class type3Private;
    std::unique_ptr<type3Private> const d;
};

} // namespace kiv
