#pragma once

#include "KivExport.h"

namespace kiv {
class FlashPlayers;
class MediaPlayers;
class WebViewFactory;
} // namespace kiv

// The entries of the backends that the shared library loads as modules of
// their own (libKIVCommon2-mpv.so, libKIVCommon2-web.so): each makes its
// service's standard implementation, which the caller owns, or returns
// nullptr where the backend cannot run in this process.
extern "C" {
KIV_EXPORT kiv::MediaPlayers* kivMakeMpvMediaPlayers();
KIV_EXPORT kiv::WebViewFactory* kivMakeWebEngineViews();
KIV_EXPORT kiv::FlashPlayers* kivMakeRuffleFlashPlayers();
}
