// The skinned message box, the guide prompt and media on a disc.
#include "host/SampleHostPage.h"

#include "common/Strings.h"
#include "common/kivFile.h"
#include "platform/fake/FakeDrives.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kiv::sample {
namespace {

const QString kDiscFolder = QStringLiteral("discvideo\\");
const QString kDiscFile = QStringLiteral("goal.kiv");

// Resolves the media file on a disc with the drives given; nullptr uses the
// machine's own.
QString resolveWith(Strings& strings, const QString& appPath, Drives* drives)
{
    Drives::install(drives);
    const QString path = ResolveMediaPath(strings.database(), appPath, kDiscFolder, kDiscFile);
    Drives::install(nullptr);
    return path;
}

QWidget* dialogsPage(const QString& appPath)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* strings = new Strings(page);
    strings->start(appPath);
    layout->addWidget(strings);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    auto* result = new QLabel(QStringLiteral("-"), page);
    result->setStyleSheet(QStringLiteral("color: white;"));
    result->setWordWrap(true);

    auto addAction = [&](const QString& caption, QWidget* extra, std::function<QString()> act) {
        auto* button = new QPushButton(caption, page);
        QObject::connect(button, &QPushButton::clicked, page, [result, act] { result->setText(act()); });
        form->addRow(button, extra);
    };
    const auto answer = [](bool ok) { return ok ? QStringLiteral("answered OK") : QStringLiteral("cancelled"); };

    addAction(QStringLiteral("Message box (OK only)"), nullptr, [=] {
        return answer(
            strings->messageBox(appPath, strings->getString(appPath, QStringLiteral("sample_dialogs_notice")), false));
    });
    addAction(QStringLiteral("Message box with a choice"), nullptr, [=] {
        return answer(
            strings->messageBox(appPath, strings->getString(appPath, QStringLiteral("sample_dialogs_question")), true));
    });
    auto* console = new QSpinBox(page);
    console->setRange(1, 10);
    addAction(QStringLiteral("Guide prompt for console"), console, [=] {
        return strings->goGuide(appPath, qint16(console->value()))
                   ? QStringLiteral("go to the guide")
                   : QStringLiteral("no guide (declined, switched off, or already asked by this page)");
    });

    const auto located = [](const QString& path) {
        return path.isEmpty() ? QStringLiteral("not found: \"\"") : QStringLiteral("found at ") + path;
    };
    addAction(QStringLiteral("Media on disc 2, this machine's drives"), nullptr,
              [=] { return located(resolveWith(*strings, appPath, nullptr)); });
    addAction(QStringLiteral("Media on disc 2, simulated empty drive"), nullptr, [=] {
        FakeDrives empty;
        empty.drives.append({appPath + QStringLiteral("nodisc/"), QString()});
        return located(resolveWith(*strings, appPath, &empty));
    });
    addAction(QStringLiteral("Media on disc 2, sample disc in a simulated drive"), nullptr, [=] {
        FakeDrives inserted;
        inserted.drives.append({appPath + QStringLiteral("disc2/"), QStringLiteral("ROVERS_DISC2")});
        return located(resolveWith(*strings, appPath, &inserted));
    });
    form->addRow(new QLabel(QStringLiteral("Result"), page), result);
    layout->addStretch();
    return page;
}

const SampleHostPage::Registration registration{QStringLiteral("Dialogs and discs"), 20, dialogsPage};

} // namespace
} // namespace kiv::sample
