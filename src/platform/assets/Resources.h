// Resource access by path relative to the assets folder, without extension:
// "Prefabs/Layers/MainLayer" is assets/Prefabs/Layers/MainLayer.json.
// Templates are cached; asynchronous loads answer on a later frame (or at once
// when cached). A missing resource answers none and logs one line.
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

    // A cache for other loaded kinds (atlases, textures, clips), keyed by kind and path.
    template <class T>
    std::shared_ptr<T> cached(const std::string& key, const std::function<std::shared_ptr<T>()>& load) {
        auto it = other_.find(key);
        if (it != other_.end()) return std::any_cast<std::shared_ptr<T>>(it->second);
        auto v = load();
        other_[key] = v;
        return v;
    }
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
    struct Pending {
        std::string path;
        std::future<std::optional<std::string>> text;
        std::vector<std::function<void(TemplatePtr)>> callbacks;
    };
    std::vector<std::unique_ptr<Pending>> pending_;
    std::map<std::string, std::any> other_;
    std::set<std::string> loggedMissing_;
    int loadCount_ = 0;
    bool deterministic_ = false;
};

}  // namespace bw
