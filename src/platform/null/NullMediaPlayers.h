#pragma once

#include "platform/MediaPlayer.h"

namespace kiv {

// Media players for a machine without the video backend: they load no
// file. Every open reports loading and then fails at once, so a control
// given a video shows nothing of it, as it would a file that does not
// decode.
class NullMediaPlayers : public MediaPlayers {
public:
    std::unique_ptr<MediaPlayer> create(QWidget& parent) override;
};

} // namespace kiv
