#include "platform/EspeakEngine.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMetaObject>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <type_traits>

#include <dlfcn.h>
#include <espeak-ng/speak_lib.h>

namespace {

// eSpeak NG hands over its sound in pieces of this length.
constexpr int kPieceMs = 100;
// The worker stays at most this far ahead of what has been played.
constexpr qint64 kWorkerLeadUsecs = 20'000'000;
// The silent clock takes sound this far ahead of its position.
constexpr qint64 kClockLeadUsecs = 250'000;
// How often the output is fed and the clock moved on.
constexpr int kFeedMs = 20;
// The latency asked of the sound device.
constexpr int kDeviceBufferMs = 500;

const char* const kMaleVoice = "pt-br";
const char* const kFemaleVoice = "pt-br+f1";
const char* const kFemaleVariant = "voices/!v/f1";

std::atomic<bool> espeakTaken{false};

// eSpeak NG's functions, from its library loaded on the worker thread: the
// library and the sound-file libraries it needs are not loaded while the
// program starts, and a system without it still runs, without a voice.
struct EspeakLibrary {
    decltype(&espeak_Initialize) Initialize = nullptr;
    decltype(&espeak_SetVoiceByName) SetVoiceByName = nullptr;
    decltype(&espeak_Info) Info = nullptr;
    decltype(&espeak_SetSynthCallback) SetSynthCallback = nullptr;
    decltype(&espeak_SetParameter) SetParameter = nullptr;
    decltype(&espeak_Synth) Synth = nullptr;

    bool load() {
        void* lib = dlopen("libespeak-ng.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return false;
        auto get = [lib](auto& f, const char* name) {
            f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(dlsym(lib, name));
            return f != nullptr;
        };
        return get(Initialize, "espeak_Initialize") && get(SetVoiceByName, "espeak_SetVoiceByName") &&
               get(Info, "espeak_Info") && get(SetSynthCallback, "espeak_SetSynthCallback") &&
               get(SetParameter, "espeak_SetParameter") && get(Synth, "espeak_Synth");
    }
};

}  // namespace

// eSpeak NG keeps its state globally and cannot be started a second time in
// one process, so one worker thread holds it from the first engine until the
// program ends, and each engine in turn uses it.
struct EspeakEngine::Shared {
    struct Job {
        QByteArray utf8;
        QByteArray voice;
        int rate;
        int pitch;
    };
    struct Setup {
        int sampleRate = 0;
        std::vector<Mode> modes;
    };

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    std::deque<QByteArray> audio;  // synthesised, not yet taken by the output
    qint64 audioBytes = 0;
    quint64 generation = 0;        // raised by every stop: older work is dropped
    bool busy = false;             // the worker is synthesising a job of `busyGeneration`
    quint64 busyGeneration = 0;
    qint64 leadBytes = 0;          // how much audio the worker may hold
    EspeakEngine* engine = nullptr;  // the engine using the worker, if any
    std::shared_future<void> started;
    Setup setup;  // written by the worker before `started` is ready, then only read

    // The worker's own.
    quint64 synthGeneration = 0;
    bool nudged = false;

    // Starts eSpeak NG on its thread the first time, with `dataPath`, and
    // returns at once: `started` is ready when `setup` is.
    static Shared* get(const QByteArray& dataPath) {
        static Shared* shared = [&dataPath] {
            auto* s = new Shared;  // lives as long as the process: eSpeak NG is never shut down
            std::promise<void> ready;
            s->started = ready.get_future().share();
            std::thread(&Shared::run, s, dataPath, std::move(ready)).detach();
            return s;
        }();
        return shared;
    }

    // Asks the engine to look at the audio now rather than at its next poll.
    void nudge() {
        if (EspeakEngine* e = engine)
            QMetaObject::invokeMethod(e, [e] { e->feed(); }, Qt::QueuedConnection);
    }

    // Called by eSpeak NG on the worker thread for every piece of sound;
    // returning 1 abandons the text.
    static int onSound(short* wav, int samples, espeak_EVENT*) {
        Shared* s = get(QByteArray());
        std::unique_lock lock(s->mutex);
        if (s->synthGeneration != s->generation) return 1;
        if (wav && samples > 0) {
            const bool wasEmpty = s->audio.empty();
            s->audio.emplace_back(reinterpret_cast<const char*>(wav), qsizetype(samples) * 2);
            s->audioBytes += qint64(samples) * 2;
            // The output polls, but the first sound of a text should not wait for it.
            if (wasEmpty && !s->nudged) {
                s->nudged = true;
                s->nudge();
            }
        }
        s->wake.wait(lock, [s] { return s->synthGeneration != s->generation || s->audioBytes < s->leadBytes; });
        return s->synthGeneration != s->generation ? 1 : 0;
    }

