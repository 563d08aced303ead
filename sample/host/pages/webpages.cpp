// The title's HTML pages: the information page behind InfoWeb, a help page
// as the print room opens it, and the club shop.
#include "host/SampleHostPage.h"

#include <KIVCommon2/content/InfoWeb.h>
#include <KIVCommon2/content/frmHelpWeb.h>
#include <KIVCommon2/content/frmShopWeb.h>
#include <KIVCommon2/platform/KivError.h>

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <functional>

namespace kiv::sample {
namespace {

class WebPagesPage : public QWidget {
public:
    explicit WebPagesPage(const QString& appPath) : appPath_(appPath)
    {
        info_->setFixedSize(80, 28);
        form_->addRow(QStringLiteral("InfoWeb control"), info_);
        addAction(QStringLiteral("Information page (%1)").arg(info_->sWebPage()), [this] {
            if (!info_->pageExists(appPath_))
                return QStringLiteral("the title has no information page: the host would hide this button");
            info_->showInfo(appPath_);
            return QStringLiteral("information window closed");
        });
        addAction(QStringLiteral("Help page, as the print room opens it"), [this] {
            frmHelpWeb help(window());
            help.start(nullptr, appPath_, QStringLiteral("help\\print.htm"));
            return QStringLiteral("help window closed");
        });
        addAction(QStringLiteral("Club shop (shop\\*.htm)"), [this] {
            frmShopWeb shop(window());
            shop.start(nullptr, appPath_, QStringLiteral("shop\\"), QStringLiteral(".htm"));
            return QStringLiteral("shop window closed");
        });
        result_->setWordWrap(true);
        form_->addRow(QStringLiteral("Result"), result_);
    }

private:
    void addAction(const QString& caption, std::function<QString()> act)
    {
        auto* button = new QPushButton(caption, this);
        connect(button, &QPushButton::clicked, this, [this, act] {
            try {
                result_->setText(act());
            } catch (const KivError& error) {
                result_->setText(QStringLiteral("failed: ") + error.description());
            }
        });
        form_->addRow(button);
    }

    QString appPath_;
    QFormLayout* form_ = new QFormLayout(this);
    InfoWeb* info_ = new InfoWeb(this);
    QLabel* result_ = new QLabel(QStringLiteral("-"), this);
};

const SampleHostPage::Registration registration{QStringLiteral("Web pages"), 40,
                                                [](const QString& appPath) { return new WebPagesPage(appPath); }};

} // namespace
} // namespace kiv::sample
