/*
 * Sums the voices into one stereo buffer and answers questions about what was mixed. One mutex
 * guards the voice map, the output history and the mix marks, because mix() may run on the audio
 * thread while the game calls the rest. Each mix() records its frame total and clock reading, from
 * which voiceSeconds() estimates the position between mixes.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace bw {

int Mixer::createVoice() {
    std::lock_guard<std::mutex> lock(m_);
    int id = nextId_++;
    voices_[id] = std::make_unique<Voice>();
    return id;
}

void Mixer::destroyVoice(int id) {
    // Declared outside the locked scope so the voice and its reader are destroyed after the mutex
    // is released, without holding up mix(). An unknown id is ignored.
    std::unique_ptr<Voice> gone;
    {
        std::lock_guard<std::mutex> lock(m_);
        auto it = voices_.find(id);
        if (it == voices_.end()) return;
        gone = std::move(it->second);
        voices_.erase(it);
    }
}

size_t Mixer::voiceCount() const {
    std::lock_guard<std::mutex> lock(m_);
    return voices_.size();
}

void Mixer::mix(float* out, int frames, double clockSeconds) {
    // Cleared first because all voices render into this same buffer, two floats per frame.
    std::memset(out, 0, sizeof(float) * static_cast<size_t>(frames) * 2);
    std::lock_guard<std::mutex> lock(m_);
    for (auto& [id, v] : voices_) v->render(out, frames, outRate_, !heard_);
    if (heard_) {
        for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
        // The history takes the left channel only, after clamping, so spectra describe the limited
        // signal.
        for (int f = 0; f < frames; ++f) output_.push(out[2 * f]);
    } else {
        // Only the frames the history keeps can ever be read.
        for (int f = std::max(0, frames - SampleHistory::kCapacity); f < frames; ++f)
            output_.push(std::clamp(out[2 * f], -1.0f, 1.0f));
    }
    // Updated under the same lock as the rendering, so readers see a total and clock that belong
    // to the same mix.
    framesMixed_ += frames;
    lastMixClock_ = clockSeconds;
}

void Mixer::setOutputHeard(bool on) {
    std::lock_guard<std::mutex> lock(m_);
    heard_ = on;
}

double Mixer::voiceSeconds(int id, double clockSeconds) const {
    std::lock_guard<std::mutex> lock(m_);
    auto it = voices_.find(id);
    if (it == voices_.end()) return 0.0;
    const Voice& v = *it->second;
    int rate = v.sourceRate();
    if (rate <= 0) return 0.0;
    if (!realtime_) return v.position() / rate;
    // Elapsed clock time becomes output frames: 0.01 s after a mix at 44100 Hz is 441. Dividing by
    // the source's rate then gives seconds within the clip. Without realtime the plain position is
    // used and the clock is ignored.
    return v.estimatedPosition((clockSeconds - lastMixClock_) * outRate_) / rate;
}

void Mixer::setRealtime(bool on) {
    std::lock_guard<std::mutex> lock(m_);
    realtime_ = on;
}

bool Mixer::voiceSpectrum(int id, float* out, int bins, FFTWindow window) const {
    if (!Spectrum::validBins(bins)) return false;
    std::array<float, SampleHistory::kCapacity> samples{};
    {
        std::lock_guard<std::mutex> lock(m_);
        auto it = voices_.find(id);
        if (it == voices_.end()) return false;
        // A spectrum of 256 bins needs 512 samples. They are copied under the lock and transformed
        // after it, keeping the slow part out of mix()'s way.
        it->second->history().copyLatest(samples.data(), 2 * bins);
    }
    return Spectrum::compute(samples.data(), bins, window, out);
}

bool Mixer::outputSpectrum(float* out, int bins, FFTWindow window) const {
    if (!Spectrum::validBins(bins)) return false;
    std::array<float, SampleHistory::kCapacity> samples{};
    {
        std::lock_guard<std::mutex> lock(m_);
        output_.copyLatest(samples.data(), 2 * bins);
    }
    return Spectrum::compute(samples.data(), bins, window, out);
}

Mixer::MixMark Mixer::lastMix(int id) const {
    std::lock_guard<std::mutex> lock(m_);
    auto it = voices_.find(id);
    if (it == voices_.end()) return {};
    const Voice& v = *it->second;
    int rate = v.sourceRate();
    // Zero frames of elapsed output puts the position at the moment of the last mix, matching the
    // clock and frame total returned with it.
    double seconds = rate > 0 ? v.estimatedPosition(0) / rate : 0.0;
    return {framesMixed_, lastMixClock_, seconds, v.playing()};
}

int64_t Mixer::framesMixed() const {
    std::lock_guard<std::mutex> lock(m_);
    return framesMixed_;
}

}  // namespace bw
