// Attack-decay-sustain-release envelope in closed form, so a note can be
// evaluated at any sample without state.
#pragma once

namespace songsmith {

struct Adsr {
    double attack = 0.005;  // seconds to full level
    double decay = 0.1;     // seconds to fall most of the way to sustain
    double sustain = 0.7;   // level held while the note is down, 0..1
    double release = 0.1;   // seconds to fall most of the way to silence after the note

    // Level at `t` seconds after note-on for a note held `gate` seconds.
    double level(double t, double gate) const;
    // Seconds after note-on at which the note is silent.
    double length(double gate) const { return gate + release; }
};

}  // namespace songsmith
