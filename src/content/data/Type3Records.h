#pragma once

#include <QList>
#include <QString>

namespace kiv {

// The records of a content area as ClassType3 reads them and the content
// browser and the zoom screen hand them on. Lists of them count from 1 at
// the interface: element 0 of a QList is item 1.

// One record of a content area, an entry of its index list.
struct typeType3 {
    qint32 lID = 0; // the record's id
    QString sTitle;
    quint8 btLevel = 0; // indentation level in the index list
    QString sURL;       // web address without a scheme; "" when the record has none

    bool operator==(const typeType3&) const = default;
};

// One text page of a record.
struct typeType3text {
    QString sTitle;
    QString sText;

    bool operator==(const typeType3text&) const = default;
};

// One picture, video or animation shown on a screen.
struct typeType3media {
    QString sTitle;            // caption
    QString sMediaType;        // "p" picture, "v" video, "f" Flash animation; "" for nothing to show
    QString sName;             // file name, without folder
    quint8 btPageRelation = 0; // the text page the item illustrates; 0 for none

    bool operator==(const typeType3media&) const = default;
};

// The media of one screen for the current record and the item it shows.
struct typeScreen {
    QList<typeType3media> aMedia;
    qint16 iCurrentRecord = 0; // the item shown, counted from 1; 0 before one is chosen

    bool operator==(const typeScreen&) const = default;
};

} // namespace kiv
