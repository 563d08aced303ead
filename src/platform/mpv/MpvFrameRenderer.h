#pragma once

#include <QImage>
#include <QSize>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

struct mpv_handle;
struct mpv_render_context;

namespace kiv::mpv {

// Renders the frames of one mpv core in software, on a thread of its own,
// into pictures that the user-interface thread takes when it likes.
//
// mpv times the frames: each render waits until its frame's display time
// (mpv's timing to the sound), so the waiting happens here and never on the
// thread that paints. A frame not yet taken when the next is rendered is
// dropped; what is taken is always the newest.
//
// Apart from creation, the thread here calls only mpv's render functions,
// and it never waits for a thread that may be inside another mpv call: mpv
// would otherwise stall its video until a timeout.
class MpvFrameRenderer {
public:
    // The renderer of `handle`'s core, or nullptr when mpv has no software
    // renderer for it. `frameWaiting` is called on the rendering thread when
    // a frame is ready to be taken and none was waiting before; it must only
    // post, never call mpv.
    static std::unique_ptr<MpvFrameRenderer> create(mpv_handle* handle, std::function<void()> frameWaiting);
    // Stops the thread (waiting at most for the frame being rendered) and
    // frees the render context: this must happen before the core goes.
    ~MpvFrameRenderer();
    MpvFrameRenderer(const MpvFrameRenderer&) = delete;
    MpvFrameRenderer& operator=(const MpvFrameRenderer&) = delete;

    // Frames from now on are rendered at `size`; the frame last rendered is
    // rendered again at it.
    void setSize(const QSize& size);
    // The newest frame rendered since the last take, or a null picture.
    QImage takeFrame();
    // A picture no longer shown, to render into.
    void recycle(QImage picture);
    // Drop the frame waiting and any being rendered: they belong to a file
    // no longer shown.
    void discard();
    // `frameWaiting` is never called again once this returns.
    void stopCalling();

private:
    MpvFrameRenderer(mpv_render_context* render, std::function<void()> frameWaiting);
    static void updated(void* renderer);
    void run();
    // Render the current frame into a picture of the size asked for; false
    // when mpv had none.
    bool render(QImage& picture, const QSize& size);

    mpv_render_context* render_;
    std::mutex mutex_;
    std::condition_variable wake_;
    // What the thread is asked to do, all under the mutex.
    bool updatePending_ = false;
    bool redrawPending_ = false;
    bool stopping_ = false;
    bool rendered_ = false;
    quint64 generation_ = 0;
    QSize size_{320, 240};
    QImage waiting_;
    QImage spare_;
    std::function<void()> frameWaiting_;
    std::thread thread_;
};

} // namespace kiv::mpv
