#pragma once

// The private part of type3, for the library and its tests only.
#include "content/type3.h"

namespace kiv {

class type3Private {
public:
    static type3Private& of(type3& control) { return *control.d; }
    static const type3Private& of(const type3& control) { return *control.d; }

    QString tablePrefix_;
    QString mediaPath_;
    qint16 screenCount_ = 1;
    QString fileExt_;
    QString pNull_;
    bool started_ = false;

    QString appPath_;
    QString contentPath_;
    KIVDatabase mainDb_;
    // The add-on's own database, when the area lies in its folder.
    std::unique_ptr<KIVDatabase> contentDb_;
    std::unique_ptr<ClassType3> content_;
    QList<typeType3> records_;
    qint32 currentRecord_ = 0;
    QList<typeType3text> pages_;
    qint16 currentPage_ = 0;
    QList<typeScreen> screens_;
    // The texts of the page and media headers, by text id.
    QHash<QString, QString> headerTexts_;
    // Counts the starts, so that a modal window's answer is dropped when
    // the host started another area while it was open.
    quint32 starts_ = 0;
    std::unique_ptr<frmIndex> index_;
};

} // namespace kiv
