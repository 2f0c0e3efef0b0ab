// Note names, scales and pitches.
#pragma once
#include <optional>
#include <string_view>
#include <vector>

namespace songsmith {

class MusicTheory {
public:
    // 0 (C) .. 11 (B) for names like "A", "F#", "Bb"; none otherwise.
    static std::optional<int> pitchClass(std::string_view name);
    // The seven semitone offsets of a named scale (major, minor, dorian, phrygian,
    // lydian, mixolydian, harmonic); none for an unknown name.
    static std::optional<std::vector<int>> scale(std::string_view name);
    // MIDI note of scale step `index` above `rootMidi` (negative or beyond 6 wrap into other octaves).
    static int midiOf(int rootMidi, const std::vector<int>& scale, int index);
    // Frequency in Hz of a (possibly fractional) MIDI note.
    static double frequency(double midi);
};

}  // namespace songsmith
