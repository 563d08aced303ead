#pragma once

#include "../../platform/KivExport.h"

#include <QString>
#include <QWidget>
#include <memory>

namespace kiv {

class printCenterPrivate;

// The print centre control of older titles. Titles still place it and call
// its preview; printing is the print room's, so it has nothing to show.
class KIV_EXPORT printCenter : public QWidget {
    Q_OBJECT
public:
    explicit printCenter(QWidget* parent = nullptr);
    ~printCenter() override;

    // Takes the title folder and a page and leaves both as they are.
    void printPreview(QString& pApppath, QString& pWebPage);

private:
    // Empty today: what the class comes to hold goes here, not into this header.
    std::unique_ptr<printCenterPrivate> const d;
};

} // namespace kiv