    void run(QByteArray dataPath, std::promise<void> ready) {
        EspeakLibrary espeak;
        const int rate = espeak.load() ? espeak.Initialize(AUDIO_OUTPUT_SYNCHRONOUS, kPieceMs,
                                                           dataPath.isEmpty() ? nullptr : dataPath.constData(),
                                                           espeakINITIALIZE_DONT_EXIT)
                                       : 0;
        if (rate > 0 && espeak.SetVoiceByName(kMaleVoice) == EE_OK) {
            setup.sampleRate = rate;
            setup.modes.push_back({QStringLiteral("Adult Male #1 Brazilian Portuguese (L&H)"), kMaleVoice});
            // An unknown variant falls back to the plain voice without a word,
            // so the female one is offered only when its file is there.
            const char* root = nullptr;
            espeak.Info(&root);
            if (root && QFileInfo::exists(QString::fromLocal8Bit(root) + QLatin1Char('/') +
                                          QLatin1String(kFemaleVariant)) &&
                espeak.SetVoiceByName(kFemaleVoice) == EE_OK)
                setup.modes.push_back({QStringLiteral("Adult Female #1 Brazilian Portuguese (L&H)"), kFemaleVoice});
            espeak.SetSynthCallback(&Shared::onSound);
            leadBytes = qint64(rate) * 2 * (kWorkerLeadUsecs / 1'000'000);
        }
        const bool canSpeak = setup.sampleRate > 0;
        ready.set_value();

        QByteArray voice;
        for (;;) {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return !jobs.empty(); });
            Job job = std::move(jobs.front());
            jobs.pop_front();
            busy = true;
            busyGeneration = synthGeneration = generation;
            nudged = false;
            lock.unlock();

            if (canSpeak) {
                if (job.voice != voice && espeak.SetVoiceByName(job.voice.constData()) == EE_OK) voice = job.voice;
                espeak.SetParameter(espeakRATE, job.rate, 0);
                espeak.SetParameter(espeakPITCH, job.pitch, 0);
                espeak.Synth(job.utf8.constData(), size_t(job.utf8.size()) + 1, 0, POS_CHARACTER, 0,
                             espeakCHARS_UTF8, nullptr, nullptr);
            }

            lock.lock();
            busy = false;
            // The last piece may be in.
            if (synthGeneration == generation) nudge();
        }
    }

    // Drops all queued text and sound, and the text being synthesised.
    void discard() {
        ++generation;
        jobs.clear();
        audio.clear();
        audioBytes = 0;
    }
};

EspeakEngine::EspeakEngine(Output output, const QString& dataPath, QObject* parent)
    : QObject(parent), output_(output) {
    feedTimer_ = new QTimer(this);
    feedTimer_->setInterval(kFeedMs);
    connect(feedTimer_, &QTimer::timeout, this, &EspeakEngine::feed);

    bool expected = false;
    if (!espeakTaken.compare_exchange_strong(expected, true)) return;  // another engine speaks in this process
    // eSpeak NG starts on its own thread while the program goes on starting.
    shared_ = Shared::get(dataPath.toLocal8Bit());
    std::lock_guard lock(shared_->mutex);
    shared_->discard();
    shared_->engine = this;
}

void EspeakEngine::takeSetup() const {
    if (setupTaken_ || !shared_) return;
    setupTaken_ = true;
    shared_->started.wait();
    sampleRate_ = shared_->setup.sampleRate;
    modes_ = shared_->setup.modes;
    if (!modes_.empty()) mode_ = 1;
}

void EspeakEngine::openOutput() {
    takeSetup();
    if (outputChosen_) return;
    outputChosen_ = true;
    // The sound device is looked for when there is first something to say.
    if (output_ != Output::Automatic || sampleRate_ <= 0) return;
    QAudioFormat format;
    format.setSampleRate(sampleRate_);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (!device.isNull() && device.isFormatSupported(format)) {
        sink_ = new QAudioSink(device, format, this);
        sink_->setBufferSize(qsizetype(sampleRate_) * 2 * kDeviceBufferMs / 1000);
    }
}

int EspeakEngine::sampleRate() const {
    takeSetup();
    return sampleRate_;
}

bool EspeakEngine::usesAudioDevice() {
    openOutput();
    return sink_ != nullptr;
}

EspeakEngine::~EspeakEngine() {
    if (shared_) {
        {
            std::lock_guard lock(shared_->mutex);
            shared_->discard();
            shared_->engine = nullptr;
        }
        shared_->wake.notify_all();
        espeakTaken = false;
    }
    if (sink_) sink_->stop();
}

int EspeakEngine::espeakRate(int speed) {
    return std::clamp(int(std::lround(speed * 175.0 / 129.0)), int(espeakRATE_MINIMUM), int(espeakRATE_MAXIMUM));
}

int EspeakEngine::espeakPitch(int pitch) { return std::clamp(int(std::lround((pitch - 20) * 0.45)), 0, 100); }

void EspeakEngine::speak(const QString& text) {
    takeSetup();
    if (modes_.empty() || text.isEmpty()) return;
    openOutput();
    {
        std::lock_guard lock(shared_->mutex);
        shared_->jobs.push_back({text.toUtf8(), modes_[size_t(mode_ - 1)].voice, rate_, pitch_});
    }
    shared_->wake.notify_all();
    if (!paused_ && !feedTimer_->isActive()) {
        sinceTick_.start();
        feedTimer_->start();
    }
}

