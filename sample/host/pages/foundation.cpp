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

// Builds a page of name and value rows that shows texts, data values and the volume read through
// one Strings widget, followed by a long text fitted to several pixel widths. The Strings widget
// is started before anything is looked up in it. The value labels wrap by default, while row names
// and fitted texts switch wrapping off. Fitted texts also take their font from the measuring
// context, so that context has to be set up before the first of them is made.
QLabel* whiteLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: white;"));
    return label;
}

// The name of a row, on one line.
QLabel* rowName(const QString& text, QWidget* parent)
{
    QLabel* label = whiteLabel(text, parent);
    label->setWordWrap(false);
    return label;
}

QWidget* foundationPage(const QString& appPath)
{
    // Created without a parent, so the caller takes it over. The labels, layouts and Strings
    // widget belong to it and go with it.
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* strings = new Strings(page);
    strings->start(appPath);
    layout->addWidget(strings);

    auto* form = new QFormLayout;
    layout->addLayout(form);
    QString welcome = strings->getString(appPath, QStringLiteral("sample_welcome"));
    const QString team = strings->getData(appPath, QStringLiteral("team_name"));
    form->addRow(rowName(QStringLiteral("Title text"), page),
                 whiteLabel(strings->getString(appPath, QStringLiteral("sample_title")), page));
    form->addRow(rowName(QStringLiteral("With placeholder"), page), whiteLabel(FillPlaceholders(welcome, team), page));
    form->addRow(rowName(QStringLiteral("Settings key"), page),
                 whiteLabel(strings->getData(appPath, QStringLiteral("registrypath")), page));
    form->addRow(rowName(QStringLiteral("App volume"), page),
                 whiteLabel(QString::number(strings->getAppVolume()), page));

    // The fitted texts are shown in the very font they were measured in
    // (Arial 10 at the screen's resolution), so each stays within its width.
    const QString longText = strings->getString(appPath, QStringLiteral("sample_long"));
    MeasureContext context;
    SelectMeasureFont(QStringLiteral("Arial"), 10, false, false, context);
    // Captures by reference, so it must not outlive this function. Wrapping is off so that the
    // label shows exactly the line breaks the fitting produced.
    const auto fitted = [&](const QString& text) {
        QLabel* label = whiteLabel(text, page);
        label->setWordWrap(false);
        label->setFont(context.font);
        return label;
    };
    // Each width shortens the full text again, not the result of the wider one before.
    for (int width : {320, 200, 120}) {
        form->addRow(rowName(QStringLiteral("Shortened to %1 px").arg(width), page),
                     fitted(AbbreviateText(longText, width, QStringLiteral("Arial"), 10, false, false,
                                           QStringLiteral("..."), true)));
    }
    QStringList lines;
    // The wrapped lines are joined with line feeds below, and with label wrapping off those are
    // the only breaks shown.
    WrapTextToWidth(context, StripCarriageReturns(longText), 260, lines);
    form->addRow(rowName(QStringLiteral("Wrapped to 260 px"), page), fitted(lines.join(QLatin1Char('\n'))));
    layout->addStretch();
    return page;
}

const SampleHostPage::Registration registration{QStringLiteral("Texts and settings"), 10, foundationPage};

} // namespace
} // namespace kiv::sample
