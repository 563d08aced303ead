// The Designer plugin as a title maker meets it: the controls in the widget
// box with their published properties and defaults, and a form holding
// every control with other values, loaded by QUiLoader through the plugin
// and compiled by uic, each control reading what the form says.
#include "ui_EveryControl.h"

#include <KIVCommon2/common/PropertyBag.h>
#include <KIVCommon2/common/Strings.h>
#include <KIVCommon2/common/kivButton.h>
#include <KIVCommon2/common/kivScrollbox.h>
#include <KIVCommon2/common/noEntry.h>
#include <KIVCommon2/common/noEntrySquare.h>
#include <KIVCommon2/content/InfoWeb.h>
#include <KIVCommon2/content/type3.h>
#include <KIVCommon2/games/games.h>
#include <KIVCommon2/games/guessWhoJunior1.h>
#include <KIVCommon2/print/output/printCenter.h>
#include <KIVCommon2/sound/sound.h>
#include <KIVCommon2/video/KIVVideoPlayer.h>
#include <KIVCommon2/video/screenVer2.h>
#include <KIVCommon2/video/videoNav.h>

#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMetaProperty>
#include <QPluginLoader>
#include <QTemporaryDir>
#include <QUiLoader>

#include <functional>
#include <map>
#include <memory>

#include <gtest/gtest.h>

using namespace kiv;

