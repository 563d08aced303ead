#include "content/frmIndex.h"
#include "content/frmIndex_p.h"

#include "common/PictureButton.h"
#include "common/kivScrollbox.h"
#include "content/Manifests.h"

namespace kiv {
namespace {

using Kind = TitleRequirement::Kind;

const QString kBackground = QStringLiteral("data3\\ax_console_3_index.kiv");
const std::pair<QString, QString> kButtons[] = {
    {QStringLiteral("ok_up"), QStringLiteral("data3\\b\\c3_b2_up.kiv")},
    {QStringLiteral("ok_down"), QStringLiteral("data3\\b\\c3_b2_down.kiv")},
    {QStringLiteral("cancel_up"), QStringLiteral("data3\\b\\c3_b1_up.kiv")},
    {QStringLiteral("cancel_down"), QStringLiteral("data3\\b\\c3_b1_down.kiv")},
};
const QString kOkSound = QStringLiteral("g1_s08");
const QString kCancelSound = QStringLiteral("g1_s09");

const QString kComponent = QStringLiteral("frmIndex");
const QString kNoIndex = QStringLiteral("the content browser does not start");

} // namespace

const TitleManifest::Entries& manifests::frmIndex()
{
    static const TitleManifest::Entries requirements{kComponent,
                                                     {
                                                         {Kind::Picture, kBackground, {}, kComponent, kNoIndex},
                                                         {Kind::Picture, kButtons[0].second, {}, kComponent, kNoIndex},
                                                         {Kind::Picture, kButtons[1].second, {}, kComponent, kNoIndex},
                                                         {Kind::Picture, kButtons[2].second, {}, kComponent, kNoIndex},
                                                         {Kind::Picture, kButtons[3].second, {}, kComponent, kNoIndex},
                                                     }};
    return requirements;
}

frmIndex::frmIndex(QWidget* owner)
    : KivWindow({368, 496}, 48, Placement::CentredOnScreen, owner), d(std::make_unique<frmIndexPrivate>())
{
    setWindowTitle(QStringLiteral("Index"));
    d->scroll = new kivScrollbox(this);
    d->scroll->setObjectName(QStringLiteral("scroll"));
    d->scroll->setGeometry(46, 45, 272, 351);
    PictureButton* ok = addButton(QStringLiteral("ok"), {226, 422}, kOkSound);
    ok->setObjectName(QStringLiteral("Image_ok"));
    PictureButton* cancel = addButton(QStringLiteral("cancel"), {72, 422}, kCancelSound);
    cancel->setObjectName(QStringLiteral("Image_cancel"));
    for (PictureButton* button : {ok, cancel})
        button->resize(66, 62);
    connect(d->scroll, &kivScrollbox::Chosen, this, &frmIndex::chosen);
    connect(d->scroll, &kivScrollbox::CloseClicked, this, &QWidget::hide);
    connect(ok, &PictureButton::clicked, this, &QWidget::hide);
    connect(cancel, &PictureButton::clicked, this, [this] {
        d->selected_.clear();
        hide();
    });
}

void frmIndex::start(KIVDatabase&, const QString& pApppath)
{
    setAppPath(pApppath);
    for (const auto& [key, file] : kButtons)
        loadImage(key, file);
    loadBackground(kBackground);
    for (const char* role : {"ok", "cancel"})
        button(QLatin1String(role))->showUp();
}

void frmIndex::add(const QString& pKey, const QString& pName, quint8 byLevel)
{
    d->scroll->add(pKey, pName, byLevel);
}

void frmIndex::showIndex(const QString& pString, bool pKey, bool noSelection)
{
    d->scroll->setListEnabled(!noSelection);
    d->scroll->selectItem(pString, pKey, true);
    if (noSelection)
        d->scroll->noHighlight();
    showModal();
}

void frmIndex::selectFirst()
{
    d->scroll->selectFirstItem();
}

void frmIndex::chosen(const QString& pKey)
{
    d->selected_ = pKey;
}

QString frmIndex::selected_item() const
{
    return d->selected_;
}

frmIndex::~frmIndex() = default;

} // namespace kiv
