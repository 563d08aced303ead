#include "host/SampleHostPage.h"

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

} // namespace kiv::sample
