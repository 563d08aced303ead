#include "support/PdfPages.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kiv::test {

QImage renderPdfPage(const QString& pdfPath, int dotsPerInch)
{
    QTemporaryDir folder;
    const QString prefix = folder.filePath(QStringLiteral("page"));
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QString::number(dotsPerInch), QStringLiteral("-f"), QStringLiteral("1"),
                    QStringLiteral("-singlefile"), QStringLiteral("-png"), pdfPath, prefix});
    if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitStatus() != QProcess::NormalExit || pdftoppm.exitCode() != 0) {
        ADD_FAILURE() << "pdftoppm failed on " << pdfPath.toStdString() << ": "
                      << pdftoppm.readAllStandardError().toStdString() << pdftoppm.errorString().toStdString();
        return {};
    }
    QImage page(prefix + QStringLiteral(".png"));
    if (page.isNull())
        ADD_FAILURE() << "pdftoppm wrote no page for " << pdfPath.toStdString();
    return page.convertToFormat(QImage::Format_RGB32);
}

} // namespace kiv::test
