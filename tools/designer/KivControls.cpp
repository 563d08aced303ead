#include "KivControls.h"

#include "ControlPlugin.h"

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

namespace kiv::designer {
namespace {

using Face = DesignFace::Kind;

template <class Control>
ControlDescription describe(const char* header, const char* toolTip, Pictogram pictogram, QSize designSize,
                            Face face = Face::None, const char* caption = "")
{
    return {&Control::staticMetaObject,
            QStringLiteral("KIVCommon2/") + QLatin1String(header),
            QString::fromUtf8(toolTip),
            designSize,
            face,
            QString::fromUtf8(caption),
            pictogram,
            [](QWidget* parent) -> QWidget* { return new Control(parent); }};
}

std::vector<ControlDescription> descriptions()
{
    return {
        describe<kivButton>("common/kivButton.h", "Skinned picture button: a picture per state, shapes, option mode",
                            Pictogram::Button, {57, 57}, Face::Magenta),
        describe<kivScrollbox>("common/kivScrollbox.h", "Skinned list with levels, arrows, track and thumb",
                               Pictogram::List, {320, 240}, Face::List, "kivScrollbox"),
        describe<noEntry>("common/noEntry.h", "Round no-entry sign, shown for one second", Pictogram::NoEntry,
                          {60, 60}),
        describe<noEntrySquare>("common/noEntrySquare.h", "No-entry sign showing a picture of the title",
                                Pictogram::NoEntryCard, {60, 60}, Face::Caption, "noEntrySquare"),
        describe<Strings>("common/Strings.h", "The title's texts, data values and one-shot flags", Pictogram::Texts,
                          {54, 33}),
        describe<sound>("sound/sound.h", "Four sound channels with stored volumes; the sound settings menu",
                        Pictogram::Sound, {54, 25}, Face::Caption, "Sound"),
        describe<KIVVideoPlayer>("video/KIVVideoPlayer.h", "Plays a video or a Flash animation over its rectangle",
                                 Pictogram::Video, {320, 240}),
        describe<screenVer2>("video/screenVer2.h", "Shows a picture, a video or a Flash animation", Pictogram::Picture,
                             {320, 240}),
        describe<videoNav>("video/videoNav.h", "Walks the title's virtual tour: its places and ten directions",
                           Pictogram::Tour, {320, 240}),
        describe<InfoWeb>("content/InfoWeb.h", "Opens the title's information page", Pictogram::Info, {80, 30}),
        describe<type3>("content/type3.h", "The content browser: a content area's records, pages and media",
                        Pictogram::Pages, {64, 32}),
        describe<guessWhoJunior1>("games/guessWhoJunior1.h", "The junior guess-who rules for a screen the host draws",
                                  Pictogram::Question, {110, 25}, Face::Caption, "guessWhoJunior1"),
        describe<games>("games/games.h", "The games launcher: the title's games and print kinds", Pictogram::Games,
                        {54, 25}, Face::Caption, "Games"),
        describe<printCenter>("print/output/printCenter.h", "The older titles' print centre control",
                              Pictogram::Printer, {80, 25}, Face::Caption, "printCenter"),
    };
}

} // namespace

KivControls::KivControls(QObject* parent) : QObject(parent)
{
    for (ControlDescription& d : descriptions())
        controls_.push_back(std::make_unique<ControlPlugin>(std::move(d)));
}

KivControls::~KivControls() = default;

QList<QDesignerCustomWidgetInterface*> KivControls::customWidgets() const
{
    QList<QDesignerCustomWidgetInterface*> result;
    for (const auto& control : controls_)
        result.append(control.get());
    return result;
}

} // namespace kiv::designer
