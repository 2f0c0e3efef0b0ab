// The sounds of a run: hits, pickups, ramps, hazards, the police chase and the finish.
#include "sfx/RunSounds.h"

#include <cmath>

#include "sfx/SfxRecipe.h"

namespace songsmith {

namespace {
constexpr FilterMode HP = FilterMode::HighPass, BP = FilterMode::BandPass;

// Police siren: one continuous wail rising and falling between two pitches every second.
void siren(SfxCanvas& c, double length, double lo, double hi, double amp) {
    // Takes the time in seconds and returns a frequency. `up` climbs from 0 to 1 in the first half
    // second and falls back in the second, so the pitch doesn't jump where a new cycle starts.
    auto pitch = [=](double t) {
        double phase = std::fmod(t, 1.0);
        double up = phase < 0.5 ? phase * 2.0 : 2.0 - phase * 2.0;
        // Moves by ratio, not by difference, so equal times cover equal musical intervals. Between
        // 650 and 1300 Hz, t = 0.25 gives up = 0.5 and about 919 Hz, half an octave, not the
        // midpoint 975.
        return lo * std::pow(hi / lo, up);
    };
    c.sweep(0, length, pitch, {Wave::Square, amp, 0.02, 0, 0.45, 2200});
}

}  // namespace

// The book is built on the first call and shared by later ones. As with the menu recipes, the
// first number is the length in seconds and finish comes after all layers.
const RecipeBook& RunSounds::recipes() {
    static const RecipeBook book = {
        {"warning",
         {1.05,
          [](SfxCanvas& c) {
              // Beeps alternate 880, 660, 880, 660 Hz. They start every 0.25 seconds and last
              // 0.22, so short gaps separate them and the last ends at 0.97.
              for (int k = 0; k < 4; ++k)
                  c.tone(k * 0.25, 0.22, k % 2 ? 660 : 880, k % 2 ? 660 : 880, shape(Wave::Square, 0.35, 0, 2500));
              return c.finish(kEffectPeak);
          }}},
        {"police_begin",
         {9.5,
          [](SfxCanvas& c) {
              // The chase closes in from far away: quiet and muffled, then full and bright.
              siren(c, 9.5, 650, 1300, 0.35);
              // The fade is applied to the finished samples, so the levelling in finish comes
              // before it and can't undo it.
              std::vector<float> near = c.finish(0.75);
              for (size_t i = 0; i < near.size(); ++i) {
                  // Runs from 0 to just under 1. Squared, it keeps the siren low for long: the
                  // gain is 0.08 at the start, 0.31 halfway and close to 1 at the end.
                  double x = static_cast<double>(i) / near.size();
                  near[i] *= static_cast<float>(0.08 + 0.92 * x * x);
              }
              return near;
          }}},
        {"police_mid",
         {5.0,
          [](SfxCanvas& c) {
              // Five whole cycles, so the pitch ends at the 650 Hz it began with. A length such as
              // 5.5 would end it at 1300.
              siren(c, 5.0, 650, 1300, 0.35);
              return c.finish(0.75, true);
          }}},
        {"police_fail",
         {1.6,
          [](SfxCanvas& c) {
              // Starts at the top of the siren's range and sinks to a fifth of that pitch, as if
              // the chase ran out of power.
              c.tone(0, 1.5, 1300, 260, {Wave::Square, 0.3, 0.01, 0.6, 0.45, 2000});
              return c.finish(0.7);
          }}},
        {"laser",
         {0.4,
          [](SfxCanvas& c) {
              c.tone(0, 0.35, 2400, 180, {Wave::Saw, 0.5, 0.002, 0.12, 0.5, 5000});
              // A second, quieter layer falls alongside the first from a lower pitch and stops
              // slightly sooner.
              c.tone(0, 0.3, 1800, 120, shape(Wave::Square, 0.2, 0.1, 3000));
              return c.finish(kEffectPeak);
          }}},
        {"hitCube",
         {0.22,
          [](SfxCanvas& c) {
              // Three layers make the hit: a low thump with falling pitch, a band of noise that
              // darkens from 5000 to 1200, and a 6 ms click at the front.
              c.tone(0, 0.15, 180, 55, shape(Wave::Sine, 1.0, 0.05));
              c.noise(0, 0.12, 5000, 1200, BP, 0.8, 0.03);
              c.noise(0, 0.006, 8000, 8000, HP, 0.5);
              return c.finish(kEffectPeak);
          }}},
        {"glass",
         {0.6,
          [](SfxCanvas& c) {
              // A pane shattering: a bright crack, then falling shards.
              c.noise(0, 0.02, 9000, 9000, HP, 0.9);
              c.noise(0, 0.45, 7000, 2500, BP, 0.5, 0.25);
              // The notes jump up and down so that they scatter like shards and don't form a tune.
              // They start 0.05 apart and the last ends at 0.33.
              c.arpeggio(0.01, {96, 101, 98, 103, 100}, 0.05, 0.12, shape(Wave::Triangle, 0.25, 0.08));
              c.room(0.25);
              return c.finish(kEffectPeak);
          }}},
        {"getgold",
         {0.3,
          [](SfxCanvas& c) {
              c.tone(0, 0.06, 988, 988, shape(Wave::Square, 0.3, 0, 6000));
              // Begins exactly where the first note stops, so the two never overlap.
              c.tone(0.06, 0.22, 1319, 1319, shape(Wave::Square, 0.3, 0.08, 6000));
              return c.finish(0.6);
          }}},
        {"getStar",
         {0.7,
          [](SfxCanvas& c) {
              c.arpeggio(0, {84, 88, 91, 96}, 0.04, 0.3, shape(Wave::Triangle, 0.35, 0.1));
              c.noise(0.05, 0.5, 9000, 14000, HP, 0.12, 0.15);
              c.room(0.3);
              return c.finish(kEffectPeak);
          }}},
        {"fly",
         {0.8,
          [](SfxCanvas& c) {
              // Noise and tone both sweep upwards from the same moment, which gives the lift.
              c.noise(0, 0.7, 300, 6000, BP, 0.6, 0.4);
              c.tone(0, 0.6, 200, 900, shape(Wave::Triangle, 0.3, 0.3));
              c.room(0.2);
              return c.finish(kEffectPeak);
          }}},
        {"finish",
         {2.2,
          [](SfxCanvas& c) {
              ToneShape s = shape(Wave::Saw, 0.18, 0.3, 3500);
              c.arpeggio(0, {60, 64, 67, 72}, 0.13, 0.35, s);
              // Changed after the run has been drawn, so the longer decay applies to the final
              // chord alone.
              s.decay = 0.9;
              // With a step of 0.0 the five notes sound at once. They enter at 0.55 together with
              // the bell, under the run's last note, and end at 2.15 of 2.2 seconds.
              c.arpeggio(0.55, {60, 67, 72, 76, 79}, 0.0, 1.6, s);
              c.bell(0.55, 2093, 0.2, 0.4);
              c.room(0.4);
              return c.finish(kEffectPeak);
          }}},
        {"fever",
         {1.3,
          [](SfxCanvas& c) {
              // Three saws slightly out of tune thicken the sound. The factors are 1, 1.007 and
              // 0.993, so they start at 220, 221.54 and 218.46 Hz. Start and end are scaled alike,
              // which keeps the detuning constant over the two-octave rise.
              for (double d : {0.0, 0.07, -0.07})
                  c.tone(0, 1.1, 220 * (1 + d * 0.1), 880 * (1 + d * 0.1), {Wave::Saw, 0.2, 0.05, 0, 0.5, 4000});
              c.noise(0.4, 0.8, 6000, 14000, HP, 0.12, 0.3);
              c.room(0.3);
              return c.finish(kEffectPeak);
          }}},
        {"drift",
         {0.8,
          [](SfxCanvas& c) {
              c.noise(0, 0.75, 2200, 1600, BP, 0.7, 0.4);
              // Slides down with the noise, from 2000 to 1700 while the noise goes from 2200 to
              // 1600, and adds a faint pitch to the screech.
              c.tone(0, 0.7, 2000, 1700, {Wave::Triangle, 0.12, 0.02, 0.4, 0.5, 0, 0.5, 13});
              return c.finish(0.75);
          }}},
    };
    return book;
}

}  // namespace songsmith
