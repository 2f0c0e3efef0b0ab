// Sums every voice into the stereo output. The output device calls mix() from
// its own thread (the SDL audio callback) or, headless, from the frame; every
// other call comes from the main thread. One lock guards the voices.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <type_traits>

#include "platform/audio/AudioFormat.h"
#include "platform/audio/SampleHistory.h"
#include "platform/audio/Spectrum.h"
#include "platform/audio/Voice.h"

namespace bw {

class Mixer {
public:
    explicit Mixer(int outRate = kAudioOutputRate) : outRate_(outRate) {}
    int outputRate() const { return outRate_; }

    // A new silent voice; answers its id.
    int createVoice();
    // Removes a voice; its reader is freed outside the lock.
    void destroyVoice(int id);
    size_t voiceCount() const;

    // Runs fn(Voice&) under the lock; answers its result, or a default value when the voice is gone.
    template <class F>
    auto withVoice(int id, F&& fn) -> std::invoke_result_t<F, Voice&> {
        using R = std::invoke_result_t<F, Voice&>;
        std::lock_guard<std::mutex> lock(m_);
        auto it = voices_.find(id);
        if (it == voices_.end()) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        return fn(*it->second);
    }

    // Writes `frames` stereo frames: the sum of every playing voice, clipped to [-1, 1].
    // `clockSeconds` is when this output starts to be heard (for position estimates).
    void mix(float* out, int frames, double clockSeconds);
    // A voice's playback position in seconds as heard at `clockSeconds`; without a
    // real-time device it is the exact position after the last mix.
    double voiceSeconds(int id, double clockSeconds) const;
    // With a real-time device, positions are estimated between callbacks.
    void setRealtime(bool on);
    // Off when nobody listens to what mix() writes (the virtual device): then only the
    // left channel is written, as far as the output spectrum needs it; voices play on the
    // same, and every position, end, history and spectrum reads as when heard.
    void setOutputHeard(bool on);

    // Spectrum of a voice's recent left-channel output; false when the voice is gone or bins is invalid.
    bool voiceSpectrum(int id, float* out, int bins, FFTWindow window) const;
    // Spectrum of the recent left-channel output of the whole mix.
    bool outputSpectrum(float* out, int bins, FFTWindow window) const;
    // Frames mixed since the mixer was made.
    int64_t framesMixed() const;

    // The latest mix as a voice's listener hears it: the clock given to mix() (when that
    // output began to play) and the voice's position in seconds at that moment.
    struct MixMark {
        int64_t framesMixed = 0;  // 0: nothing mixed yet
        double clockSeconds = 0;
        double voiceSeconds = 0;
        bool playing = false;
    };
    // Answers a default mark when the voice is gone.
    MixMark lastMix(int id) const;

private:
    const int outRate_;
    mutable std::mutex m_;
    std::map<int, std::unique_ptr<Voice>> voices_;
    int nextId_ = 1;
    SampleHistory output_;
    int64_t framesMixed_ = 0;
    double lastMixClock_ = 0;
    bool realtime_ = false;
    bool heard_ = true;
};

}  // namespace bw
