/*
 * Turns the words of a pattern line into one Step per sixteenth, with the instrument's type
 * choosing between two notations. Drum words are read character by character, so spacing is free,
 * while a melodic word is one whole step. Both paths end at the same length check, so a parsed
 * pattern has at least 16 steps and a multiple of 16.
 */
#include "score/PatternParser.h"

#include "score/ScoreError.h"
#include "score/Words.h"

namespace songsmith {

namespace {
std::vector<Step> drumSteps(const std::vector<std::string>& words) {
    std::vector<Step> steps;
    // Words 0 and 1 are the pattern's name and instrument.
    for (size_t w = 2; w < words.size(); ++w) {
        for (char c : words[w]) {
            Step s;
            switch (c) {
                // This continues the character loop, so a bar line adds no step.
                case '|': continue;
                case '.': s.kind = Step::Rest; break;
                case 'x': s = {Step::Hit, 0, 3, 0.8, 1}; break;
                case 'X': s = {Step::Hit, 0, 3, 1.0, 1}; break;
                case 'o': s = {Step::Hit, 0, 3, 0.45, 1}; break;
                case 'r': s = {Step::Hit, 0, 3, 0.7, 2}; break;
                case 't': s = {Step::Hit, 0, 3, 0.7, 3}; break;
                default: throw ScoreError(std::string("drum step '") + c + "' is not one of . x X o r t");
            }
            steps.push_back(s);
        }
    }
    return steps;
}

Step melodicStep(std::string token) {
    Step s;
    double velocity = 0.8;
    // The mark comes off first so that the rest parses alike with or without it: "4!" is degree 4
    // at velocity 1.0, and "c4?" a four-note chord at 0.5. Rests and holds drop the velocity.
    if (!token.empty() && (token.back() == '!' || token.back() == '?')) {
        velocity = token.back() == '!' ? 1.0 : 0.5;
        token.pop_back();
    }
    if (token == ".") return s;
    if (token == "_") {
        s.kind = Step::Hold;
        return s;
    }
    if (!token.empty() && token[0] == 'c') {
        s.kind = Step::Chord;
        s.chordSize = token.size() == 1 ? 3 : Words::integer(token.substr(1), "chord size");
        if (s.chordSize < 2 || s.chordSize > 5) throw ScoreError("a chord has 2 to 5 notes");
        s.velocity = velocity;
        return s;
    }
    s.kind = Step::Note;
    s.degree = Words::integer(token, "note");
    s.velocity = velocity;
    return s;
}
}  // namespace

Pattern PatternParser::parse(const std::vector<std::string>& words, const Instrument& instrument) {
    if (words.size() < 3) throw ScoreError("pattern needs a name, an instrument and its steps");
    Pattern p;
    p.name = words[0];
    p.instrument = words[1];
    if (instrument.isDrum) {
        p.steps = drumSteps(words);
    } else {
        for (size_t w = 2; w < words.size(); ++w) {
            if (words[w] == "|") continue;
            p.steps.push_back(melodicStep(words[w]));
        }
    }
    // "x...|x...|" gives 8 steps and is refused; a line of bar lines alone gives none.
    if (p.steps.empty() || p.steps.size() % 16 != 0)
        throw ScoreError("pattern '" + p.name + "' has " + std::to_string(p.steps.size()) +
                         " steps; it must fill whole bars of 16");
    return p;
}

}  // namespace songsmith
