// The car's music visualiser: the bars under the body's "carMusic" rise and
// fall with the spectrum of the song, and the body's "carShadow" glow takes
// the overall loudness as its alpha. It reads the music every third frame and
// only while the music plays, so a paused run holds its last picture.
#pragma once
#include <vector>

#include "platform/core/Component.h"

namespace bw {

class MeshRenderer;

class MusicVisualization : public Component {
public:
    static constexpr int kSamples = 128;

    int tempPinPu = 0;       // frames since it started
    float pinpuUpLerp = 12;  // how fast a bar follows the music, per second
    std::vector<float> pinpu_samples = std::vector<float>(kSamples, 0.0f);
    std::vector<Ref<GameObject>> pinpu1_ui_list;  // the bars
    Ref<MeshRenderer> carLight;

    void start() override;
    void update(float dt) override;

    // The height scale of bar `index` after one reading: from height `y`, toward the
    // sample weighted by the bar's place (higher bins are quieter), always in 0..1.
    static float barHeight(float y, float sample, int index, float dt, float upLerp);
    // The glow's alpha for a reading: the average sample times 100, in 0..1.
    static float lightAlpha(const std::vector<float>& samples);

private:
    void show(float dt);
};

}  // namespace bw
