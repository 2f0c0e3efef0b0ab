/*
 * Finds the assets folder, reads text and JSON from it, and caches templates with everything they
 * inherit merged in. parseTemplate lays a template over its "base" and expandChildBases does the
 * same for children; the two call each other and pass on a depth that ends circular links.
 * loadTemplate does all of it in one call. loadTemplateAsync only reads the file on another
 * thread; pump then parses the text, fills the cache and runs the callbacks, so templates_ is
 * touched only by the calling threads.
 */
#include "platform/assets/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace bw {
namespace {

// An empty file gives an empty string; nullopt means it could not be opened.
std::optional<std::string> slurp(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string exeDir() {
    std::error_code ec;
    // On Linux this link names the running program, so the search does not depend on the working
    // directory. If it cannot be read, the empty result makes findAssets skip the folders near the
    // program.
    auto p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.parent_path().string();
}

std::string findAssets(const std::string& given) {
    // The argument comes first, then the environment variable, and both are taken as given,
    // without a look at the disk.
    if (!given.empty()) return given;
    if (const char* env = std::getenv("BEATWAY_ASSETS")) return env;
    std::string dir = exeDir();
    // A folder only counts when it holds a scene: a build tree may have other folders
    // called "assets" (a test suite's, say) near its programs.
    // An installed game keeps them in PREFIX/share/beatway beside PREFIX/bin; a build
    // tree has them next to, or a level or two above, its programs.
    for (const char* rel : {"/../share/beatway/assets", "/assets", "/../assets", "/../../assets"}) {
        std::error_code ec;
        // Resolves the ".." parts: /opt/bin/../share/beatway/assets becomes
        // /opt/share/beatway/assets.
        if (!dir.empty() && fs::is_directory(dir + rel + "/Scenes", ec))
            return fs::weakly_canonical(dir + rel).string();
    }
#ifdef BW_DEFAULT_ASSETS_DIR
    return BW_DEFAULT_ASSETS_DIR;
#else
    return "assets";
#endif
}

// Override wins; components merge by type, children by name.
void mergeNode(Json& base, const Json& over) {
    for (auto it = over.begin(); it != over.end(); ++it) {
        const std::string& key = it.key();
        // The link itself is not copied: the caller has already loaded the base it names.
        if (key == "base") continue;
        if (key == "components" && it->is_array() && base.contains("components")) {
            Json& list = base["components"];
            for (auto& c : *it) {
                bool merged = false;
                for (auto& b : list)
                    if (b.value("type", "") == c.value("type", "")) {
                        // Each field is replaced whole. {"type": "Text", "text": "a", "fontSize":
                        // 20} overridden by {"type": "Text", "text": "b"} keeps fontSize 20 and
                        // takes "b".
                        for (auto f = c.begin(); f != c.end(); ++f) b[f.key()] = f.value();
                        merged = true;
                        break;
                    }
                if (!merged) list.push_back(c);
            }
        } else if (key == "children" && it->is_array() && base.contains("children")) {
            Json& list = base["children"];
            for (auto& c : *it) {
                bool merged = false;
                for (auto& b : list)
                    if (b.value("name", "") == c.value("name", "") && !c.value("name", "").empty()) {
                        // A child with the same name is merged by these same rules at its own
                        // level. One without a name cannot be matched and is added at the end.
                        mergeNode(b, c);
                        merged = true;
                        break;
                    }
                if (!merged) list.push_back(c);
            }
        } else {
            // Other keys, arrays and objects included, replace the base's value as a whole.
            base[key] = *it;
        }
    }
}

}  // namespace

bool Resources::expandChildBases(Json& node, std::string* error, int depth) {
    auto it = node.find("children");
    if (it == node.end() || !it->is_array()) return true;
    for (auto& child : *it) {
        if (!child.is_object()) continue;
        if (child.contains("base") && child["base"].is_string()) {
            std::string basePath = child["base"].get<std::string>();
            // Depth grows by one for each base followed, not for plain nesting. A template that
            // includes itself therefore fails at depth 8 instead of recursing without end.
            auto baseText = depth < 8 ? readText(basePath) : std::nullopt;
            if (!baseText) {
                if (error) *error = "child base " + basePath + " cannot be read";
                return false;
            }
            auto base = parseTemplate(basePath, *baseText, error, depth + 1);
            if (!base) return false;
            // The child is laid over its base, so its own keys win. It must stay intact until this
            // is done, as the assignment below overwrites it.
            mergeNode(*base, child);
            (*base)["__template"] = basePath;  // its node paths are relative to itself
            child = std::move(*base);
        } else if (!expandChildBases(child, error, depth)) {
            return false;
        }
    }
    return true;
}

Resources::Resources(const std::string& assetsDir) : root_(findAssets(assetsDir)) {}
Resources::~Resources() {
    // Lets running reads finish; their texts are dropped and their callbacks do not run.
    for (auto& p : pending_)
        if (p->text.valid()) p->text.wait();
}

Resources& Resources::get() { return Engine::current().resources(); }

std::string Resources::filePath(const std::string& resPath, const std::string& ext) const {
    return root_ + "/" + resPath + ext;
}

bool Resources::exists(const std::string& resPath, const std::string& ext) const {
    std::error_code ec;
    // The error_code form answers false on a file system error, where the other would throw.
    return fs::is_regular_file(filePath(resPath, ext), ec);
}

void Resources::logMissing(const std::string& what) {
    // insert reports true only the first time, so a file asked for repeatedly is logged once.
    if (loggedMissing_.insert(what).second) Log::error("Resources: missing " + what);
}

std::optional<std::string> Resources::readText(const std::string& resPath, const std::string& ext) {
    // Resource paths never climb out of the assets folder.
    if (resPath.find("..") != std::string::npos || (!resPath.empty() && resPath[0] == '/')) {
        logMissing(resPath + ext + " (not a resource path)");
        return std::nullopt;
    }
    auto text = slurp(filePath(resPath, ext));
    if (!text) logMissing(resPath + ext);
    return text;
}

std::optional<Json> Resources::readJson(const std::string& resPath) {
    auto text = readText(resPath, ".json");
    if (!text) return std::nullopt;
    Json j = Json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        Log::error("Resources: " + resPath + ".json is not valid JSON");
        return std::nullopt;
    }
    return j;
}

