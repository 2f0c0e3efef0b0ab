/*
 * Converts between note names, scale steps, MIDI numbers and frequencies with stateless functions.
 * Unknown names give an empty result instead of an error.
 */
#include "score/MusicTheory.h"

#include <cmath>
#include <utility>

namespace songsmith {

// Letters must be upper case. A flat adds 11 instead of subtracting 1, so the remainder cannot go
// negative: "Bb" is (11 + 11) % 12 = 10, and "Cb" wraps to 11.
std::optional<int> MusicTheory::pitchClass(std::string_view name) {
    static constexpr std::pair<char, int> kNaturals[] = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                                         {'G', 7}, {'A', 9}, {'B', 11}};
    if (name.empty() || name.size() > 2) return std::nullopt;
    std::optional<int> pc;
    for (auto [letter, value] : kNaturals)
        if (name[0] == letter) pc = value;
    if (!pc) return std::nullopt;
    if (name.size() == 2) {
        if (name[1] == '#')
            *pc += 1;
        else if (name[1] == 'b')
            *pc += 11;
        else
            return std::nullopt;
    }
    return *pc % 12;
}

std::optional<std::vector<int>> MusicTheory::scale(std::string_view name) {
    static const std::pair<std::string_view, std::vector<int>> kScales[] = {
        {"major", {0, 2, 4, 5, 7, 9, 11}},    {"minor", {0, 2, 3, 5, 7, 8, 10}},
        {"dorian", {0, 2, 3, 5, 7, 9, 10}},   {"phrygian", {0, 1, 3, 5, 7, 8, 10}},
        {"lydian", {0, 2, 4, 6, 7, 9, 11}},   {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},
        {"harmonic", {0, 2, 3, 5, 7, 8, 11}},
    };
    for (const auto& [n, s] : kScales)
        if (n == name) return s;
    return std::nullopt;
}

int MusicTheory::midiOf(int rootMidi, const std::vector<int>& scale, int index) {
    int n = static_cast<int>(scale.size());
    // Rounds the octave down for negative steps, where plain division would round towards zero.
    // With seven notes, index -1 gives octave -1 and position 6, so in C major from 60 it is 60 -
    // 12 + 11 = 59. The scale must not be empty.
    int octave = index >= 0 ? index / n : -((-index + n - 1) / n);
    int inOctave = index - octave * n;
    return rootMidi + octave * 12 + scale[inOctave];
}

// Note 69 is 440 Hz and 12 more doubles it. Fractions work, which glide and vibrato rely on.
double MusicTheory::frequency(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

}  // namespace songsmith
