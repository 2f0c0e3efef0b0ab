/*
 * Feeds one Mixer from either of two sides: SDL's callback pulls blocks when a real output is
 * open, otherwise tick() pushes each frame's samples through it. The mixer's own lock lets SDL's
 * thread and the main thread share it. Clip requests run alongside: requestClip() starts a loader
 * and queues it, and tick() passes the result to the callback on a later frame. ensure() installs
 * a device if needed, while current() only looks for one.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL.h>

#include <chrono>
#include <cmath>

#include "platform/assets/ComponentRegistry.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace bw {
namespace {

// The block size asked of SDL and the largest piece tick() mixes at once. scratch_ is sized from
// it, so a mix into scratch_ must not exceed it.
constexpr int kBlockFrames = 1024;

double steadySeconds() {
    using namespace std::chrono;
    return duration_cast<duration<double>>(steady_clock::now().time_since_epoch()).count();
}

std::pair<AudioClipPtr, std::string> loadFromUrl(const std::string& url, AudioType type) {
    const std::string scheme = "file://";
    if (url.rfind(scheme, 0) != 0) return {nullptr, "unsupported address " + url};
    std::string path = url.substr(scheme.size());
    std::string error;
    AudioClipPtr clip = type == AudioType::Mpeg ? AudioClip::openStream(path, &error)
                                                : AudioClip::loadWav(path, &error);
    return {clip, clip ? std::string() : error};
}

}  // namespace

AudioDevice::AudioDevice(bool virtualDevice) : mixer_(std::make_shared<Mixer>(kAudioOutputRate)) {
    scratch_.resize(static_cast<size_t>(kBlockFrames) * kAudioOutputChannels);
    // The mixer already exists here because the callback can fire before openSdl() returns. The
    // two settings come afterwards, since only then is it known whether the output opened or fell
    // back to virtual.
    if (!virtualDevice) openSdl();
    mixer_->setRealtime(!isVirtual());
    mixer_->setOutputHeard(!isVirtual());
}

AudioDevice::~AudioDevice() {
    if (sdlDevice_) {
        SDL_CloseAudioDevice(sdlDevice_);  // waits for a running callback
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    for (auto& r : requests_) r->result.wait();  // the loader threads must not outlive the device
}

void AudioDevice::openSdl() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warn(std::string("AudioDevice: no audio output (") + SDL_GetError() + "); using the virtual device");
        return;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = kAudioOutputRate;
    want.format = AUDIO_F32SYS;
    want.channels = kAudioOutputChannels;
    want.samples = kBlockFrames;
    want.callback = &AudioDevice::sdlCallback;
    want.userdata = this;
    sdlDevice_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts when the hardware differs
    if (!sdlDevice_) {
        Log::warn(std::string("AudioDevice: no audio output (") + SDL_GetError() + "); using the virtual device");
        // Undone here because the destructor quits the subsystem only when a device is open.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // SDL opens a device paused; this starts the callbacks.
    SDL_PauseAudioDevice(sdlDevice_, 0);
}

void AudioDevice::sdlCallback(void* self, unsigned char* stream, int len) {
    auto* dev = static_cast<AudioDevice*>(self);
    // len counts bytes: 8192 bytes of two-channel, 4-byte floats are 1024 frames.
    int frames = len / static_cast<int>(sizeof(float) * kAudioOutputChannels);
    dev->mixer_->mix(reinterpret_cast<float*>(stream), frames, steadySeconds());
}

// Has to match the clock that stamps each mix: steady time in the callback, 0.0 in tick().
double AudioDevice::clockSeconds() const { return isVirtual() ? 0.0 : steadySeconds(); }

AudioDevice* AudioDevice::current() {
    Engine* e = Engine::currentOrNull();
    return e ? e->findSystem<AudioDevice>() : nullptr;
}

AudioDevice* AudioDevice::ensure() {
    Engine* e = Engine::currentOrNull();
    if (!e) return nullptr;
    installAudio(*e);
    return e->findSystem<AudioDevice>();
}

void AudioDevice::tick(float) {
    if (isVirtual()) {
        // Unscaled time: sound does not slow down with the game's time scale.
        virtualSeconds_ += Time::unscaledDeltaTime();
        // Derived from total time rather than this frame's share, so rounding does not accumulate.
        // A first frame of 0.1 s gives 4410 frames, mixed as four blocks of 1024 and one of 314.
        auto target = static_cast<int64_t>(std::llround(virtualSeconds_ * kAudioOutputRate));
        while (virtualFrames_ < target) {
            int n = static_cast<int>(std::min<int64_t>(target - virtualFrames_, kBlockFrames));
            mixer_->mix(scratch_.data(), n, 0.0);
            virtualFrames_ += n;
        }
    }
    if (requests_.empty()) return;
    const int64_t frame = Time::frameCount();
    // Due requests leave requests_ before their callbacks run, since a callback may call
    // requestClip() and grow the vector being walked.
    std::vector<std::unique_ptr<Request>> due;
    for (auto it = requests_.begin(); it != requests_.end();) {
        Request& r = **it;
        bool later = frame > r.askedOnFrame;
        // Headless runs wait for the loader so the answer always comes on the next frame.
        bool ready = later && (isVirtual() || r.result.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
        if (ready) {
            due.push_back(std::move(*it));
            it = requests_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& r : due) {
        // On the virtual device get() blocks until the loader is done; on the real one wait_for
        // has already seen it ready.
        auto [clip, error] = r->result.get();
        if (r->callback) r->callback(clip, error);
    }
}

void AudioDevice::requestClip(const std::string& url, AudioType type, ClipCallback callback) {
    auto r = std::make_unique<Request>();
    // url and type are captured by value because the loader may still run after this call returns.
    r->result = std::async(std::launch::async, [url, type] { return loadFromUrl(url, type); });
    r->callback = std::move(callback);
    r->askedOnFrame = Time::frameCount();
    requests_.push_back(std::move(r));
}

bool AudioDevice::getOutputSpectrum(float* out, int bins, FFTWindow window) const {
    return mixer_->outputSpectrum(out, bins, window);
}

void installAudio(Engine& engine) {
    // Comes before the early return, so the component type is registered even if the engine
    // already has a device.
    ComponentRegistry::instance().add<AudioSource>("AudioSource");
    if (engine.findSystem<AudioDevice>()) return;
    engine.addOwnedSystem(std::make_unique<AudioDevice>(engine.headless()));
}

}  // namespace bw
