// The title manifest of the library: every component's entries, in one
// explicit list. A component that reads from a title folder defines its
// entries beside its code and is named here.
#include "common/TitleManifest.h"

#include "common/Manifests.h"
#include "content/Manifests.h"
#include "games/Manifests.h"
#include "print/Manifests.h"
#include "print/output/Manifests.h"
#include "sound/Manifests.h"
#include "video/Manifests.h"

namespace kiv {

const LibraryManifest& libraryManifest()
{
    static const LibraryManifest manifest{
        {
            &manifests::dialogSkin(),     &manifests::teamSelector(),      &manifests::frmGuideJump(),
            &manifests::frmMsgBox(),      &manifests::kivFile(),           &manifests::kivRegistry(),
            &manifests::kivapp(),         &manifests::infoPageSkin(),      &manifests::pagingWebWindow(),
            &manifests::frmIndex(),       &manifests::frmShopWeb(),        &manifests::frmWeb(),
            &manifests::gamesConsole(),   &manifests::frm8Puzzle(),        &manifests::frmGuessWho(),
            &manifests::frmKIVPictures(), &manifests::frmQuiz(),           &manifests::frmPrintRoom(),
            &manifests::messageTable(),   &manifests::soundSettingsMenu(), &manifests::windowButtonSounds(),
            &manifests::frmZoomScreen(),
        },
        {
            &manifests::strings(),
            &manifests::kivButton(),
            &manifests::kivScrollbox(),
            &manifests::noEntry(),
            &manifests::noEntrySquare(),
            &manifests::infoWeb(),
            &manifests::type3(),
            &manifests::games(),
            &manifests::guessWhoJunior1(),
            &manifests::printCenter(),
            &manifests::sound(),
            &manifests::kivVideoPlayer(),
            &manifests::screenVer2(),
            &manifests::videoNav(),
        },
    };
    return manifest;
}

} // namespace kiv
