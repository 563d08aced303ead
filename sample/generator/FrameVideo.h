#pragma once

#include <QPainter>
#include <QSize>
#include <QString>
#include <functional>

namespace kiv::sample {

class SampleTitleWriter;

// Paints frame `index` (from 0) of `count` on a black picture of `size`.
using FramePainter = std::function<void(QPainter& painter, QSize size, int index, int count)>;

// Write a short video of painted frames under a title-relative name: MPEG-1
// at 25 frames a second, a key frame every fifth frame so that winding and
// seeking land close, encoded by ffmpeg. On a machine without ffmpeg the
// first frame is written as a picture instead, which a player shows as a
// still. True when a video was written.
bool writeFrameVideo(SampleTitleWriter& title, const QString& relativePath, QSize size, int frames,
                     const FramePainter& paint);

} // namespace kiv::sample