void EspeakEngine::stop() {
    if (shared_) {
        {
            std::lock_guard lock(shared_->mutex);
            shared_->discard();
        }
        shared_->wake.notify_all();
    }
    feedTimer_->stop();
    pending_.clear();
    writtenBytes_ = 0;
    clockUsecs_ = 0;
    paused_ = false;
    if (sink_) {
        sink_->stop();  // drops what the device still holds
        device_ = nullptr;
    }
}

void EspeakEngine::pause() {
    if (paused_ || status() == 0) return;
    advanceClock();
    paused_ = true;
    feedTimer_->stop();
    if (sink_) sink_->suspend();
}

int16_t EspeakEngine::status() const {
    if (shared_) {
        std::lock_guard lock(shared_->mutex);
        if (!shared_->jobs.empty() || !shared_->audio.empty() ||
            (shared_->busy && shared_->busyGeneration == shared_->generation))
            return 1;
    }
    return outputDrained() ? 0 : 1;
}

int EspeakEngine::modeCount() const {
    takeSetup();
    return int(modes_.size());
}

QString EspeakEngine::modeName(int mode) const {
    if (mode < 1 || mode > modeCount()) return QString();
    return modes_[size_t(mode - 1)].name;
}

int EspeakEngine::currentMode() const {
    takeSetup();
    return mode_;
}

void EspeakEngine::selectMode(int mode) {
    if (mode >= 1 && mode <= modeCount()) mode_ = mode;
}

void EspeakEngine::setSpeed(int speed) { rate_ = espeakRate(speed); }

void EspeakEngine::setPitch(int pitch) { pitch_ = espeakPitch(pitch); }

qint64 EspeakEngine::usecsOf(qint64 bytes) const {
    return sampleRate_ > 0 ? bytes * 1'000'000 / (qint64(sampleRate_) * 2) : 0;
}

void EspeakEngine::advanceClock() {
    const qint64 elapsed = sinceTick_.isValid() ? sinceTick_.nsecsElapsed() / 1000 : 0;
    sinceTick_.start();
    if (!paused_) clockUsecs_ = std::min(clockUsecs_ + elapsed, usecsOf(writtenBytes_));
}

bool EspeakEngine::outputDrained() const {
    if (!pending_.isEmpty() || clockUsecs_ < usecsOf(writtenBytes_)) return false;
    if (!sink_ || !device_) return true;
    // The device starts a little after the clock: it is done when it has run
    // dry, or at the latest when its whole buffer must have been played.
    const QAudio::State state = sink_->state();
    return state == QAudio::IdleState || state == QAudio::StoppedState ||
           clockUsecs_ >= usecsOf(writtenBytes_) + (kDeviceBufferMs + 500) * 1000;
}

void EspeakEngine::dropSink() {
    // The device failed: the rest of the reading, and all later ones, go by the clock.
    sink_->stop();
    sink_->deleteLater();
    sink_ = nullptr;
    device_ = nullptr;
}

// Hands `chunk` to the output as far as it takes it, removing what was taken;
// false when the output takes nothing more for now.
bool EspeakEngine::writeToOutput(QByteArray& chunk) {
    qint64 taken = 0;
    if (sink_) {
        if (!device_) {
            device_ = sink_->start();
            if (!device_ || sink_->error() == QAudio::OpenError || sink_->error() == QAudio::FatalError) dropSink();
        }
    }
    if (sink_) {
        const qint64 room = std::min<qint64>(sink_->bytesFree(), chunk.size()) & ~qint64(1);
        if (room <= 0) return false;
        taken = device_->write(chunk.constData(), room);
        if (taken < 0 || sink_->error() == QAudio::FatalError || sink_->error() == QAudio::IOError) {
            dropSink();
            return writeToOutput(chunk);
        }
        if (taken == 0) return false;
    } else {
        if (usecsOf(writtenBytes_) - clockUsecs_ >= kClockLeadUsecs) return false;
        taken = chunk.size();
    }
    emit audioQueued(chunk.left(taken));
    writtenBytes_ += taken;
    chunk.remove(0, taken);
    return chunk.isEmpty();
}

void EspeakEngine::feed() {
    if (paused_ || !shared_) return;
    advanceClock();
    // Whatever the device refused last time goes first.
    bool room = pending_.isEmpty() || writeToOutput(pending_);
    while (room) {
        {
            std::lock_guard lock(shared_->mutex);
            if (shared_->audio.empty()) break;
            pending_ = std::move(shared_->audio.front());
            shared_->audio.pop_front();
            shared_->audioBytes -= pending_.size();
        }
        shared_->wake.notify_all();
        room = writeToOutput(pending_);
    }
    if (status() == 0) {
        // The reading is over: the device is let go until the next one.
        feedTimer_->stop();
        writtenBytes_ = 0;
        clockUsecs_ = 0;
        if (sink_ && device_) {
            sink_->stop();
            device_ = nullptr;
        }
    } else if (!feedTimer_->isActive()) {
        feedTimer_->start();
    }
}