std::optional<Json> Resources::parseTemplate(const std::string& resPath, const std::string& text, std::string* error,
                                             int depth) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        if (error) *error = resPath + " is not a template (a JSON object)";
        return std::nullopt;
    }
    if (j.contains("base") && j["base"].is_string()) {
        std::string basePath = j["base"].get<std::string>();
        auto baseText = depth < 8 ? readText(basePath) : std::nullopt;
        if (!baseText) {
            if (error) *error = resPath + ": base " + basePath + " cannot be read";
            return std::nullopt;
        }
        auto base = parseTemplate(basePath, *baseText, error, depth + 1);
        if (!base) return std::nullopt;
        mergeNode(*base, j);
        // The base came back with its own children expanded; this pass is for children that j
        // added with a base of their own.
        if (!expandChildBases(*base, error, depth)) return std::nullopt;
        return base;
    }
    if (!expandChildBases(j, error, depth)) return std::nullopt;
    return j;
}

TemplatePtr Resources::loadTemplate(const std::string& resPath) {
    // Only successes are stored, so a template that failed is read again on the next call.
    auto it = templates_.find(resPath);
    if (it != templates_.end()) return it->second;
    auto text = readText(resPath);
    if (!text) return nullptr;
    ++loadCount_;
    std::string err;
    auto root = parseTemplate(resPath, *text, &err);
    if (!root) {
        Log::error("Resources: " + err);
        return nullptr;
    }
    auto t = std::make_shared<Template>(Template{resPath, std::move(*root)});
    templates_[resPath] = t;
    // Counts the template's own text, without the bases merged into it.
    templateBytes_[resPath] = text->size();
    return t;
}

void Resources::loadTemplateAsync(const std::string& resPath, std::function<void(TemplatePtr)> callback) {
    auto it = templates_.find(resPath);
    if (it != templates_.end()) {
        // A cached template is delivered before this call returns, any other from pump, so callers
        // must cope with both orders.
        callback(it->second);
        return;
    }
    for (auto& p : pending_)
        if (p->path == resPath) {
            // A second request for a path joins the read already under way, and its callback runs
            // after the earlier ones.
            p->callbacks.push_back(std::move(callback));
            return;
        }
    auto p = std::make_unique<Pending>();
    p->path = resPath;
    std::string file = filePath(resPath, ".json");
    bool bad = resPath.find("..") != std::string::npos;
    // The thread works on copies of the path and the flag and touches no member, so no lock is
    // needed.
    p->text = std::async(std::launch::async, [file, bad]() -> std::optional<std::string> {
        if (bad) return std::nullopt;
        return slurp(file);
    });
    p->callbacks.push_back(std::move(callback));
    pending_.push_back(std::move(p));
}

void Resources::pump() {
    for (size_t i = 0; i < pending_.size();) {
        auto& p = *pending_[i];
        // In deterministic mode nothing is skipped: get() below blocks until the read ends, so
        // results arrive in the order of the requests, whatever the disk does.
        if (!deterministic_ && p.text.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++i;
            continue;
        }
        // Taken out of the list before any callback runs, because a callback may start another
        // load and grow pending_. From here on p must not be used. The index stays, as the next
        // entry has moved into its place.
        auto owned = std::move(pending_[i]);
        pending_.erase(pending_.begin() + static_cast<long>(i));
        auto text = owned->text.get();
        TemplatePtr t;
        if (!text) {
            logMissing(owned->path + ".json");
        } else {
            ++loadCount_;
            std::string err;
            auto root = parseTemplate(owned->path, *text, &err);
            if (root) {
                t = std::make_shared<Template>(Template{owned->path, std::move(*root)});
                templates_[owned->path] = t;
                templateBytes_[owned->path] = text->size();
            } else {
                Log::error("Resources: " + err);
            }
        }
        // After a failure t is null, and the callbacks still run.
        for (auto& cb : owned->callbacks) cb(t);
    }
}

size_t Resources::releaseUnused() {
    size_t dropped = 0;
    for (auto it = templates_.begin(); it != templates_.end();) {
        // A count of 1 means that only the cache holds the template. Its byte count goes first,
        // since the erase destroys the key used to find it.
        if (it->second.use_count() == 1) {
            templateBytes_.erase(it->first);
            it = templates_.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    for (auto it = other_.begin(); it != other_.end();) {
        // Entries marked keep stay whatever their count. An empty pointer counts 0, not 1, so such
        // an entry stays too.
        if (!it->second.keep && it->second.watch.use_count() == 1) {
            it = other_.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

// An estimate: the text size of each template plus the size noted for each other entry, not the
// memory really in use.
size_t Resources::cachedBytes() const {
    size_t sum = 0;
    for (const auto& [path, bytes] : templateBytes_) sum += bytes;
    for (const auto& [key, e] : other_) sum += e.bytes;
    return sum;
}

}  // namespace bw
