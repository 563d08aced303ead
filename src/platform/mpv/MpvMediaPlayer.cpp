#include "platform/mpv/MpvMediaPlayer.h"

#include "platform/mpv/MpvFrameRenderer.h"
#include "platform/mpv/MpvVideoSurface.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <algorithm>
#include <chrono>
#include <clocale>
#include <cmath>
#include <condition_variable>
#include <mpv/client.h>
#include <mutex>
#include <thread>

namespace kiv::mpv {
namespace {

Q_LOGGING_CATEGORY(lcMpv, "kiv.video.mpv", QtWarningMsg)

// What an answer of mpv answers: the kind of request in the top bits of its
// reply number, the request's serial below.
enum class Request : quint64 { Other = 0, Open = 1, Seek = 2, Pause = 3 };
constexpr int kRequestShift = 56;
// Seconds past a file's duration where a move to its end is sought.
constexpr double kBeyondTheEnd = 3600;

quint64 replyNumber(Request request, quint64 serial = 0)
{
    return (quint64(request) << kRequestShift) | serial;
}

Request requestOf(quint64 reply)
{
    return Request(reply >> kRequestShift);
}

quint64 serialOf(quint64 reply)
{
    return reply & ((quint64(1) << kRequestShift) - 1);
}

// Whether a file format (mpv's name for it) is a bare video stream, with no
// index and no duration of its own: mpv estimates its duration from what it
// has read so far.
bool isElementaryStream(const char* format)
{
    static const char* const streams[] = {"mpegvideo", "m4v", "h261", "h263", "h264", "hevc", "cavsvideo", "vc1"};
    return std::any_of(std::begin(streams), std::end(streams),
                       [&](const char* name) { return qstrcmp(name, format) == 0; });
}

// The properties observed, by their reply numbers.
enum Observed : quint64 {
    Pause = 1,
    EndOfFile,
    TimePosition,
    Duration,
    FramesPerSecond,
    Speed,
    PlayDirection,
    Width,
    Height
};

const MpvOptions& standardOptions()
{
    static const MpvOptions options{
        {"vo", "libmpv"},
        // At its end a video pauses on its last frame instead of unloading.
        {"keep-open", "yes"},
        {"idle", "yes"},
        // Seeks land on the frame asked for, MPEG-1 files too.
        {"hr-seek", "yes"},
        {"hr-seek-demuxer-offset", "0.6"},
        {"config", "no"},
        {"load-scripts", "no"},
        {"terminal", "no"},
        {"input-default-bindings", "no"},
        {"input-vo-keyboard", "no"},
        {"osc", "no"},
        // Nothing of mpv's own is drawn into the frames.
        {"osd-level", "0"},
        {"osd-bar", "no"},
        {"audio-display", "no"},
        {"ytdl", "no"},
        // A title's file is played as what it holds and leads nowhere: no
        // playlist, reference file, EDL, HLS index, concat list, archive or
        // linked segment is followed (libmpv would open what it names: a
        // network address, or any file on the machine), and what FFmpeg
        // opens besides the file may only be files, which the first rule
        // already refuses.
        {"access-references", "no"},
        {"load-unsafe-playlists", "no"},
        {"ordered-chapters", "no"},
        {"demuxer-lavf-o", "protocol_whitelist=file"},
    };
    return options;
}

// Shuts cores down off the user-interface thread: a core still opening a
// file (from a disc spinning up, from a pipe) finishes that before it stops,
// and no control may wait for it. At the end of the process the shutdowns
// under way are given a few seconds, so that no core is cut off halfway
// while the libraries it runs on are being torn down.
class Shutdowns {
public:
    static Shutdowns& instance()
    {
        // Never destroyed: a shutdown that outlasts the wait at exit still
        // finds its lock.
        static auto* shutdowns = new Shutdowns;
        return *shutdowns;
    }

    void shutDown(mpv_handle* handle, std::unique_ptr<MpvFrameRenderer> renderer)
    {
        static const ExitWait waitAtExit;
        {
            const std::lock_guard lock(mutex_);
            ++running_;
        }
        std::thread([this, handle, renderer = std::move(renderer)]() mutable {
            renderer.reset();
            mpv_terminate_destroy(handle);
            const std::lock_guard lock(mutex_);
            --running_;
            finished_.notify_all();
        }).detach();
    }

private:
    struct ExitWait {
        ~ExitWait()
        {
            Shutdowns& shutdowns = instance();
            std::unique_lock lock(shutdowns.mutex_);
            shutdowns.finished_.wait_for(lock, std::chrono::seconds(5), [&] { return shutdowns.running_ == 0; });
        }
    };

