/*
 * Chooses the folder to read music from and turns the MP3 files in it into titles, artists and
 * change stamps. list() walks the tree for bare paths, describe() opens one file for its tags, and
 * scan() joins the two; stamp() lets a caller recognise a file it has already described. No state
 * is kept between calls, and what cannot be read shows up as an empty value, a shorter list or 0.
 */
#include "mymusic/MusicFolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "mymusic/Id3Tag.h"
#include "platform/core/Log.h"

namespace bw {
namespace fs = std::filesystem;

namespace {

// The string is cut to what was really read, so a short file brings no padding zeros to the tag
// reader and one that cannot be opened gives an empty string.
std::string readPrefix(const std::string& path, size_t bytes) {
    std::ifstream in(path, std::ios::binary);
    std::string s(bytes, '\0');
    in.read(s.data(), static_cast<std::streamsize>(bytes));
    s.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return s;
}

std::string readSuffix(const std::string& path, size_t bytes) {
    // Opened at its end, so the first position is the file's size; a failed open gives -1 and,
    // like an empty file, returns "".
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::streamoff size = in.tellg();
    if (size <= 0) return "";
    std::streamoff from = size > static_cast<std::streamoff>(bytes) ? size - static_cast<std::streamoff>(bytes) : 0;
    in.seekg(from);
    std::string s(static_cast<size_t>(size - from), '\0');
    in.read(s.data(), static_cast<std::streamsize>(s.size()));
    return s;
}

bool isMp3Name(const fs::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".mp3";
}

std::string stripQuotes(std::string v) {
    while (!v.empty() && (v.back() == '\r' || v.back() == ' ' || v.back() == '\t')) v.pop_back();
    // Trailing blanks are already gone, so a closing quote is the last character here. A lone
    // quote stays.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    return v;
}

}  // namespace

// With home "/home/me", the line XDG_MUSIC_DIR="$HOME/Songs" loses its quotes, then the five
// characters of "$HOME", and gives "/home/me/Songs". An unusable line is passed over and leaves an
// earlier match standing.
std::string MusicFolder::fromUserDirs(const std::string& text, const std::string& home) {
    std::istringstream lines(text);
    std::string line, found;
    while (std::getline(lines, line)) {
        size_t a = line.find_first_not_of(" \t");
        if (a == std::string::npos || line[a] == '#') continue;
        const std::string key = "XDG_MUSIC_DIR=";
        if (line.compare(a, key.size(), key) != 0) continue;
        std::string v = stripQuotes(line.substr(a + key.size()));
        if (v.rfind("$HOME", 0) == 0) {
            if (home.empty()) continue;
            v = home + v.substr(5);
        } else if (v.empty() || v[0] != '/') {
            continue;  // only absolute paths or paths under $HOME are meant
        }
        found = v;  // a later line overrides an earlier one, as for the desktop
    }
    return found;
}

std::string MusicFolder::defaultFolder(const Env& env) {
    std::string x = env("XDG_MUSIC_DIR");
    if (!x.empty()) return x;
    std::string home = env("HOME");
    std::string config = env("XDG_CONFIG_HOME");
    if (config.empty() && !home.empty()) config = home + "/.config";
    if (!config.empty()) {
        std::ifstream in(config + "/user-dirs.dirs");
        if (in) {
            std::stringstream text;
            text << in.rdbuf();
            std::string dir = fromUserDirs(text.str(), home);
            if (!dir.empty()) return dir;
        }
    }
    // Without a home directory the result is relative, so it depends on the working directory.
    return home.empty() ? "Music" : home + "/Music";
}

std::string MusicFolder::defaultFolder() {
    return defaultFolder([](const char* name) {
        const char* v = std::getenv(name);
        return std::string(v ? v : "");
    });
}

MusicFile MusicFolder::describe(const std::string& path) {
    MusicFile f;
    f.path = path;
    std::string head = readPrefix(path, kTagBytes);
    Id3Text tags;
    // The answer is not needed: a field left empty here falls through to ID3v1, and an empty title
    // then to the file name.
    Id3Tag::readV2(head, tags);
    Id3Text v1;
    if (Id3Tag::readV1(readSuffix(path, 128), v1)) {
        if (tags.title.empty()) tags.title = v1.title;
        if (tags.artist.empty()) tags.artist = v1.artist;
    }
    // A name from the file system is shown as text too: the same tidying as a tag's.
    f.title = tags.title.empty() ? Id3Tag::decodeText(3, fs::path(path).stem().string()) : tags.title;
    f.artist = tags.artist;
    return f;
}

std::vector<std::string> MusicFolder::list(const std::string& folder) {
    std::vector<std::string> paths;
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    if (ec) {
        Log::info("MusicFolder.scan: cannot read " + folder + " (" + ec.message() + ")");
        return {};
    }
    for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        // Entries directly in `folder` have depth 0, so with a limit of 4 a file may lie four
        // subfolders down, but folders found at that level are not entered.
        if (it.depth() >= kMaxDepth) it.disable_recursion_pending();
        std::error_code fe;
        if (!it->is_regular_file(fe) || !isMp3Name(it->path())) continue;
        paths.push_back(it->path().string());
        if (paths.size() >= kMaxFiles) {
            Log::warn("MusicFolder.scan: more than " + std::to_string(kMaxFiles) + " files in " + folder +
                      "; the rest are left out");
            break;
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::vector<MusicFile> MusicFolder::scan(const std::string& folder) {
    std::vector<MusicFile> out;
    for (const std::string& p : list(folder)) out.push_back(describe(p));
    return out;
}

uint64_t MusicFolder::stamp(const std::string& path) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(path, ec);
    if (ec) return 0;
    const auto time = fs::last_write_time(path, ec);
    if (ec) return 0;
    const uint64_t ticks = static_cast<uint64_t>(time.time_since_epoch().count());
    // The multiplier is odd, so at one size two different times cannot give the same number, even
    // when the product wraps. 0 is kept for failure, which MyMusicLibrary::refresh() never takes
    // as unchanged.
    return (ticks * 1000003u) ^ static_cast<uint64_t>(size) ^ 1u;
}

}  // namespace bw
