// The entry of the video backend's module (libKIVCommon2-mpv.so): libmpv
// and the codecs it links take longer to load than the rest of a title's
// start, so the library loads them only when the first video is played.
#include "platform/BackendEntries.h"
#include "platform/mpv/MpvMediaPlayers.h"

namespace {

kiv::MediaPlayers* makeMediaPlayers()
{
    return new kiv::mpv::MpvMediaPlayers();
}

} // namespace

const kiv::BackendModuleTable* kivMpvModule()
{
    static const kiv::BackendModuleTable table{KIV_BACKEND_MODULE_IDENTITY, makeMediaPlayers, nullptr, nullptr};
    return &table;
}
