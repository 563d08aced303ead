#include "print/output/printCenter.h"

namespace kiv {

printCenter::printCenter(QWidget* parent) : QWidget(parent)
{
    hide();
}

void printCenter::printPreview(QString&, QString&) {}

} // namespace kiv
