#pragma once

#include "../../platform/KivExport.h"

#include "Type3Records.h"

#include <QList>
#include <QString>

namespace kiv {

class KIVDatabase;

// Reads one content area of a title: its records, the text pages of a
// record and the media of a record on each screen, from three tables whose
// names the caller gives. It works on the caller's database connection and
// never opens or closes one itself.
//
// Each operation that fails (a missing table or column, a null media type,
// a value out of range for its field, more than 32,767 pages or items of
// one record) shows the unexpected-error message with the operation's
// context ("ClassType3 start", "ClassType3 getTextPages", "ClassType3
// getMedia") and returns an empty list; nothing read before the failure is
// returned. A query that cannot be opened at all has been shown by
// OpenRsFullUpdate before.
class KIV_EXPORT ClassType3 {
public:
    // Keep the connection (borrowed: it must outlive the calls), the text and
    // media tables and the extension of default media file names, and return
    // every row of the main table ordered by id. A Null title reads as "", a
    // Null level as 1; the Url column is optional, its absence, a Null or an
    // unreadable value giving an empty sURL. Empty for an empty table.
    QList<typeType3> start(KIVDatabase& pDB, const QString& pMainTable, const QString& pTextTable,
                           const QString& pMediaTable, const QString& pFileExt);
    // The pages of record pID ordered by page id, Null title and text read
    // as "". A record without pages has one page, empty.
    QList<typeType3text> getTextPages(qint32 pID);
    // The media of record pID on screen pScreenId ordered by media id. Each
    // item's file name is its altfilename or, when that is Null, the record
    // id with at least four digits, the screen number and the media id with
    // at least two, then the extension (record 12, screen 1, item 3:
    // "0012103.kiv"). The optional PageRelationship column reads as 0 when
    // absent, Null or unreadable. A screen without media has one item whose
    // texts are empty.
    QList<typeType3media> getMedia(qint32 pID, qint16 pScreenId);

private:
    KIVDatabase* db_ = nullptr;
    QString textTable_;
    QString mediaTable_;
    QString fileExt_;
};

} // namespace kiv