    std::mutex mutex_;
    std::condition_variable finished_;
    int running_ = 0;
};

} // namespace

double mpvVolume(qint32 hundredthsOfDecibel)
{
    const qint32 volume = qBound(-10000, hundredthsOfDecibel, 0);
    return volume <= -10000 ? 0.0 : 100.0 * std::cbrt(std::pow(10.0, volume / 2000.0));
}

MpvMediaPlayer::MpvMediaPlayer(QWidget& parent, const MpvOptions& options) : surface_(new MpvVideoSurface(parent))
{
    connect(surface_, &MpvVideoSurface::fullScreenEnded, this,
            [this] { setDisplaySize(displaySizeBeforeFullScreen_); });
    // mpv refuses to start under any other numeric locale; Qt formats
    // numbers with its own locale data, so nothing else notices.
    std::setlocale(LC_NUMERIC, "C");
    handle_ = mpv_create();
    if (!handle_)
        return;
    for (const MpvOptions* list : {&standardOptions(), &options}) {
        for (const auto& [name, value] : *list)
            mpv_set_option_string(handle_, name.constData(), value.constData());
    }
    if (mpv_initialize(handle_) >= 0) {
        renderer_ = MpvFrameRenderer::create(
            handle_, [this] { QMetaObject::invokeMethod(this, &MpvMediaPlayer::showFrame, Qt::QueuedConnection); });
    }
    if (!renderer_) {
        mpv_terminate_destroy(handle_);
        handle_ = nullptr;
        return;
    }
    const std::pair<Observed, const char*> flags[] = {{Pause, "pause"}, {EndOfFile, "eof-reached"}};
    for (const auto& [id, name] : flags)
        mpv_observe_property(handle_, id, name, MPV_FORMAT_FLAG);
    const std::pair<Observed, const char*> numbers[] = {
        {TimePosition, "time-pos"}, {Duration, "duration"}, {FramesPerSecond, "container-fps"}, {Speed, "speed"}};
    for (const auto& [id, name] : numbers)
        mpv_observe_property(handle_, id, name, MPV_FORMAT_DOUBLE);
    mpv_observe_property(handle_, PlayDirection, "play-dir", MPV_FORMAT_STRING);
    mpv_observe_property(handle_, Width, "dwidth", MPV_FORMAT_INT64);
    mpv_observe_property(handle_, Height, "dheight", MPV_FORMAT_INT64);
    mpv_set_wakeup_callback(handle_, &MpvMediaPlayer::wakeUp, this);
}

MpvMediaPlayer::~MpvMediaPlayer()
{
    if (handle_) {
        // Both callbacks are cleared under their locks: once these return,
        // neither mpv's threads nor the renderer's can reach this object.
        renderer_->stopCalling();
        mpv_set_wakeup_callback(handle_, nullptr, nullptr);
        Shutdowns::instance().shutDown(handle_, std::move(renderer_));
    }
    delete surface_;
}

MediaPlayer::Status MpvMediaPlayer::status() const
{
    Status status = status_;
    if (target_)
        status.position = *target_;
    else if (status_.readyState < Interactive)
        status.position = -1;
    else if (restsOnEnd())
        status.position = duration_;
    else
        status.position = qMax(0.0, timePosition_);
    status.duration = status_.readyState >= Interactive ? duration_ : 0;
    return status;
}

void MpvMediaPlayer::open(const QString& localPath)
{
    forgetFile();
    const quint64 serial = ++openSerial_;
    stopped_ = paused_ = !status_.autoStart;
    setReadyState(Loading);
    if (handle_) {
        sendPause(paused_);
        // Absolute, so that mpv never takes the name for a URL or for "-".
        const QByteArray path = QFileInfo(localPath).absoluteFilePath().toUtf8();
        const char* command[] = {"loadfile", path.constData(), "replace", nullptr};
        mpv_command_async(handle_, replyNumber(Request::Open, serial), command);
    } else {
        setReadyState(Uninitialized);
    }
    publish();
}

void MpvMediaPlayer::unload()
{
    forgetFile();
    ++openSerial_;
    stopped_ = paused_ = true;
    if (handle_) {
        const char* command[] = {"stop", nullptr};
        mpv_command_async(handle_, replyNumber(Request::Other), command);
    }
    setReadyState(Uninitialized);
    publish();
}

void MpvMediaPlayer::setAutoStart(bool on)
{
    status_.autoStart = on;
}

void MpvMediaPlayer::setShowsControls(bool on)
{
    status_.showsControls = on;
}

void MpvMediaPlayer::play()
{
    stopped_ = false;
    if (status_.readyState >= Interactive && restsOnEnd())
        moveTo(0);
    sendPause(false);
    publish();
}

void MpvMediaPlayer::pause()
{
    stopped_ = false;
    sendPause(true);
    publish();
}

void MpvMediaPlayer::stop()
{
    stopped_ = true;
    sendPause(true);
    publish();
}

void MpvMediaPlayer::setPosition(double seconds)
{
    if (status_.readyState == Uninitialized)
        return;
    if (status_.readyState >= Interactive) {
        moveTo(duration_ > 0 ? qBound(0.0, seconds, duration_) : qMax(0.0, seconds));
    } else {
        target_ = qMax(0.0, seconds);
    }
    publish();
}

void MpvMediaPlayer::setVolume(qint32 hundredthsOfDecibel)
{
    status_.volume = qBound(-10000, hundredthsOfDecibel, 0);
    if (!handle_)
        return;
    double volume = mpvVolume(status_.volume);
    mpv_set_property_async(handle_, replyNumber(Request::Other), "volume", MPV_FORMAT_DOUBLE, &volume);
}

void MpvMediaPlayer::setDisplaySize(qint32 displaySize)
{
    if (displaySize == FullScreen && status_.displaySize != FullScreen)
        displaySizeBeforeFullScreen_ = status_.displaySize;
    status_.displaySize = displaySize;
    surface_->setDisplaySize(displaySize);
    updateFullScreen();
}

void MpvMediaPlayer::setVisible(bool visible)
{
    status_.visible = visible;
    surface_->setVisible(visible);
    updateFullScreen();
}

void MpvMediaPlayer::setGeometry(const QRect& rectangle)
{
    status_.geometry = rectangle;
    surface_->setGeometry(rectangle);
}

void MpvMediaPlayer::wakeUp(void* player)
{
    auto* self = static_cast<MpvMediaPlayer*>(player);
    if (!self->eventsPosted_.exchange(true))
        QMetaObject::invokeMethod(self, &MpvMediaPlayer::drainEvents, Qt::QueuedConnection);
}

void MpvMediaPlayer::drainEvents()
{
    eventsPosted_ = false;
    // The whole batch first: mpv reports what one change did as several
    // events (at the end: paused, then end of file), and the state between
    // them is none the owner should see.
    for (;;) {
        const mpv_event* event = mpv_wait_event(handle_, 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        handleEvent(*event);
    }
    publish();
}

void MpvMediaPlayer::showFrame()
{
    QImage frame = renderer_->takeFrame();
    if (frame.isNull())
        return;
    // mpv renders a frame of nothing as it unloads a file.
    if (status_.readyState == Uninitialized)
        renderer_->recycle(std::move(frame));
    else
        renderer_->recycle(surface_->showFrame(std::move(frame)));
}

void MpvMediaPlayer::handleEvent(const mpv_event& event)
{
    switch (event.event_id) {
    case MPV_EVENT_COMMAND_REPLY: handleCommandReply(event); break;
    case MPV_EVENT_SET_PROPERTY_REPLY:
        if (requestOf(event.reply_userdata) == Request::Pause && pauseRequests_ > 0)
            --pauseRequests_;
        break;
    case MPV_EVENT_START_FILE:
        if (entry_ >= 0 && static_cast<const mpv_event_start_file*>(event.data)->playlist_entry_id == entry_)
            started_ = true;
        break;
    case MPV_EVENT_FILE_LOADED:
        if (started_)
            fileLoaded();
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        if (started_)
            playbackRestarted();
        break;
    case MPV_EVENT_END_FILE: {
        const auto* end = static_cast<const mpv_event_end_file*>(event.data);
        if (entry_ >= 0 && end->playlist_entry_id == entry_ && end->reason == MPV_END_FILE_REASON_ERROR)
            loadFailed(mpv_error_string(end->error));
        break;
    }
    case MPV_EVENT_PROPERTY_CHANGE:
        // Until mpv has started this file, what it reports is the last one's.
        if (started_ || event.reply_userdata == Pause)
            handleProperty(event.reply_userdata, *static_cast<const mpv_event_property*>(event.data));
        break;
    default: break;
    }
}

void MpvMediaPlayer::handleCommandReply(const mpv_event& event)
{
    const quint64 serial = serialOf(event.reply_userdata);
    switch (requestOf(event.reply_userdata)) {
    case Request::Open: {
        if (serial != openSerial_)
            break;
        const mpv_node& result = static_cast<const mpv_event_command*>(event.data)->result;
        if (event.error < 0 || result.format != MPV_FORMAT_NODE_MAP) {
            loadFailed(event.error < 0 ? mpv_error_string(event.error) : "mpv gave no playlist entry");
            break;
        }
        for (int i = 0; i < result.u.list->num; ++i) {
            if (qstrcmp(result.u.list->keys[i], "playlist_entry_id") == 0)
                entry_ = result.u.list->values[i].u.int64;
        }
        break;
    }
    case Request::Seek:
        if (serial == seekSerial_) {
            seekTaken_ = event.error >= 0;
            if (event.error < 0)
                target_.reset();
        }
        break;
    default: break;
    }
}

void MpvMediaPlayer::handleProperty(quint64 id, const mpv_event_property& property)
{
    const bool known = property.format != MPV_FORMAT_NONE;
    const auto flag = [&] { return known && *static_cast<const int*>(property.data) != 0; };
    const auto number = [&](double otherwise) {
        return known ? *static_cast<const double*>(property.data) : otherwise;
    };
    switch (id) {
    case Pause:
        if (pauseRequests_ == 0)
            paused_ = flag();
        break;
    case EndOfFile:
        // While a seek is under way mpv still reports where it was. A video
        // that has played to its end has stopped there.
        if (!target_) {
            endOfFile_ = flag();
            stopped_ = stopped_ || endOfFile_;
            noteEnd();
        }
        break;
    case TimePosition:
        timePosition_ = number(-1);
        noteEnd();
        break;
    case Duration: {
        // A duration that moves after the load is mpv's estimate from what
        // it has read (streams without an index); once the end is found,
        // the estimate no longer moves it.
        const double seconds = qMax(0.0, number(0));
        estimated_ = estimated_ || (status_.readyState >= Interactive && seconds != duration_);
        duration_ = endFound_ ? qMax(duration_, seconds) : seconds;
        break;
    }
    case FramesPerSecond: framesPerSecond_ = qMax(0.0, number(0)); break;
    case Speed: speed_ = number(1); break;
    case PlayDirection:
        backward_ = known && qstrcmp(*static_cast<const char* const*>(property.data), "backward") == 0;
        break;
    case Width:
    case Height: {
        const int value = known ? int(*static_cast<const int64_t*>(property.data)) : 0;
        const QSize size = id == Width ? QSize(value, videoSize_.height()) : QSize(videoSize_.width(), value);
        // mpv names the size just after the first frame, rendered into the
        // last size; it is rendered again at its own.
        if (size != videoSize_) {
            videoSize_ = size;
            if (size.isValid() && !size.isEmpty())
                renderer_->setSize(size);
        }
        break;
    }
    default: break;
    }
}

void MpvMediaPlayer::fileLoaded()
{
    // Read now: mpv reports them only after the file has loaded, and the
    // owner may move to the end as soon as it learns of the load.
    double seconds = 0;
    if (mpv_get_property(handle_, "duration", MPV_FORMAT_DOUBLE, &seconds) >= 0)
        duration_ = qMax(0.0, seconds);
    double rate = 0;
    if (mpv_get_property(handle_, "container-fps", MPV_FORMAT_DOUBLE, &rate) >= 0)
        framesPerSecond_ = qMax(0.0, rate);
    if (char* format = mpv_get_property_string(handle_, "file-format")) {
        estimated_ = isElementaryStream(format);
        mpv_free(format);
    }
    setReadyState(Interactive);
    if (target_)
        sendSeek();
}

void MpvMediaPlayer::playbackRestarted()
{
    if (status_.readyState == Interactive)
        setReadyState(Complete);
    if (target_ && seekTaken_) {
        // Sought beyond the end, mpv first restarts there without a frame,
        // then again on the last one.
        double now = -1;
        if (beyond_ && mpv_get_property(handle_, "time-pos", MPV_FORMAT_DOUBLE, &now) >= 0 && now >= *beyond_)
            return;
        movedToEnd_ = duration_ > 0 && *target_ >= duration_;
        target_.reset();
        noteEnd();
    }
}

void MpvMediaPlayer::noteEnd()
{
    // A position past the end is one mpv reported on its way there.
    if (target_ || !restsOnEnd() || timePosition_ < 0 || (beyond_ && timePosition_ >= *beyond_))
        return;
    // An estimate, once mpv has read the whole stream, is its last frame's
    // start; mpv reports the end as that or as the end of the last frame.
    if (estimated_ && !endFound_ && framesPerSecond_ > 0)
        duration_ += 1 / framesPerSecond_;
    endFound_ = true;
    duration_ = qMax(duration_, timePosition_);
}

void MpvMediaPlayer::loadFailed(const char* reason)
{
    qCWarning(lcMpv, "a video did not load: %s", reason);
    forgetFile();
    setReadyState(Uninitialized);
}

void MpvMediaPlayer::forgetFile()
{
    entry_ = -1;
    started_ = false;
    target_.reset();
    seekTaken_ = false;
    timePosition_ = -1;
    duration_ = 0;
    endOfFile_ = false;
    movedToEnd_ = false;
    endFound_ = false;
    estimated_ = false;
    beyond_.reset();
    framesPerSecond_ = 0;
    videoSize_ = QSize();
    if (renderer_)
        renderer_->discard();
    surface_->clearFrame();
}

bool MpvMediaPlayer::restsOnEnd() const
{
    return endOfFile_ || (target_ ? duration_ > 0 && *target_ >= duration_ : movedToEnd_);
}

qint32 MpvMediaPlayer::currentPlayState() const
{
    if (status_.readyState < Interactive || stopped_ || restsOnEnd())
        return Stopped;
    if (paused_)
        return Paused;
    if (backward_)
        return ScanningBackward;
    return speed_ > 1 ? ScanningForward : Playing;
}

void MpvMediaPlayer::sendPause(bool paused)
{
    paused_ = paused;
    if (!handle_)
        return;
    ++pauseRequests_;
    int flag = paused ? 1 : 0;
    mpv_set_property_async(handle_, replyNumber(Request::Pause), "pause", MPV_FORMAT_FLAG, &flag);
}

void MpvMediaPlayer::moveTo(double seconds)
{
    target_ = seconds;
    // Whether this lands on the end is for mpv and the target to say anew.
    endOfFile_ = false;
    movedToEnd_ = false;
    sendSeek();
}

void MpvMediaPlayer::sendSeek()
{
    // An exact seek shows the first frame at or after its target, and with
    // the demuxer offset (without which MPEG-1 seeks land anywhere) a seek to
    // the end finds none and stops short: the end is the last frame's start.
    // Where the duration is an estimate, the end is sought beyond it, where
    // mpv reads on to the true end and rests on its last frame.
    const bool toEnd = duration_ > 0 && *target_ >= duration_;
    double to = *target_;
    if (toEnd && estimated_ && !endFound_)
        to = *(beyond_ = duration_ + kBeyondTheEnd);
    else if (toEnd && framesPerSecond_ > 0)
        to = qMax(0.0, duration_ - 1 / framesPerSecond_);
    const QByteArray seconds = QByteArray::number(to, 'f', 6);
    const char* command[] = {"seek", seconds.constData(), "absolute+exact", nullptr};
    seekTaken_ = false;
    mpv_command_async(handle_, replyNumber(Request::Seek, ++seekSerial_), command);
}

void MpvMediaPlayer::setReadyState(qint32 readyState)
{
    if (status_.readyState == readyState)
        return;
    status_.readyState = readyState;
    readyChanges_.append(readyState);
}

void MpvMediaPlayer::publish()
{
    const QPointer<MpvMediaPlayer> alive(this);
    while (alive && !readyChanges_.isEmpty()) {
        const qint32 readyState = readyChanges_.takeFirst();
        updateFullScreen();
        emit readyStateChanged(readyState);
    }
    if (!alive)
        return;
    const qint32 playState = currentPlayState();
    if (playState != status_.playState) {
        const qint32 old = std::exchange(status_.playState, playState);
        emit playStateChanged(old, playState);
    }
}

void MpvMediaPlayer::updateFullScreen()
{
    surface_->setFullScreen(status_.displaySize == FullScreen && status_.visible && status_.readyState >= Interactive);
}

} // namespace kiv::mpv
