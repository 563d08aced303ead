// Texts, data values, settings and text fitting from the sample title.
#include "host/SampleHostPage.h"

#include <KIVCommon2/common/Strings.h>
#include <KIVCommon2/common/kivTextManipulation.h>
#include <KIVCommon2/common/kivapp.h>

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kiv::sample {
namespace {

QLabel* whiteLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: white;"));
    return label;
}

QWidget* foundationPage(const QString& appPath)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* strings = new Strings(page);
    strings->start(appPath);
    layout->addWidget(strings);

    auto* form = new QFormLayout;
    layout->addLayout(form);
    QString welcome = strings->getString(appPath, QStringLiteral("sample_welcome"));
    const QString team = strings->getData(appPath, QStringLiteral("team_name"));
    form->addRow(whiteLabel(QStringLiteral("Title text"), page),
                 whiteLabel(strings->getString(appPath, QStringLiteral("sample_title")), page));
    form->addRow(whiteLabel(QStringLiteral("With placeholder"), page),
                 whiteLabel(FillPlaceholders(welcome, team), page));
    form->addRow(whiteLabel(QStringLiteral("Settings key"), page),
                 whiteLabel(strings->getData(appPath, QStringLiteral("registrypath")), page));
    form->addRow(whiteLabel(QStringLiteral("App volume"), page),
                 whiteLabel(QString::number(strings->getAppVolume()), page));

    const QString longText = strings->getString(appPath, QStringLiteral("sample_long"));
    for (int width : {320, 200, 120}) {
        form->addRow(whiteLabel(QStringLiteral("Shortened to %1 px").arg(width), page),
                     whiteLabel(AbbreviateText(longText, width, QStringLiteral("Arial"), 10, false, false,
                                               QStringLiteral("..."), true),
                                page));
    }
    MeasureContext context;
    SelectMeasureFont(QStringLiteral("Arial"), 10, false, false, context);
    QStringList lines;
    WrapTextToWidth(context, StripCarriageReturns(longText), 260, lines);
    form->addRow(whiteLabel(QStringLiteral("Wrapped to 260 px"), page),
                 whiteLabel(lines.join(QLatin1Char('\n')), page));
    layout->addStretch();
    return page;
}

const SampleHostPage::Registration registration{QStringLiteral("Texts and settings"), 10, foundationPage};

} // namespace
} // namespace kiv::sample
