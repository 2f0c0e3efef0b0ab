// Mixing one second of output: the music voice streaming an MP3 and sixteen
// effect voices at different pitches.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"

namespace bw {
namespace {

// Times the mixer filling 44,100 stereo frames from seventeen looping voices, one streaming a file
// and sixteen playing a short tone made in memory. The voices are started once, before the timed
// loop, so each iteration carries on from where the last one stopped.
std::string toneMp3() {
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "tests/audio/fixtures/tone441.mp3").string();
}

// Half a second of 660 Hz is exactly 330 cycles, so the loop joins without a jump.
AudioClipPtr effectClip() {
    auto pcm = std::make_shared<PcmData>();
    pcm->rate = 44100;
    pcm->channels = 1;
    pcm->samples.resize(22050);
    for (size_t i = 0; i < pcm->samples.size(); ++i)
        pcm->samples[i] = 0.2f *
                          static_cast<float>(std::sin(2 * std::numbers::pi * 660 * static_cast<double>(i) / 44100));
    return AudioClip::fromPcm("effect", pcm);
}

void BM_MixOneSecondMusicAndSixteenEffects(benchmark::State& state) {
    std::string error;
    AudioClipPtr music = AudioClip::openStream(toneMp3(), &error);
    if (!music) {
        state.SkipWithError(error.c_str());
        return;
    }
    AudioClipPtr effect = effectClip();
    Mixer mixer;
    auto start = [&](const AudioClipPtr& clip, float pitch) {
        int id = mixer.createVoice();
        mixer.withVoice(id, [&](Voice& v) {
            v.setSource(clip->openSource(nullptr));
            v.setPitch(pitch);
            v.setLoop(true);
            v.play();
        });
    };
    start(music, 1.0f);
    // Pitches run from 0.75 to 1.5 in steps of 0.05; only i = 5 plays at about normal speed.
    for (int i = 0; i < 16; ++i) start(effect, 0.75f + 0.05f * static_cast<float>(i));
    std::vector<float> out(2 * 1024);
    for (auto _ : state) {
        // 44,100 is 43 blocks of 1024 and a last one of 68, so min keeps the total exact.
        for (int left = 44100; left > 0; left -= 1024) mixer.mix(out.data(), std::min(left, 1024), 0.0);
        benchmark::DoNotOptimize(out.data());
    }
    // Items are frames, so the reported rate divided by 44,100 is the speed relative to real time.
    state.SetItemsProcessed(state.iterations() * 44100);
}
BENCHMARK(BM_MixOneSecondMusicAndSixteenEffects)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw
