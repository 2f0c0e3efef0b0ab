/*
 * Turns ghost samples into JSON text and back, and ties each song id to one file in the download
 * folder. Loading goes through read(), which checks the file's presence and size before handing
 * its text to parse(). Saving goes through write(), which finds the path and leaves the rest to
 * writeTo() and toJson(). A refused list comes back as false with the reason in `why` and with
 * `out` empty, so a caller is not left with part of a run.
 */
#include "gameplay/GhostPathFile.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "net/DownScript.h"
#include "util/MyFileUtil.h"

namespace bw {
namespace fs = std::filesystem;
namespace {

bool isAction(const std::string& a) { return a.empty() || a == GhostPathData::kRotate; }

}  // namespace

std::string GhostPathFile::path(int songID) {
    DownScript* down = DownScript::s_instance();
    if (!down || down->savePath.empty()) return "";
    // The name is joined on without a separator, so savePath has to end in one itself: "data/" and
    // song 7 give "data/ghostPath-7.json".
    return down->savePath + "ghostPath-" + std::to_string(songID) + ".json";
}

bool GhostPathFile::exists(int songID) {
    std::string file = path(songID);
    std::error_code ec;
    return !file.empty() && fs::exists(file, ec);
}

std::string GhostPathFile::toJson(const std::vector<GhostPathData>& samples) {
    // The ordered type keeps the keys as t, x, a; the plain json type would sort them.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const GhostPathData& g : samples)
        list.push_back({{"t", roundGhostValue(g.t)}, {"x", roundGhostValue(g.x)}, {"a", g.a}});
    return list.dump();
}

bool GhostPathFile::parse(const std::string& text, std::vector<GhostPathData>& out, std::string& why) {
    out.clear();
    // With exceptions switched off, malformed text yields a discarded value, which the next test
    // turns into a refusal instead of a throw.
    nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    if (list.is_discarded() || !list.is_array()) {
        why = "not a list of samples";
        return false;
    }
    out.reserve(list.size());
    // Starting at 0 makes a negative first time fail the order test. Equal times pass: 1.2 then
    // 1.2 is accepted, but a following 1.1 is refused.
    double before = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& s = list[i];
        std::string at = "sample " + std::to_string(i) + ": ";
        if (!s.is_object() || !s.contains("t") || !s.contains("x") || !s.contains("a") || !s["t"].is_number() ||
            !s["x"].is_number() || !s["a"].is_string()) {
            why = at + "not {t, x, a}";
            out.clear();
            return false;
        }
        // Checked as doubles: a value beyond a float's range has no float to become.
        const double t = s["t"].get<double>();
        const double x = s["x"].get<double>();
        const std::string a = s["a"].get<std::string>();
        if (!std::isfinite(t) || !std::isfinite(x)) {
            why = at + "not a finite number";
        } else if (t < before || t > kMaxTime) {
            why = at + "time " + std::to_string(t) + " out of order";
        } else if (std::fabs(x) > kMaxOffset) {
            why = at + "offset " + std::to_string(x) + " off the road";
        } else if (!isAction(a)) {
            why = at + "unknown action '" + a + "'";
        }
        // `why` doubles as the error flag, so it has to be empty when parse() is called; read()
        // clears it beforehand.
        if (!why.empty()) {
            out.clear();
            return false;
        }
        before = t;
        out.push_back({static_cast<float>(t), static_cast<float>(x), a});
    }
    return true;
}

bool GhostPathFile::read(int songID, std::vector<GhostPathData>& out, std::string& why) {
    out.clear();
    why.clear();
    std::string file = path(songID);
    std::error_code ec;
    if (file.empty() || !fs::exists(file, ec)) return false;
    uintmax_t size = fs::file_size(file, ec);
    // The size is tested before the text is loaded, so an oversized file costs no memory. `ec`
    // comes first because the size means nothing when the query failed.
    if (ec || size > kMaxBytes) {
        why = ec ? "cannot read " + file + ": " + ec.message() : file + " is too large";
        return false;
    }
    if (!parse(MyFileUtil::ReadFileByLine(file), out, why)) {
        why = file + ": " + why;
        return false;
    }
    return true;
}

bool GhostPathFile::write(int songID, const std::vector<GhostPathData>& samples, std::string& why) {
    std::string file = path(songID);
    if (file.empty()) {
        why = "no download folder";
        return false;
    }
    return writeTo(file, samples, why);
}

bool GhostPathFile::writeTo(const std::string& file, const std::vector<GhostPathData>& samples, std::string& why) {
    const std::string text = toJson(samples) + "\n";
    int err = 0;
    return MyFileUtil::writeWholeFile(file, text, why, err) == MyFileUtil::WholeWrite::Stored;
}

}  // namespace bw
