#pragma once

#include "platform/MediaPlayer.h"
#include "platform/mpv/MpvMediaPlayer.h"

namespace kiv::mpv {

// Media players on libmpv, each with a core of its own, so that controls
// side by side play independently.
class MpvMediaPlayers : public MediaPlayers {
public:
    // `extraOptions` are set after the library's own on every core (tests
    // add "ao" "null" and "untimed" "yes").
    explicit MpvMediaPlayers(MpvOptions extraOptions = {});

    std::unique_ptr<MediaPlayer> create(QWidget& parent) override;

private:
    MpvOptions extraOptions_;
};

} // namespace kiv::mpv