namespace {

using Values = std::map<QString, QVariant>;

// A control of the library as the plugin offers it: its class, how it
// writes its persisted properties, its published properties with their
// defaults, and the other values EveryControl.ui gives it.
struct Control {
    const QMetaObject* metaObject;
    const char* objectName; // in EveryControl.ui
    std::function<void(QWidget&, PropertyBag&)> writeProperties;
    Values defaults;
    Values onTheForm;
};

template <class T> std::function<void(QWidget&, PropertyBag&)> writerOf()
{
    return [](QWidget& w, PropertyBag& bag) { static_cast<T&>(w).writeProperties(bag); };
}

// Controls without persisted properties.
void writesNothing(QWidget&, PropertyBag&) {}

const QString s(const char* text)
{
    return QString::fromUtf8(text);
}

const std::vector<Control>& controls()
{
    static const std::vector<Control> all{
        {&kivButton::staticMetaObject,
         "kivButton_play",
         writerOf<kivButton>(),
         {{s("Enabled"), true},
          {s("sfnButtonUp"), s("up.kiv")},
          {s("sfnButtonDown"), s("down.kiv")},
          {s("sfnButtonDisabled"), s("cover_plate.kiv")},
          {s("sfnButtonNoEntry"), s("no_entry.kiv")},
          {s("sfnSoundMouseDown"), s("")},
          {s("sfnSoundMouseUp"), s("")},
          {s("sfnButtonPath"), s("data3\\b\\")},
          {s("bOptionButton"), false},
          {s("ButtonShape"), s("StandardRound")}},
         {{s("Enabled"), false},
          {s("sfnButtonUp"), s("play_up.kiv")},
          {s("sfnButtonDown"), s("play_down.kiv")},
          {s("sfnButtonDisabled"), s("play_off.kiv")},
          {s("sfnButtonNoEntry"), s("play_no.kiv")},
          {s("sfnSoundMouseDown"), s("g1_s01")},
          {s("sfnSoundMouseUp"), s("g1_s02")},
          {s("sfnButtonPath"), s("skin\\")},
          {s("bOptionButton"), true},
          {s("ButtonShape"), s("StandardSquare")}}},
        // The list's persisted "enabled" is QWidget's own property.
        {&kivScrollbox::staticMetaObject,
         "kivScrollbox_places",
         writerOf<kivScrollbox>(),
         {{s("enabled"), true}},
         {{s("enabled"), false}}},
        {&noEntry::staticMetaObject, "noEntry_sign", writesNothing, {}, {}},
        {&noEntrySquare::staticMetaObject, "noEntrySquare_sign", writesNothing, {}, {}},
        {&Strings::staticMetaObject, "Strings_texts", writesNothing, {}, {}},
        {&sound::staticMetaObject, "sound_fx", writesNothing, {}, {}},
        {&KIVVideoPlayer::staticMetaObject,
         "KIVVideoPlayer_clip",
         writerOf<KIVVideoPlayer>(),
         {{s("wind_seconds"), 1.0}, {s("sLoadingPicture"), s("res\\loading.kiv")}},
         {{s("wind_seconds"), 2.5}, {s("sLoadingPicture"), s("res\\wait.kiv")}}},
        {&screenVer2::staticMetaObject,
         "screenVer2_main",
         writerOf<screenVer2>(),
         {{s("sLoadingPicture"), s("data3\\loading.kiv")}},
         {{s("sLoadingPicture"), s("data3\\wait.kiv")}}},
        {&videoNav::staticMetaObject,
         "videoNav_tour",
         writerOf<videoNav>(),
         {{s("VidPath"), s("3\\")}, {s("VidExt"), s(".kiv")}, {s("sTablePrefix"), s("videotour")}},
         {{s("VidPath"), s("tour\\")}, {s("VidExt"), s(".vid")}, {s("sTablePrefix"), s("museum")}}},
        {&InfoWeb::staticMetaObject,
         "InfoWeb_info",
         writerOf<InfoWeb>(),
         {{s("sWebPage"), s("help\\info.htm")}},
         {{s("sWebPage"), s("help\\about.htm")}}},
        {&type3::staticMetaObject,
         "type3_history",
         writerOf<type3>(),
         {{s("sTablePrefix"), s("prefix")},
          {s("sMediaPath"), s("path\\")},
          {s("iScreenCount"), 1},
          {s("sFileExt"), s(".kiv")},
          {s("sPNull"), s("data3\\pnull.kiv")}},
         {{s("sTablePrefix"), s("history")},
          {s("sMediaPath"), s("media\\")},
          {s("iScreenCount"), 2},
          {s("sFileExt"), s(".png")},
          {s("sPNull"), s("data3\\blank.kiv")}}},
        {&guessWhoJunior1::staticMetaObject, "guessWhoJunior1_game", writesNothing, {}, {}},
        {&games::staticMetaObject,
         "games_launcher",
         writerOf<games>(),
         {{s("shopdir"), s("shop\\")},
          {s("ShopExt"), s(".htm")},
          {s("PicGalleryPath"), s("gallery\\")},
          {s("PicGalleryExt"), s(".kiv")},
          {s("guesswho_directory"), s("ts\\p")},
          {s("guesswho_table"), s("person")},
          {s("guesswho_fileext"), s(".kiv")}},
         {{s("shopdir"), s("store\\")},
          {s("ShopExt"), s(".html")},
          {s("PicGalleryPath"), s("pictures\\")},
          {s("PicGalleryExt"), s(".png")},
          {s("guesswho_directory"), s("faces\\f")},
          {s("guesswho_table"), s("players")},
          {s("guesswho_fileext"), s(".jpg")}}},
        {&printCenter::staticMetaObject, "printCenter_old", writesNothing, {}, {}},
    };
    return all;
}

QString className(const Control& c)
{
    return QString::fromLatin1(c.metaObject->className());
}

// The properties Designer shows for a control beyond QWidget's.
QStringList designableOwnProperties(const QMetaObject& metaObject)
{
    QStringList names;
    for (int i = QWidget::staticMetaObject.propertyCount(); i < metaObject.propertyCount(); ++i) {
        if (metaObject.property(i).isDesignable())
            names.append(QString::fromLatin1(metaObject.property(i).name()));
    }
    return names;
}

Values persisted(const Control& c, QWidget& control)
{
    MemoryPropertyBag bag;
    c.writeProperties(control, bag);
    Values values;
    for (const auto& [name, value] : c.defaults) {
        if (bag.contains(name))
            values[name] = bag.readProperty(name, {});
    }
    return values;
}

class DesignerPluginTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        loader_ = new QPluginLoader(QStringLiteral(KIV_DESIGNER_PLUGIN));
        ASSERT_TRUE(loader_->load()) << loader_->errorString().toStdString();
        collection_ = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(loader_->instance());
        ASSERT_NE(collection_, nullptr);
    }

    static QDesignerCustomWidgetInterface* pluginOf(const QString& name)
    {
        for (QDesignerCustomWidgetInterface* w : collection_->customWidgets()) {
            if (w->name() == name)
                return w;
        }
        return nullptr;
    }

    // A form (EveryControl.ui unless told) as QUiLoader makes it through the
    // built plugin.
    static std::unique_ptr<QWidget> loadForm(const QString& path = QStringLiteral(KIV_EVERY_CONTROL_UI))
    {
        QUiLoader loader;
        loader.clearPluginPaths();
        loader.addPluginPath(QStringLiteral(KIV_DESIGNER_PLUGIN_PATH) + QStringLiteral("/designer"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        std::unique_ptr<QWidget> form(loader.load(&file));
        EXPECT_TRUE(form) << loader.errorString().toStdString();
        return form;
    }

    static QPluginLoader* loader_;
    static QDesignerCustomWidgetCollectionInterface* collection_;
};

QPluginLoader* DesignerPluginTest::loader_ = nullptr;
QDesignerCustomWidgetCollectionInterface* DesignerPluginTest::collection_ = nullptr;

TEST_F(DesignerPluginTest, OffersEveryControlWithItsPublicHeader)
{
    QStringList offered;
    for (QDesignerCustomWidgetInterface* w : collection_->customWidgets())
        offered.append(w->name());
    QStringList expected;
    for (const Control& c : controls())
        expected.append(className(c));
    EXPECT_EQ(offered, expected);

    for (QDesignerCustomWidgetInterface* w : collection_->customWidgets()) {
        SCOPED_TRACE(w->name().toStdString());
        EXPECT_EQ(w->group(), QStringLiteral("KIVCommon2"));
        EXPECT_FALSE(w->toolTip().isEmpty());
        EXPECT_FALSE(w->icon().isNull());
        EXPECT_FALSE(w->isContainer());
        EXPECT_TRUE(QFileInfo::exists(QStringLiteral(KIV_PUBLIC_INCLUDE_DIR "/") + w->includeFile()))
            << w->includeFile().toStdString();
        // The control as it is dropped on a form; its text properties are
        // names of files and tables, never translated.
        QDomDocument dom;
        ASSERT_TRUE(dom.setContent(w->domXml()));
        const QDomElement widget = dom.documentElement().firstChildElement(QStringLiteral("widget"));
        EXPECT_EQ(widget.attribute(QStringLiteral("class")), w->name());
        const QDomNodeList specs = dom.elementsByTagName(QStringLiteral("stringpropertyspecification"));
        for (int i = 0; i < specs.size(); ++i)
            EXPECT_EQ(specs.at(i).toElement().attribute(QStringLiteral("notr")), QStringLiteral("true"));
    }
}

// Each control is told apart in the widget box by its own picture.
TEST_F(DesignerPluginTest, EveryControlHasAnIconOfItsOwn)
{
    QList<QImage> icons;
    for (QDesignerCustomWidgetInterface* w : collection_->customWidgets()) {
        const QImage icon = w->icon().pixmap(22, 22).toImage();
        for (qsizetype i = 0; i < icons.size(); ++i)
            EXPECT_NE(icon, icons[i]) << w->name().toStdString() << " looks like "
                                      << collection_->customWidgets().at(i)->name().toStdString();
        icons.append(icon);
    }
}

TEST_F(DesignerPluginTest, ShowsThePublishedPropertiesWithTheirDefaultsAndTheyAreThePersistedOnes)
{
    for (const Control& c : controls()) {
        SCOPED_TRACE(c.objectName);
        QDesignerCustomWidgetInterface* plugin = pluginOf(className(c));
        ASSERT_NE(plugin, nullptr);
        std::unique_ptr<QWidget> control(plugin->createWidget(nullptr));
        ASSERT_EQ(control->metaObject(), c.metaObject);
        QStringList published;
        for (const auto& [name, value] : c.defaults) {
            const int index = c.metaObject->indexOfProperty(name.toLatin1());
            ASSERT_GE(index, 0) << name.toStdString();
            EXPECT_TRUE(c.metaObject->property(index).isDesignable()) << name.toStdString();
            EXPECT_EQ(control->property(name.toLatin1()), value) << name.toStdString();
            if (index >= QWidget::staticMetaObject.propertyCount())
                published.append(name);
        }
        published.sort();
        QStringList shown = designableOwnProperties(*c.metaObject);
        shown.sort();
        EXPECT_EQ(shown, published);
        // What Designer saves is what the control persists, under the same
        // names and with the same defaults.
        EXPECT_EQ(persisted(c, *control), c.defaults);
    }
}

TEST_F(DesignerPluginTest, AFormLoadedByQUiLoaderOrCompiledByUicGivesEachControlItsProperties)
{
    std::unique_ptr<QWidget> loaded = loadForm();
    ASSERT_TRUE(loaded);
    QWidget compiled;
    Ui::EveryControl ui;
    ui.setupUi(&compiled);
    for (QWidget* form : {loaded.get(), &compiled}) {
        for (const Control& c : controls()) {
            SCOPED_TRACE(c.objectName);
            auto* control = form->findChild<QWidget*>(QString::fromLatin1(c.objectName));
            ASSERT_NE(control, nullptr);
            ASSERT_EQ(control->metaObject(), c.metaObject);
            EXPECT_EQ(persisted(c, *control), c.onTheForm);
        }
        // What the values did: the button took its square shape and is
        // disabled, the list does not select by click.
        auto* button = form->findChild<kivButton*>(QStringLiteral("kivButton_play"));
        EXPECT_EQ(button->size(), QSize(29, 26));
        EXPECT_FALSE(button->isEnabled());
        EXPECT_FALSE(form->findChild<kivScrollbox*>(QStringLiteral("kivScrollbox_places"))->Enabled());
        // The controls invisible at run time stay hidden on a host's screen.
        EXPECT_TRUE(form->findChild<sound*>()->isHidden());
        EXPECT_TRUE(form->findChild<games*>()->isHidden());
    }
}

TEST_F(DesignerPluginTest, TheButtonOfAFormShowsThePicturesItsPropertiesName)
{
    QTemporaryDir title;
    QDir().mkpath(title.filePath(QStringLiteral("skin")));
    for (const char* file : {"play_up.kiv", "play_down.kiv", "play_off.kiv", "play_no.kiv"}) {
        QImage picture(29, 26, QImage::Format_RGB32);
        picture.fill(Qt::green);
        ASSERT_TRUE(picture.save(title.filePath(QStringLiteral("skin/") + QLatin1String(file)), "PNG"));
    }
    std::unique_ptr<QWidget> form = loadForm();
    ASSERT_TRUE(form);
    auto* button = form->findChild<kivButton*>(QStringLiteral("kivButton_play"));
    button->start(title.path() + QLatin1Char('/'));
    EXPECT_EQ(button->shownState(), QStringLiteral("DISABLED"));
    for (const char* state : {"UP", "DOWN", "DISABLED", "NO_ENTRY"})
        EXPECT_TRUE(button->pictures().contains(QString::fromLatin1(state))) << state;
}

// The sample title's screens, as a title maker opens them in Designer: each
// control of the library on them is made by the plugin as that control.
TEST_F(DesignerPluginTest, TheSampleTitlesScreensLoadWithTheLibrarysControls)
{
    const QDir screens(QStringLiteral(KIV_SAMPLE_SCREENS_DIR));
    const QStringList forms = screens.entryList({QStringLiteral("*.ui")}, QDir::Files);
    ASSERT_FALSE(forms.isEmpty());
    for (const QString& name : forms) {
        QFile file(screens.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QDomDocument xml;
        ASSERT_TRUE(xml.setContent(&file)) << name.toStdString();
        std::unique_ptr<QWidget> form = loadForm(screens.filePath(name));
        ASSERT_TRUE(form) << name.toStdString();
        const QDomNodeList widgets = xml.elementsByTagName(QStringLiteral("widget"));
        int controls = 0;
        for (int i = 0; i < widgets.size(); ++i) {
            const QDomElement widget = widgets.at(i).toElement();
            const QString className = widget.attribute(QStringLiteral("class"));
            if (!className.startsWith(QLatin1String("kiv::")))
                continue;
            ++controls;
            const QObject* made = form->findChild<QObject*>(widget.attribute(QStringLiteral("name")));
            ASSERT_NE(made, nullptr) << name.toStdString();
            EXPECT_EQ(QLatin1String(made->metaObject()->className()), className)
                << name.toStdString() << " " << made->objectName().toStdString();
        }
        EXPECT_GT(controls, 0) << name.toStdString();
    }
}

} // namespace
