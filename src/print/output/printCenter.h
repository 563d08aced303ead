#pragma once

#include "../../platform/KivExport.h"

#include <QString>
#include <QWidget>

namespace kiv {

// The print centre control of older titles. Titles still place it and call
// its preview; printing is the print room's, so it has nothing to show.
class KIV_EXPORT printCenter : public QWidget {
    Q_OBJECT
public:
    explicit printCenter(QWidget* parent = nullptr);

    // Takes the title folder and a page and leaves both as they are.
    void printPreview(QString& pApppath, QString& pWebPage);
};

} // namespace kiv
