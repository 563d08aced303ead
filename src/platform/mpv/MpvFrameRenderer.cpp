#include "platform/mpv/MpvFrameRenderer.h"

#include <mpv/render.h>
#include <utility>

namespace kiv::mpv {

std::unique_ptr<MpvFrameRenderer> MpvFrameRenderer::create(mpv_handle* handle, std::function<void()> frameWaiting)
{
    mpv_render_param parameters[] = {{MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
                                     {MPV_RENDER_PARAM_INVALID, nullptr}};
    mpv_render_context* render = nullptr;
    if (mpv_render_context_create(&render, handle, parameters) < 0)
        return nullptr;
    return std::unique_ptr<MpvFrameRenderer>(new MpvFrameRenderer(render, std::move(frameWaiting)));
}

MpvFrameRenderer::MpvFrameRenderer(mpv_render_context* render, std::function<void()> frameWaiting)
    : render_(render), frameWaiting_(std::move(frameWaiting))
{
    // Before the thread starts: no two render calls may overlap.
    mpv_render_context_set_update_callback(render_, &MpvFrameRenderer::updated, this);
    thread_ = std::thread(&MpvFrameRenderer::run, this);
}

MpvFrameRenderer::~MpvFrameRenderer()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        frameWaiting_ = nullptr;
    }
    wake_.notify_one();
    thread_.join();
    mpv_render_context_set_update_callback(render_, nullptr, nullptr);
    mpv_render_context_free(render_);
}

void MpvFrameRenderer::setSize(const QSize& size)
{
    {
        const std::lock_guard lock(mutex_);
        if (size == size_)
            return;
        size_ = size;
        if (!rendered_)
            return;
        redrawPending_ = true;
    }
    wake_.notify_one();
}

QImage MpvFrameRenderer::takeFrame()
{
    const std::lock_guard lock(mutex_);
    return std::exchange(waiting_, QImage());
}

void MpvFrameRenderer::recycle(QImage picture)
{
    const std::lock_guard lock(mutex_);
    if (spare_.isNull())
        spare_ = std::move(picture);
}

void MpvFrameRenderer::discard()
{
    const std::lock_guard lock(mutex_);
    ++generation_;
    rendered_ = false;
    redrawPending_ = false;
    waiting_ = QImage();
}

void MpvFrameRenderer::stopCalling()
{
    const std::lock_guard lock(mutex_);
    frameWaiting_ = nullptr;
}

void MpvFrameRenderer::updated(void* renderer)
{
    auto* self = static_cast<MpvFrameRenderer*>(renderer);
    {
        const std::lock_guard lock(self->mutex_);
        self->updatePending_ = true;
    }
    self->wake_.notify_one();
}

void MpvFrameRenderer::run()
{
    for (;;) {
        bool update = false;
        bool redraw = false;
        QSize size;
        quint64 generation = 0;
        QImage picture;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || updatePending_ || redrawPending_; });
            if (stopping_)
                return;
            update = std::exchange(updatePending_, false);
            redraw = std::exchange(redrawPending_, false) && rendered_;
            size = size_;
            generation = generation_;
            picture = std::exchange(spare_, QImage());
        }
        // mpv asks for this after every update callback, frame or not.
        const bool frame = update && (mpv_render_context_update(render_) & MPV_RENDER_UPDATE_FRAME);
        const bool rendered = (frame || redraw) && render(picture, size);
        const std::lock_guard lock(mutex_);
        if (!rendered || generation != generation_) {
            if (spare_.isNull())
                spare_ = std::move(picture);
            continue;
        }
        rendered_ = true;
        const bool nothingWaiting = waiting_.isNull();
        if (spare_.isNull())
            spare_ = std::move(waiting_);
        waiting_ = std::move(picture);
        if (nothingWaiting && frameWaiting_)
            frameWaiting_();
    }
}

bool MpvFrameRenderer::render(QImage& picture, const QSize& size)
{
    if (picture.size() != size)
        picture = QImage(size, QImage::Format_RGBX8888);
    int dimensions[2] = {picture.width(), picture.height()};
    size_t stride = size_t(picture.bytesPerLine());
    char format[] = "rgb0";
    mpv_render_param parameters[] = {{MPV_RENDER_PARAM_SW_SIZE, dimensions},
                                     {MPV_RENDER_PARAM_SW_FORMAT, format},
                                     {MPV_RENDER_PARAM_SW_STRIDE, &stride},
                                     {MPV_RENDER_PARAM_SW_POINTER, picture.bits()},
                                     {MPV_RENDER_PARAM_INVALID, nullptr}};
    return mpv_render_context_render(render_, parameters) >= 0;
}

} // namespace kiv::mpv
