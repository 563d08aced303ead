// The title's HTML pages: the information page behind InfoWeb, a help page
// as the print room opens it, and the club shop.
#include "host/ActionPage.h"
#include "host/SampleHostPage.h"

#include <KIVCommon2/content/InfoWeb.h>
#include <KIVCommon2/content/frmHelpWeb.h>
#include <KIVCommon2/content/frmShopWeb.h>

#include <QFormLayout>

namespace kiv::sample {
namespace {

class WebPagesPage : public ActionPage {
public:
    explicit WebPagesPage(const QString& appPath) : appPath_(appPath)
    {
        info_->setFixedSize(80, 28);
        form().insertRow(0, QStringLiteral("InfoWeb control"), info_);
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
    }

private:
    QString appPath_;
    InfoWeb* info_ = new InfoWeb(this);
};

const SampleHostPage::Registration registration{QStringLiteral("Web pages"), 40,
                                                [](const QString& appPath) { return new WebPagesPage(appPath); }};

} // namespace
} // namespace kiv::sample
