#pragma once

#include <QImage>
#include <QString>

namespace kiv::test {

// The first page of a PDF file as pdftoppm (poppler-utils) renders it at
// `dotsPerInch`; a null picture, with the test failed, when it cannot.
QImage renderPdfPage(const QString& pdfPath, int dotsPerInch);

} // namespace kiv::test
