/*
 * Finishes a mix in place: colour first, then width and DC cut, then gain to a target RMS, then
 * the limiter. The level is measured after colour and width because both change it, and the
 * limiter runs last because the gain can raise peaks. The noise comes from a generator derived
 * from the seed, so a render can be repeated.
 */
#include "render/MasterBus.h"

#include <algorithm>
#include <cmath>

#include "dsp/Limiter.h"
#include "dsp/Rng.h"
#include "dsp/SvFilter.h"

namespace songsmith {

namespace {
void colour(const MasterOptions& o, uint64_t seed, StereoBuffer& mix) {
    Rng rng(Rng::derive(seed, "dust"));
    SvFilter dustL(FilterMode::LowPass, kSampleRate), dustR(FilterMode::LowPass, kSampleRate);
    dustL.set(3000, 0);
    dustR.set(3000, 0);
    // Quantising steps per unit of amplitude: 8 bits give 128, so samples round to multiples of
    // 1/128. Zero turns the crush off.
    double levels = o.crushBits > 0 ? std::pow(2.0, o.crushBits - 1) : 0;
    float heldL = 0, heldR = 0;
    int hold = std::max(1, o.downsample);
    double k = 1.0 + o.drive;
    for (size_t i = 0; i < mix.frames(); ++i) {
        double l = mix.left[i], r = mix.right[i];
        if (o.drive > 0) {
            // Dividing by k keeps quiet samples at a plain gain of 1.4 while loud ones level off
            // at 1.4 / k, which is 0.7 for a drive of 1.
            l = std::tanh(k * l) / k * 1.4;
            r = std::tanh(k * r) / k * 1.4;
        }
        if (o.crackle > 0) {
            // A bed of soft hiss with the odd pop, like a worn record.
            double hiss = o.crackle * 0.05;
            l += dustL.process(rng.bipolar()) * hiss;
            r += dustR.process(rng.bipolar()) * hiss;
            if (rng.chance(0.00012)) {
                double pop = rng.bipolar() * o.crackle * 2.0;
                l += pop;
                r += pop * 0.7;
            }
        }
        if (levels > 0) {
            l = std::round(l * levels) / levels;
            r = std::round(r * levels) / levels;
        }
        // Sample and hold: with a hold of 4, frames 0 to 3 all repeat frame 0, and a hold of 1
        // changes nothing.
        if (i % hold == 0) {
            heldL = static_cast<float>(l);
            heldR = static_cast<float>(r);
        }
        mix.left[i] = heldL;
        mix.right[i] = heldR;
    }
}

void widthAndDc(const MasterOptions& o, StereoBuffer& mix) {
    SvFilter dcL(FilterMode::HighPass, kSampleRate), dcR(FilterMode::HighPass, kSampleRate);
    dcL.set(25, 0);
    dcR.set(25, 0);
    double w = std::clamp(o.width, 0.0, 1.5);
    for (size_t i = 0; i < mix.frames(); ++i) {
        double mid = (mix.left[i] + mix.right[i]) * 0.5;
        // Scaling only the side signal leaves the mono sum alone; a width of 0 gives mono and 1
        // keeps the stereo image.
        double side = (mix.left[i] - mix.right[i]) * 0.5 * w;
        mix.left[i] = static_cast<float>(dcL.process(mid + side));
        mix.right[i] = static_cast<float>(dcR.process(mid - side));
    }
}
}  // namespace

void MasterBus::process(const MasterOptions& o, uint64_t seed, StereoBuffer& mix) {
    colour(o, seed, mix);
    widthAndDc(o, mix);
    double rms = mix.rms();
    // A silent mix skips the gain, which would otherwise divide by almost zero.
    if (rms > 1e-9) {
        float g = static_cast<float>(std::clamp(o.loudness, 0.02, 0.4) / rms);
        for (size_t i = 0; i < mix.frames(); ++i) {
            mix.left[i] *= g;
            mix.right[i] *= g;
        }
    }
    Limiter{}.process(mix);
}

}  // namespace songsmith
