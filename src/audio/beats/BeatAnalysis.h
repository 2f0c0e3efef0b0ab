// The beats of a piece of music, found by the game itself: tempo, beat times,
// bar starts, sections with their loudness, and strong onsets between beats.
#pragma once
#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace bw::beats {

struct SectionInfo {
    double start = 0.0;   // seconds, on a bar start
    double energy = 0.0;  // 0..1, the loudest section 1
};

struct BeatAnalysis {
    bool found = false;
    std::string reason;  // why no tempo was found, when !found
    double bpm = 0.0;
    double confidence = 0.0;
    double seconds = 0.0;           // length of the analysed signal
    std::vector<double> beats;      // seconds
    std::vector<double> barStarts;  // seconds, each also a beat
    std::vector<SectionInfo> sections;
    std::vector<double> offbeatOnsets;  // seconds: strong onsets away from every beat
};

// Analyses `n` mono samples at `rate` Hz.
BeatAnalysis analyseSamples(const float* mono, size_t n, int rate);

// What a long analysis tells its caller while it works, and how it is stopped.
struct AnalyseWatch {
    std::function<void(float)> progress;        // 0..1, from the thread doing the work
    const std::atomic<bool>* cancel = nullptr;  // set to stop early; the call then fails with "cancelled"
};

// Decodes an MP3 file and analyses it mixed down to mono. False with `error` set
// when the file is missing, cannot be decoded or the work was cancelled; a file
// without a beat answers true with found false and the reason.
bool analyseMp3File(const std::string& path, BeatAnalysis& out, std::string* error, const AnalyseWatch& watch = {});

}  // namespace bw::beats
