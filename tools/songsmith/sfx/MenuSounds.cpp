// The interface's sounds: buttons, pages, pop-ups, rewards and the countdowns.
#include "sfx/MenuSounds.h"

#include "sfx/SfxRecipe.h"

namespace songsmith {

namespace {
constexpr FilterMode HP = FilterMode::HighPass, BP = FilterMode::BandPass;
}  // namespace

// Builds the book on the first call and returns the same one afterwards, so the reference stays
// valid until the program ends. An entry holds a length in seconds and a function that draws on a
// canvas. Each function adds its dry layers first, then room where it wants an echo, and calls
// finish last to get the samples. Layers are timed to end within the entry's length, so when
// moving one, check its start plus its duration against that number.
const RecipeBook& MenuSounds::recipes() {
    static const RecipeBook book = {
        {"tap",
         {0.06,
          [](SfxCanvas& c) {
              // A short falling blip; the noise covers just its first 10 ms and gives the tap an
              // edge.
              c.tone(0, 0.05, 1400, 900, shape(Wave::Sine, 0.8, 0.012));
              c.noise(0, 0.01, 6000, 6000, HP, 0.3);
              return c.finish(0.6);
          }}},
        {"use",
         {0.22,
          [](SfxCanvas& c) {
              // The second note starts at 0.07 and ends at 0.21, just inside the 0.22 seconds.
              c.arpeggio(0, {76, 83}, 0.07, 0.14, shape(Wave::Square, 0.3, 0.05, 3500));
              c.room(0.15);
              return c.finish(kEffectPeak);
          }}},
        {"unlock",
         {0.9,
          [](SfxCanvas& c) {
              // The four notes overlap: they start 0.07 apart but last 0.5, so the last runs from
              // 0.21 to 0.71 and leaves the rest for the room.
              c.arpeggio(0, {72, 76, 79, 84}, 0.07, 0.5, shape(Wave::Triangle, 0.5, 0.18));
              c.noise(0.2, 0.5, 6000, 12000, HP, 0.1, 0.2);
              c.bell(0.28, 2093, 0.3, 0.25);
              c.room(0.3);
              return c.finish(kEffectPeak);
          }}},
        {"lackmoney",
         {0.4,
          [](SfxCanvas& c) {
              // Equal start and end pitches hold the first buzz steady. The second comes after a
              // gap of 0.02 seconds, lower and sagging, which makes it sound like a refusal.
              c.tone(0, 0.14, 220, 220, shape(Wave::Square, 0.4, 0, 900));
              c.tone(0.16, 0.22, 175, 165, shape(Wave::Square, 0.4, 0.12, 800));
              return c.finish(0.7);
          }}},
        {"change_item",
         {0.2,
          [](SfxCanvas& c) {
              c.noise(0, 0.12, 1500, 7000, BP, 0.5);
              // Enters while the noise is still sweeping upwards, so the two merge into one
              // movement.
              c.tone(0.05, 0.08, 1800, 2400, shape(Wave::Sine, 0.3, 0.03));
              return c.finish(0.6);
          }}},
        {"change_car",
         {0.8,
          [](SfxCanvas& c) {
              c.noise(0, 0.6, 400, 5000, BP, 0.6, 0.3);
              // The values in braces go by position, so a change to the order in ToneShape would
              // alter this sound without an error here. The pitch climbs together with the noise
              // above.
              c.tone(0.05, 0.6, 70, 170, {Wave::Saw, 0.4, 0.05, 0.35, 0.5, 900, 0.5, 28});
              c.room(0.2);
              return c.finish(kEffectPeak);
          }}},
        {"change_color",
         {0.4,
          [](SfxCanvas& c) {
              c.tone(0, 0.3, 800, 2400, {Wave::Sine, 0.5, 0.005, 0.2, 0.5, 0, 0.4, 18});
              c.noise(0.05, 0.3, 8000, 12000, HP, 0.08, 0.1);
              c.room(0.25);
              return c.finish(0.7);
          }}},
        {"enter_revive",
         {0.9,
          [](SfxCanvas& c) {
              c.tone(0, 0.16, 90, 50, shape(Wave::Sine, 0.9, 0.06));
              // The same thump again, softer, 0.04 seconds after the first has ended, like a
              // heartbeat.
              c.tone(0.2, 0.16, 90, 50, shape(Wave::Sine, 0.7, 0.06));
              // Climbs one octave from under the second thump and ends at 0.85 of 0.9 seconds.
              c.tone(0.3, 0.55, 300, 600, {Wave::Saw, 0.2, 0.2, 0, 0.5, 1500});
              c.room(0.3);
              return c.finish(kEffectPeak);
          }}},
        {"enter_shoppage",
         {0.6,
          [](SfxCanvas& c) {
              c.bell(0, 1047, 0.5, 0.15);
              // About one and a half times the first bell's pitch, a fifth higher, struck while
              // that one still rings.
              c.bell(0.09, 1568, 0.5, 0.2);
              c.noise(0, 0.03, 5000, 5000, HP, 0.2);
              c.room(0.2);
              return c.finish(0.75);
          }}},
        {"enter_songpage",
         {0.5,
          [](SfxCanvas& c) {
              c.noise(0, 0.25, 600, 6000, BP, 0.4, 0.12);
              // A step of 0.0 starts the three notes together, making a chord instead of a run.
              c.arpeggio(0.08, {69, 73, 76}, 0.0, 0.35, shape(Wave::Triangle, 0.3, 0.12));
              c.room(0.25);
              return c.finish(0.75);
          }}},
        {"enter_settlement",
         {1.6,
          [](SfxCanvas& c) {
              ToneShape s = shape(Wave::Square, 0.25, 0.25, 3000);
              // Changed on the shape itself, as the call above doesn't set it; both arpeggios
              // below use it.
              s.pulseWidth = 0.3;
              c.arpeggio(0, {60, 64, 67}, 0.12, 0.3, s);
              // Set between the two calls so that the run keeps its short 0.25 decay and the
              // closing chord rings longer. The chord enters at 0.38, before the run's last note
              // ends at 0.54.
              s.decay = 0.6;
              c.arpeggio(0.38, {72, 76, 79, 84}, 0.0, 1.1, s);
              c.room(0.35);
              return c.finish(kEffectPeak);
          }}},
        {"popwnd",
         {0.16,
          [](SfxCanvas& c) {
              c.tone(0, 0.12, 700, 220, shape(Wave::Sine, 0.8, 0.04));
              c.noise(0, 0.015, 3000, 3000, BP, 0.3);
              return c.finish(0.7);
          }}},
        {"taptoplay",
         {0.5,
          [](SfxCanvas& c) {
              // The pitch triples while the noise sweeps up with it, for a sense of setting off.
              c.tone(0, 0.2, 500, 1500, shape(Wave::Triangle, 0.5, 0.1));
              c.noise(0.02, 0.35, 1000, 8000, BP, 0.3, 0.15);
              c.room(0.2);
              return c.finish(kEffectPeak);
          }}},
        {"star1",
         {0.8,
          [](SfxCanvas& c) {
              // The three star sounds are meant to be heard as a rising series: 1319, 1568, then
              // 1976 Hz. Change one pitch and the steps between them change too.
              c.bell(0, 1319, 0.6, 0.3);
              c.room(0.3);
              return c.finish(0.75);
          }}},
        {"star2",
         {0.8,
          [](SfxCanvas& c) {
              c.bell(0, 1568, 0.6, 0.3);
              c.room(0.3);
              return c.finish(0.75);
          }}},
        {"star3",
         {1.0,
          [](SfxCanvas& c) {
              c.bell(0, 1976, 0.5, 0.35);
              // Close to twice the pitch of star1, so the last star adds the octave above the
              // first.
              c.bell(0.06, 2637, 0.35, 0.35);
              c.room(0.35);
              return c.finish(0.8);
          }}},
        {"second",
         {0.1,
          [](SfxCanvas& c) {
              c.tone(0, 0.08, 1000, 950, shape(Wave::Sine, 0.7, 0.02));
              c.noise(0, 0.008, 4000, 4000, BP, 0.4);
              return c.finish(0.6);
          }}},
        {"reward",
         {1.2,
          [](SfxCanvas& c) {
              // The fifth note starts at 0.24 and ends at 0.49; the noise and bell enter during
              // the run and carry the sound on after it.
              c.arpeggio(0, {79, 83, 86, 91, 95}, 0.06, 0.25, shape(Wave::Square, 0.2, 0.08, 5000));
              c.noise(0.2, 0.8, 7000, 12000, HP, 0.1, 0.3);
              c.bell(0.3, 2349, 0.3, 0.3);
              c.room(0.35);
              return c.finish(kEffectPeak);
          }}},
        {"playsong",
         {1.0,
          [](SfxCanvas& c) {
              c.noise(0, 0.35, 500, 9000, BP, 0.4);
              // Lands at 0.3, just before the noise sweep ends at 0.35, so no gap opens between
              // rise and drop. The 20 ms noise below sharpens the moment of impact.
              c.tone(0.3, 0.6, 120, 40, shape(Wave::Sine, 0.9, 0.25));
              c.noise(0.3, 0.02, 3000, 3000, HP, 0.4);
              c.room(0.2);
              return c.finish(kEffectPeak);
          }}},
        {"guide",
         {0.5,
          [](SfxCanvas& c) {
              c.arpeggio(0, {79, 84}, 0.12, 0.3, shape(Wave::Sine, 0.5, 0.12));
              c.room(0.3);
              return c.finish(0.7);
          }}},
        {"di",
         {0.12,
          [](SfxCanvas& c) {
              // One unchanging pitch for the entire 0.12 seconds, with no second layer or room.
              c.tone(0, 0.12, 1000, 1000, {Wave::Sine, 0.8, 0.001, 0});
              return c.finish(0.7);
          }}},
    };
    return book;
}

}  // namespace songsmith
