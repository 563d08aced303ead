#include "host/SampleHostPage.h"

#include <QLabel>

namespace kiv::sample {

QList<SampleHostPage>& SampleHostPage::all()
{
    static QList<SampleHostPage> pages;
    return pages;
}

SampleHostPage::Registration::Registration(const QString& title, int order,
                                           std::function<QWidget*(const QString& appPath)> create)
{
    all().append({title, order, std::move(create)});
}

QLabel* pageCaption(const QString& text, QRect geometry, QWidget* page)
{
    auto* label = new QLabel(text, page);
    label->setGeometry(geometry);
    label->setStyleSheet(QStringLiteral("color: white;"));
    label->setWordWrap(true);
    return label;
}

} // namespace kiv::sample
