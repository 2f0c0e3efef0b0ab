// Resource access by path relative to the assets folder, without extension:
// "Prefabs/Layers/MainLayer" is assets/Prefabs/Layers/MainLayer.json.
// Templates are cached; asynchronous loads answer on a later frame (or at once
// when cached). A missing resource answers none and logs one line.
// releaseUnused() drops what nothing outside the cache holds any more (a car
// model's template once the model is built, its materials once applied), so
// browsing many assets does not keep them all; they are read again when asked for.
#pragma once
#include <any>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace bw {

using Json = nlohmann::json;

struct Template {
    std::string path;
    Json root;  // the node tree, with any `base` already merged in
};
using TemplatePtr = std::shared_ptr<const Template>;

class Resources {
public:
    explicit Resources(const std::string& assetsDir);
    ~Resources();
    // The live engine's resources.
    static Resources& get();

    const std::string& root() const { return root_; }
    // The file behind a resource path with the given extension (".json", ".png", ...).
    std::string filePath(const std::string& resPath, const std::string& ext) const;
    bool exists(const std::string& resPath, const std::string& ext) const;
    // The whole file as text, or none (logged once per path).
    std::optional<std::string> readText(const std::string& resPath, const std::string& ext = ".json");
    // Parsed JSON of resPath + ".json", or none (missing or invalid, logged).
    std::optional<Json> readJson(const std::string& resPath);

    // A template, loaded and cached; null when missing or not a template.
    TemplatePtr loadTemplate(const std::string& resPath);
    // Asynchronous load: the callback runs on a later frame, or before this
    // returns when the template is cached.
    void loadTemplateAsync(const std::string& resPath, std::function<void(TemplatePtr)> callback);
    bool isCached(const std::string& resPath) const { return templates_.count(resPath) > 0; }
    // Delivers finished asynchronous loads; the engine calls it every frame.
    void pump();

    // How long an entry of cached() stays: while something outside the cache
    // holds it, or for the whole process (atlases: every screen shares them,
    // and the renderer keeps their uploaded pictures by atlas).
    enum class Keep { WhileUsed, Always };
    // A cache for other loaded kinds (atlases, textures, clips), keyed by kind and path.
    // `bytes` is what the entry holds in memory, for cachedBytes().
    template <class T>
    std::shared_ptr<T> cached(const std::string& key, const std::function<std::shared_ptr<T>()>& load,
                              Keep keep = Keep::WhileUsed, const std::function<size_t(const T&)>& bytes = {}) {
        auto it = other_.find(key);
        if (it != other_.end()) return std::any_cast<std::shared_ptr<T>>(it->second.value);
        auto v = load();
        Entry& e = other_[key];
        e.value = v;
        e.watch = v;
        // A failed load stays too, so a missing resource is reported once.
        e.keep = keep == Keep::Always || !v;
        e.bytes = v && bytes ? bytes(*v) : 0;
        return v;
    }
    // Drops every cached template and every entry of cached() that only the cache
    // still holds (except those kept always and failed loads); answers how many.
    // A caller's own shared pointer keeps its entry, so nothing in use is lost.
    size_t releaseUnused();
    // What the cache holds: each template's file text and each entry's `bytes`.
    size_t cachedBytes() const;
    // Templates plus entries of cached() held now.
    size_t cachedCount() const { return templates_.size() + other_.size(); }
    // With fixed-step time, a load asked for on one frame always answers on the next
    // (the pump waits for it), so headless runs are deterministic.
    void setDeterministic(bool on) { deterministic_ = on; }
    // Times a template file was read from disk (tests check caching).
    int templateLoadCount() const { return loadCount_; }

    // Parses template text (merging `base`); none with `error` set when it is not a template.
    std::optional<Json> parseTemplate(const std::string& resPath, const std::string& text, std::string* error,
                                      int depth = 0);

private:
    // A child node naming a "base" template becomes a copy of it with the child's fields on top.
    bool expandChildBases(Json& node, std::string* error, int depth);
    void logMissing(const std::string& what);

    std::string root_;
    std::map<std::string, TemplatePtr> templates_;
    std::map<std::string, size_t> templateBytes_;
    struct Pending {
        std::string path;
        std::future<std::optional<std::string>> text;
        std::vector<std::function<void(TemplatePtr)>> callbacks;
    };
    std::vector<std::unique_ptr<Pending>> pending_;
    struct Entry {
        std::any value;                   // the std::shared_ptr<T> handed out
        std::weak_ptr<const void> watch;  // counts its owners without being one
        bool keep = false;
        size_t bytes = 0;
    };
    std::map<std::string, Entry> other_;
    std::set<std::string> loggedMissing_;
    int loadCount_ = 0;
    bool deterministic_ = false;
};

}  // namespace bw
