#include "sfx/SoundEffects.h"

#include <cmath>
#include <functional>
#include <map>

#include "dsp/Rng.h"
#include "sfx/SfxCanvas.h"

namespace songsmith {

namespace {
using Recipe = std::function<std::vector<float>(SfxCanvas&)>;
constexpr double kPeak = 0.8;
constexpr FilterMode LP = FilterMode::LowPass, HP = FilterMode::HighPass, BP = FilterMode::BandPass;

ToneShape shape(Wave w, double amp, double decay = 0, double cutoff = 0) { return {w, amp, 0.003, decay, 0.5, cutoff}; }

// Police siren: one continuous wail rising and falling between two pitches every second.
void siren(SfxCanvas& c, double length, double lo, double hi, double amp) {
    auto pitch = [=](double t) {
        double phase = std::fmod(t, 1.0);
        double up = phase < 0.5 ? phase * 2.0 : 2.0 - phase * 2.0;
        return lo * std::pow(hi / lo, up);
    };
    c.sweep(0, length, pitch, {Wave::Square, amp, 0.02, 0, 0.45, 2200});
}

const std::map<std::string, std::pair<double, Recipe>>& recipes() {
    static const std::map<std::string, std::pair<double, Recipe>> r = {
        {"tap", {0.06, [](SfxCanvas& c) { c.tone(0, 0.05, 1400, 900, shape(Wave::Sine, 0.8, 0.012)); c.noise(0, 0.01, 6000, 6000, HP, 0.3); return c.finish(0.6); }}},
        {"use", {0.22, [](SfxCanvas& c) { c.arpeggio(0, {76, 83}, 0.07, 0.14, shape(Wave::Square, 0.3, 0.05, 3500)); c.room(0.15); return c.finish(kPeak); }}},
        {"unlock", {0.9, [](SfxCanvas& c) { c.arpeggio(0, {72, 76, 79, 84}, 0.07, 0.5, shape(Wave::Triangle, 0.5, 0.18)); c.noise(0.2, 0.5, 6000, 12000, HP, 0.1, 0.2); c.bell(0.28, 2093, 0.3, 0.25); c.room(0.3); return c.finish(kPeak); }}},
        {"lackmoney", {0.4, [](SfxCanvas& c) { c.tone(0, 0.14, 220, 220, shape(Wave::Square, 0.4, 0, 900)); c.tone(0.16, 0.22, 175, 165, shape(Wave::Square, 0.4, 0.12, 800)); return c.finish(0.7); }}},
        {"change_item", {0.2, [](SfxCanvas& c) { c.noise(0, 0.12, 1500, 7000, BP, 0.5); c.tone(0.05, 0.08, 1800, 2400, shape(Wave::Sine, 0.3, 0.03)); return c.finish(0.6); }}},
        {"change_car", {0.8, [](SfxCanvas& c) { c.noise(0, 0.6, 400, 5000, BP, 0.6, 0.3); c.tone(0.05, 0.6, 70, 170, {Wave::Saw, 0.4, 0.05, 0.35, 0.5, 900, 0.5, 28}); c.room(0.2); return c.finish(kPeak); }}},
        {"change_color", {0.4, [](SfxCanvas& c) { c.tone(0, 0.3, 800, 2400, {Wave::Sine, 0.5, 0.005, 0.2, 0.5, 0, 0.4, 18}); c.noise(0.05, 0.3, 8000, 12000, HP, 0.08, 0.1); c.room(0.25); return c.finish(0.7); }}},
        {"enter_revive", {0.9, [](SfxCanvas& c) { c.tone(0, 0.16, 90, 50, shape(Wave::Sine, 0.9, 0.06)); c.tone(0.2, 0.16, 90, 50, shape(Wave::Sine, 0.7, 0.06)); c.tone(0.3, 0.55, 300, 600, {Wave::Saw, 0.2, 0.2, 0, 0.5, 1500}); c.room(0.3); return c.finish(kPeak); }}},
        {"enter_shoppage", {0.6, [](SfxCanvas& c) { c.bell(0, 1047, 0.5, 0.15); c.bell(0.09, 1568, 0.5, 0.2); c.noise(0, 0.03, 5000, 5000, HP, 0.2); c.room(0.2); return c.finish(0.75); }}},
        {"enter_songpage", {0.5, [](SfxCanvas& c) { c.noise(0, 0.25, 600, 6000, BP, 0.4, 0.12); c.arpeggio(0.08, {69, 73, 76}, 0.0, 0.35, shape(Wave::Triangle, 0.3, 0.12)); c.room(0.25); return c.finish(0.75); }}},
        {"enter_settlement", {1.6, [](SfxCanvas& c) { ToneShape s = shape(Wave::Square, 0.25, 0.25, 3000); s.pulseWidth = 0.3; c.arpeggio(0, {60, 64, 67}, 0.12, 0.3, s); s.decay = 0.6; c.arpeggio(0.38, {72, 76, 79, 84}, 0.0, 1.1, s); c.room(0.35); return c.finish(kPeak); }}},
        {"popwnd", {0.16, [](SfxCanvas& c) { c.tone(0, 0.12, 700, 220, shape(Wave::Sine, 0.8, 0.04)); c.noise(0, 0.015, 3000, 3000, BP, 0.3); return c.finish(0.7); }}},
        {"warning", {1.05, [](SfxCanvas& c) { for (int k = 0; k < 4; ++k) c.tone(k * 0.25, 0.22, k % 2 ? 660 : 880, k % 2 ? 660 : 880, shape(Wave::Square, 0.35, 0, 2500)); return c.finish(kPeak); }}},
        {"taptoplay", {0.5, [](SfxCanvas& c) { c.tone(0, 0.2, 500, 1500, shape(Wave::Triangle, 0.5, 0.1)); c.noise(0.02, 0.35, 1000, 8000, BP, 0.3, 0.15); c.room(0.2); return c.finish(kPeak); }}},
        {"star1", {0.8, [](SfxCanvas& c) { c.bell(0, 1319, 0.6, 0.3); c.room(0.3); return c.finish(0.75); }}},
        {"star2", {0.8, [](SfxCanvas& c) { c.bell(0, 1568, 0.6, 0.3); c.room(0.3); return c.finish(0.75); }}},
        {"star3", {1.0, [](SfxCanvas& c) { c.bell(0, 1976, 0.5, 0.35); c.bell(0.06, 2637, 0.35, 0.35); c.room(0.35); return c.finish(0.8); }}},
        {"second", {0.1, [](SfxCanvas& c) { c.tone(0, 0.08, 1000, 950, shape(Wave::Sine, 0.7, 0.02)); c.noise(0, 0.008, 4000, 4000, BP, 0.4); return c.finish(0.6); }}},
        {"reward", {1.2, [](SfxCanvas& c) { c.arpeggio(0, {79, 83, 86, 91, 95}, 0.06, 0.25, shape(Wave::Square, 0.2, 0.08, 5000)); c.noise(0.2, 0.8, 7000, 12000, HP, 0.1, 0.3); c.bell(0.3, 2349, 0.3, 0.3); c.room(0.35); return c.finish(kPeak); }}},
        {"police_begin", {9.5, [](SfxCanvas& c) {
             // The chase closes in from far away: quiet and muffled, then full and bright.
             siren(c, 9.5, 650, 1300, 0.35);
             std::vector<float> near = c.finish(0.75);
             for (size_t i = 0; i < near.size(); ++i) {
                 double x = static_cast<double>(i) / near.size();
                 near[i] *= static_cast<float>(0.08 + 0.92 * x * x);
             }
             return near;
         }}},
        {"police_mid", {5.0, [](SfxCanvas& c) { siren(c, 5.0, 650, 1300, 0.35); return c.finish(0.75, true); }}},
        {"police_fail", {1.6, [](SfxCanvas& c) { c.tone(0, 1.5, 1300, 260, {Wave::Square, 0.3, 0.01, 0.6, 0.45, 2000}); return c.finish(0.7); }}},
        {"playsong", {1.0, [](SfxCanvas& c) { c.noise(0, 0.35, 500, 9000, BP, 0.4); c.tone(0.3, 0.6, 120, 40, shape(Wave::Sine, 0.9, 0.25)); c.noise(0.3, 0.02, 3000, 3000, HP, 0.4); c.room(0.2); return c.finish(kPeak); }}},
        {"laser", {0.4, [](SfxCanvas& c) { c.tone(0, 0.35, 2400, 180, {Wave::Saw, 0.5, 0.002, 0.12, 0.5, 5000}); c.tone(0, 0.3, 1800, 120, shape(Wave::Square, 0.2, 0.1, 3000)); return c.finish(kPeak); }}},
        {"hitCube", {0.22, [](SfxCanvas& c) { c.tone(0, 0.15, 180, 55, shape(Wave::Sine, 1.0, 0.05)); c.noise(0, 0.12, 5000, 1200, BP, 0.8, 0.03); c.noise(0, 0.006, 8000, 8000, HP, 0.5); return c.finish(kPeak); }}},
        {"getgold", {0.3, [](SfxCanvas& c) { c.tone(0, 0.06, 988, 988, shape(Wave::Square, 0.3, 0, 6000)); c.tone(0.06, 0.22, 1319, 1319, shape(Wave::Square, 0.3, 0.08, 6000)); return c.finish(0.6); }}},
        {"getStar", {0.7, [](SfxCanvas& c) { c.arpeggio(0, {84, 88, 91, 96}, 0.04, 0.3, shape(Wave::Triangle, 0.35, 0.1)); c.noise(0.05, 0.5, 9000, 14000, HP, 0.12, 0.15); c.room(0.3); return c.finish(kPeak); }}},
        {"guide", {0.5, [](SfxCanvas& c) { c.arpeggio(0, {79, 84}, 0.12, 0.3, shape(Wave::Sine, 0.5, 0.12)); c.room(0.3); return c.finish(0.7); }}},
        {"fly", {0.8, [](SfxCanvas& c) { c.noise(0, 0.7, 300, 6000, BP, 0.6, 0.4); c.tone(0, 0.6, 200, 900, shape(Wave::Triangle, 0.3, 0.3)); c.room(0.2); return c.finish(kPeak); }}},
        {"finish", {2.2, [](SfxCanvas& c) { ToneShape s = shape(Wave::Saw, 0.18, 0.3, 3500); c.arpeggio(0, {60, 64, 67, 72}, 0.13, 0.35, s); s.decay = 0.9; c.arpeggio(0.55, {60, 67, 72, 76, 79}, 0.0, 1.6, s); c.bell(0.55, 2093, 0.2, 0.4); c.room(0.4); return c.finish(kPeak); }}},
        {"fever", {1.3, [](SfxCanvas& c) { for (double d : {0.0, 0.07, -0.07}) c.tone(0, 1.1, 220 * (1 + d * 0.1), 880 * (1 + d * 0.1), {Wave::Saw, 0.2, 0.05, 0, 0.5, 4000}); c.noise(0.4, 0.8, 6000, 14000, HP, 0.12, 0.3); c.room(0.3); return c.finish(kPeak); }}},
        {"drift", {0.8, [](SfxCanvas& c) { c.noise(0, 0.75, 2200, 1600, BP, 0.7, 0.4); c.tone(0, 0.7, 2000, 1700, {Wave::Triangle, 0.12, 0.02, 0.4, 0.5, 0, 0.5, 13}); return c.finish(0.75); }}},
        {"di", {0.12, [](SfxCanvas& c) { c.tone(0, 0.12, 1000, 1000, {Wave::Sine, 0.8, 0.001, 0}); return c.finish(0.7); }}},
    };
    return r;
}
}  // namespace

const std::vector<std::string>& SoundEffects::names() {
    static const std::vector<std::string> n = {
        "tap",       "use",          "unlock",       "lackmoney",   "change_item",    "change_car",     "change_color",
        "enter_revive", "enter_shoppage", "enter_songpage", "enter_settlement", "popwnd", "warning", "taptoplay",
        "star1",     "star2",        "star3",        "second",      "reward",         "police_begin",   "police_mid",
        "police_fail", "playsong",   "laser",        "hitCube",     "getgold",        "getStar",        "guide",
        "fly",       "finish",       "fever",        "drift",       "di",
    };
    return n;
}

std::vector<float> SoundEffects::render(const std::string& name) {
    auto it = recipes().find(name);
    if (it == recipes().end()) return {};
    SfxCanvas canvas(it->second.first, Rng::derive(7, name));
    return it->second.second(canvas);
}

}  // namespace songsmith
