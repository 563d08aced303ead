#include "content/InfoWeb.h"
#include "content/InfoWeb_p.h"

#include "common/KIVDatabase.h"
#include "common/PropertyBag.h"
#include "common/ScopedWindow.h"
#include "common/kivFile.h"
#include "content/Manifests.h"
#include "content/frmInfoWeb.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kiv {
namespace {

const QString kDefaultPage = QStringLiteral("help\\info.htm");

const QList<PersistedProperty>& persisted()
{
    static const QList<PersistedProperty> properties{{"sWebPage", "sWebPage", kDefaultPage}};
    return properties;
}

using Kind = TitleRequirement::Kind;

} // namespace

// The page it offers.
const TitleManifest::PlacedEntries& manifests::infoWeb()
{
    static const TitleManifest::PlacedEntries placedRequirements{
        InfoWeb::staticMetaObject, [](const PropertyBag& properties, Database*) -> QList<TitleRequirement> {
            return {{Kind::File,
                     PlacedText(properties, persisted(), "sWebPage"),
                     {},
                     {},
                     QStringLiteral("the information page is not offered (pageExists is false)")}};
        }};
    return placedRequirements;
}

InfoWeb::InfoWeb(QWidget* parent) : QWidget(parent), d(std::make_unique<InfoWebPrivate>())
{
    d->webPage_ = kDefaultPage;
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::black);
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);
    auto* caption = new QLabel(QStringLiteral("InfoWeb"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
}

bool InfoWeb::pageExists(const QString& pApppath) const
{
    return FileExists(pApppath + d->webPage_);
}

void InfoWeb::showInfo(const QString& pApppath)
{
    if (!pageExists(pApppath))
        return;
    KIVDatabase db;
    db.start(pApppath);
    const ScopedWindow<frmInfoWeb> window(this);
    window->start(&db, pApppath, d->webPage_);
    window->showModal();
}

void InfoWeb::setSWebPage(const QString& page)
{
    d->webPage_ = page;
    emit propertyChanged(QStringLiteral("sWebPage"));
}

void InfoWeb::readProperties(const PropertyBag& bag)
{
    ReadPersistedProperties(*this, bag, persisted());
}

void InfoWeb::writeProperties(PropertyBag& bag) const
{
    WritePersistedProperties(*this, bag, persisted());
}

QString InfoWeb::sWebPage() const
{
    return d->webPage_;
}

InfoWeb::~InfoWeb() = default;

} // namespace kiv
