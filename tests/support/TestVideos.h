#pragma once

#include "generator/VideoWriter.h"

#include <QString>

namespace kiv::test {

// A video made for this test run by ffmpeg (see sample::writeVideo), kept
// for the rest of the run so that each kind is made once. The test fails,
// and "" is returned, when ffmpeg cannot make it.
QString testVideo(const sample::VideoOptions& options);

// The two-second video most tests play: 160 by 120 pixels, 25 frames a
// second (frame n starts at n / 25 seconds), every frame a key frame.
QString shortVideo();

} // namespace kiv::test
