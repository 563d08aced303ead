#include "platform/mpv/MpvMediaPlayers.h"

namespace kiv::mpv {

MpvMediaPlayers::MpvMediaPlayers(MpvOptions extraOptions) : extraOptions_(std::move(extraOptions)) {}

std::unique_ptr<MediaPlayer> MpvMediaPlayers::create(QWidget& parent)
{
    return std::make_unique<MpvMediaPlayer>(parent, extraOptions_);
}

} // namespace kiv::mpv
