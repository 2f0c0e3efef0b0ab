// The sound output: one mixer, played by an SDL audio device when the engine
// has a window, or by a virtual device that consumes exactly one frame's worth
// of samples per engine frame, so playback time in headless runs is a pure
// function of the frames stepped. Also answers asynchronous clip requests.
#pragma once
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Engine.h"

namespace bw {

enum class AudioType { Mpeg, Wav };

class AudioDevice : public EngineSystem {
public:
    using ClipCallback = std::function<void(AudioClipPtr clip, const std::string& error)>;

    // Opens the real output unless `virtualDevice`; falls back to the virtual one (logged) when it cannot.
    explicit AudioDevice(bool virtualDevice);
    ~AudioDevice() override;

    // The device installed on the live engine, or null.
    static AudioDevice* current();
    // The device of the live engine, installed on first use; null without an engine.
    static AudioDevice* ensure();

    // Virtual device: mixes this frame's samples. Both: delivers finished clip requests.
    void tick(float dt) override;
    bool isVirtual() const { return !sdlDevice_; }
    const std::shared_ptr<Mixer>& mixer() const { return mixer_; }
    // Seconds on the clock the mixer's position estimates use.
    double clockSeconds() const;

    // Loads the clip at `url` ("file://" + a path) off the main thread; `callback` runs
    // on the main thread on a later frame (the next one when headless) with the clip,
    // or null and an error text. MPEG clips are streamed, WAV clips decoded into memory.
    void requestClip(const std::string& url, AudioType type, ClipCallback callback);
    // Requests not yet answered.
    size_t pendingRequests() const { return requests_.size(); }

    // Magnitudes of the whole mix's recent output (see Spectrum); false for an invalid bin count.
    bool getOutputSpectrum(float* out, int bins, FFTWindow window) const;

private:
    struct Request {
        std::future<std::pair<AudioClipPtr, std::string>> result;
        ClipCallback callback;
        int64_t askedOnFrame;
    };
    static void sdlCallback(void* self, unsigned char* stream, int len);
    void openSdl();

    std::shared_ptr<Mixer> mixer_;
    uint32_t sdlDevice_ = 0;
    double virtualSeconds_ = 0;
    int64_t virtualFrames_ = 0;
    std::vector<float> scratch_;
    std::vector<std::unique_ptr<Request>> requests_;
};

// Adds the audio device to the engine as an owned system (once): the real output
// with a window, the virtual one headless. Registers "AudioSource" for templates.
void installAudio(Engine& engine);

}  // namespace bw
