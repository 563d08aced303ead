// The skinned message box, the guide prompt and media on a disc.
#include "host/SampleHostPage.h"

#include <KIVCommon2/common/Strings.h>
#include <KIVCommon2/common/kivFile.h>
#include <KIVCommon2/platform/fake/FakeDrives.h>

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace kiv::sample {
namespace {

// Each button runs one dialog of the library and shows what it answered.
class DialogsPage : public QWidget {
public:
    // The member initialisers below have already run, in declaration order, so the layout and the
    // widgets exist when this body starts. strings_ is started first because every text the
    // buttons look up later goes through it.
    explicit DialogsPage(const QString& appPath) : appPath_(appPath)
    {
        strings_->start(appPath_);
        strings_->setFixedSize(strings_->sizeHint());
        form_->addRow(strings_);
        addAction(QStringLiteral("Message box (OK only)"), nullptr,
                  [this] { return answer(strings_->messageBox(appPath_, text("sample_dialogs_notice"), false)); });
        addAction(QStringLiteral("Message box with a choice"), nullptr,
                  [this] { return answer(strings_->messageBox(appPath_, text("sample_dialogs_question"), true)); });
        // The range keeps the value well inside qint16, so the cast in the guide prompt's action
        // cannot lose anything.
        console_->setRange(1, 10);
        console_->setMaximumWidth(60);
        addAction(QStringLiteral("Guide prompt for console"), console_, [this] {
            return strings_->goGuide(appPath_, qint16(console_->value()))
                       ? QStringLiteral("go to the guide")
                       : QStringLiteral("no guide (declined, switched off, or already asked by this page)");
        });
        addAction(QStringLiteral("Media on disc 2, this machine's drives"), nullptr,
                  [this] { return resolveWith(nullptr); });
        addAction(QStringLiteral("Media on disc 2, simulated empty drive"), nullptr, [this] {
            // The simulated drives live on the stack of this click only. That is enough because
            // resolveWith uninstalls them again before it returns.
            fake::FakeDrives empty;
            empty.drives.append({appPath_ + QStringLiteral("nodisc/"), QString()});
            return resolveWith(&empty);
        });
        addAction(QStringLiteral("Media on disc 2, sample disc in a simulated drive"), nullptr, [this] {
            fake::FakeDrives inserted;
            inserted.drives.append({appPath_ + QStringLiteral("disc2/"), QStringLiteral("ROVERS_DISC2")});
            return resolveWith(&inserted);
        });
        result_->setWordWrap(true);
        form_->addRow(QStringLiteral("Result"), result_);
    }

private:
    // Stores act in the click handler and runs it at each click, putting the string it returns
    // into the result label. extra shares the button's row and may be null when the action needs
    // no input.
    void addAction(const QString& caption, QWidget* extra, std::function<QString()> act)
    {
        auto* button = new QPushButton(caption, this);
        connect(button, &QPushButton::clicked, this, [this, act] { result_->setText(act()); });
        form_->addRow(button, extra);
    }

    QString text(const char* id) { return strings_->getString(appPath_, QLatin1String(id)); }

    static QString answer(bool ok) { return ok ? QStringLiteral("answered OK") : QStringLiteral("cancelled"); }

    // Resolve the sample's media file on disc 2 with these drives (nullptr:
    // the machine's own).
    QString resolveWith(Drives* drives)
    {
        // The drives are installed for this one lookup, because ResolveMediaPath takes no drives
        // argument.
        installService<Drives>(drives);
        const QString path =
            ResolveMediaPath(strings_->database(), appPath_, QStringLiteral("discvideo\\"), QStringLiteral("goal.kiv"));
        // Must happen before returning: the caller's drives are locals, and a pointer left
        // installed would outlive them.
        installService<Drives>(nullptr);
        // An empty path is the failure answer of the lookup, so it is shown as an empty pair of
        // quotes.
        return path.isEmpty() ? QStringLiteral("not found: \"\"") : QStringLiteral("found at ") + path;
    }

    QString appPath_;
    // Constructing the layout with the page as parent also makes it the page's layout, so the rows
    // added later become children of the page and are deleted with it.
    QFormLayout* form_ = new QFormLayout(this);
    Strings* strings_ = new Strings(this);
    QSpinBox* console_ = new QSpinBox(this);
    QLabel* result_ = new QLabel(QStringLiteral("-"), this);
};

// Constructed during static initialisation, which hands over the caption and a factory. The page
// itself is built only when the factory is called.
const SampleHostPage::Registration registration{QStringLiteral("Dialogs and discs"), 20,
                                                [](const QString& appPath) { return new DialogsPage(appPath); }};

} // namespace
} // namespace kiv::sample
