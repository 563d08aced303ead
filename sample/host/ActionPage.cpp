/*
 * Builds a form whose result row is added first; addAction then inserts each button before the
 * last row, so buttons keep their order of adding.
 */
#include "host/ActionPage.h"

#include <KIVCommon2/platform/KivError.h>

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace kiv::sample {

ActionPage::ActionPage() : form_(new QFormLayout(this)), result_(new QLabel(QStringLiteral("-"), this))
{
    result_->setWordWrap(true);
    form_->addRow(QStringLiteral("Result"), result_);
}

void ActionPage::addAction(const QString& caption, std::function<QString()> act)
{
    auto* button = new QPushButton(caption, this);
    // The lambda holds its own copy of act, since clicks come after addAction has returned.
    connect(button, &QPushButton::clicked, this, [this, act] {
        try {
            result_->setText(act());
        } catch (const KivError& error) {
            result_->setText(QStringLiteral("failed: ") + error.description());
        }
    });
    // Above the result.
    form_->insertRow(form_->rowCount() - 1, button);
}

} // namespace kiv::sample
