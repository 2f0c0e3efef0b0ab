// The template half of the asset check: every file under Prefabs/ and Scenes/ must
// parse with its bases merged, name only registered component types and their fields,
// and every sprite, language key and resource path its fields hold must be there.
#include <algorithm>
#include <filesystem>

#include "boot/AssetCheck.h"
#include "platform/assets/ComponentRegistry.h"

namespace fs = std::filesystem;

namespace bw {
namespace {

using nlohmann::json;

// Ignores case, so "sprite", "iconSprite" and "SpriteList" all count.
bool namesASprite(const std::string& field) {
    std::string f = field;
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(f.begin(), f.end(), f.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return f.find("sprite") != std::string::npos;
}

// Every string inside a field's value (lists of clips, nested settings).
void strings(const json& v, std::vector<std::string>& out) {
    // Numbers, booleans and nulls add nothing, and of an object only the values are searched, not
    // its keys.
    if (v.is_string())
        out.push_back(v.get<std::string>());
    else if (v.is_array() || v.is_object())
        for (const json& e : v) strings(e, out);
}

// Walks one template depth first, with node and walkNode calling each other for each level. It
// keeps pointers into the parsed JSON, so that tree must outlive the walk and stay unchanged
// during it.
class TemplateWalk {
public:
    TemplateWalk(AssetCheck& check, std::string file) : check_(check), file_(std::move(file)) {}

    // `path` holds the names from below the top node, joined by slashes; it is empty for the top
    // node itself.
    void node(const json& n, const std::string& path) {
        if (!n.is_object()) {
            check_.problem(where(path), "a node that is not an object");
            return;
        }
        // A child made from a template of its own resolves its node paths against itself.
        bool subRoot = roots_.empty() || n.contains("__template");
        // Pushed before the node's own components are checked, so they too resolve against it. The
        // pop after the walk gives the siblings that follow their former root back.
        if (subRoot) roots_.push_back(&n);
        walkNode(n, path);
        if (subRoot) roots_.pop_back();
    }

private:
    void walkNode(const json& n, const std::string& path) {
        auto comps = n.find("components");
        if (comps != n.end()) {
            // A malformed list is reported, but the children below are still walked.
            if (!comps->is_array())
                check_.problem(where(path), "\"components\" is not a list");
            else
                for (const json& c : *comps) component(c, path);
        }
        auto kids = n.find("children");
        if (kids == n.end()) return;
        if (!kids->is_array()) {
            check_.problem(where(path), "\"children\" is not a list");
            return;
        }
        for (const json& k : *kids) {
            // A child without a name appears as "?" in reports. One that is not an object gets the
            // same label and is then reported by node().
            std::string name = k.is_object() ? k.value("name", std::string("?")) : "?";
            node(k, path.empty() ? name : path + "/" + name);
        }
    }

    std::string where(const std::string& path) const { return file_ + (path.empty() ? "" : " (" + path + ")"); }

    // The type is settled first, because without a registered type there is nothing to judge the
    // fields by.
    void component(const json& c, const std::string& path) {
        const ComponentRegistry& reg = ComponentRegistry::instance();
        auto type = c.is_object() ? c.find("type") : c.end();
        if (!c.is_object() || type == c.end() || !type->is_string()) {
            check_.problem(where(path), "a component without a type");
            return;
        }
        const std::string t = type->get<std::string>();
        if (!reg.has(t)) {
            check_.problem(where(path), "unknown component type '" + t + "'");
            return;
        }
        for (const auto& [key, value] : c.items()) {
            // "type" selects the component and is not one of its fields, so it is not looked up in
            // the registry.
            if (key == "type") continue;
            if (!reg.hasField(t, key)) {
                check_.problem(where(path), t + " has no field '" + key + "'");
                continue;
            }
            field(t, key, value, path);
        }
    }

    // The first rule that applies decides: node path, then language key, then sprite name, then
    // resource path.
    void field(const std::string& type, const std::string& key, const json& value, const std::string& path) {
        const std::string at = where(path) + " " + type + "." + key;
        if (ComponentRegistry::instance().isNodePath(type, key)) {
            if (value.is_string() && !resolves(value.get<std::string>()))
                check_.problem(at, "no node '" + value.get<std::string>() + "' in the template");
            // Returning here keeps a node path such as "bg/icon" away from the sprite and resource
            // checks, which would misread its slash.
            return;
        }
        if (type == "LanguageComponent" && key == "key" && value.is_string()) {
            languageKey(value.get<std::string>(), at);
            return;
        }
        std::vector<std::string> found;
        strings(value, found);
        for (const std::string& s : found) {
            // An empty string names no resource; without this skip an empty sprite field would be
            // reported as badly formed.
            if (s.empty()) continue;
            // This test must precede the atlas split: "Images/a/b" also contains a slash and would
            // be taken for sprite "b" of atlas "Images/a".
            if (namesASprite(key) && s.rfind("Images/", 0) == 0) {
                check_.needPicture(s, at);
            } else if (namesASprite(key)) {
                // Splits at the last slash, so the atlas name may contain slashes itself:
                // "ui/main/btn" is sprite "btn" of atlas "ui/main". "btn", "/btn" and "main/" lack
                // one half and are reported.
                size_t slash = s.rfind('/');
                if (slash == std::string::npos || slash == 0 || slash + 1 == s.size())
                    check_.problem(at, "'" + s + "' is not atlasName/spriteName");
                else
                    check_.needSprite(s.substr(0, slash), s.substr(slash + 1), at);
            } else if (s.find('/') != std::string::npos) {
                check_.needByPrefix(s, at);  // node paths ("bg/icon") are not resources and pass
            }
        }
    }

    // Whether a node path leads from the current template root to a node, as the loader walks it.
    bool resolves(const std::string& path) const {
        // The innermost root, which always exists here because node() pushes one before any
        // component is checked.
        const json* cur = roots_.back();
        if (path == ".") return true;
        size_t start = 0;
        // `<=` lets a path that ends in a slash take one last turn with an empty part.
        while (start <= path.size()) {
            size_t slash = path.find('/', start);
            std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            // Empty parts are skipped, so "bg//icon" leads where "bg/icon" does, and an empty path
            // stays at the root and resolves.
            if (!part.empty()) {
                auto kids = cur->find("children");
                const json* next = nullptr;
                if (kids != cur->end() && kids->is_array())
                    for (const json& k : *kids)
                        if (k.is_object() && k.value("name", std::string()) == part) {
                            // The first child of that name is taken for good: a later sibling with
                            // the same name is not tried, even if only that one holds the rest of
                            // the path.
                            next = &k;
                            break;
                        }
                if (!next) return false;
                cur = next;
            }
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return true;
    }

    // The match is exact, including case, and an empty key is looked up like any other.
    void languageKey(const std::string& key, const std::string& at) {
        for (const json& row : check_.tableRows("language"))
            if (row.value("key", std::string()) == key) return;
        check_.problem(at, "no language key '" + key + "' in datas/language");
    }

    AssetCheck& check_;
    std::string file_;
    // A stack of the template roots around the current node, innermost last.
    std::vector<const json*> roots_;
};

}  // namespace

// Gathers the names from both folders first, then sorts and checks them one by one; a file that
// fails is reported and the next one follows.
void AssetCheck::checkTemplates() {
    std::vector<std::string> files;
    for (const char* top : {"Prefabs", "Scenes"}) {
        std::error_code ec;
        fs::path dir = fs::path(res_.root()) / top;
        // A folder that does not exist is skipped without a report.
        if (!fs::is_directory(dir, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (it->path().extension() != ".json") continue;
            std::string rel = fs::relative(it->path(), res_.root(), ec).generic_string();
            // Cuts the five characters of ".json", as readText takes the extension separately:
            // "Prefabs/Car/Car1.json" becomes "Prefabs/Car/Car1".
            files.push_back(rel.substr(0, rel.size() - 5));
        }
    }
    // Directory iteration has no fixed order; sorting makes reports from two runs comparable.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        // Entered before reading, so a file that cannot be read or parsed is in the set as well.
        checked_.insert(file);
        auto text = res_.readText(file, ".json");
        if (!text) {
            problem(file, "cannot be read");
            continue;
        }
        std::string error;
        auto root = res_.parseTemplate(file, *text, &error);
        if (!root) {
            // The loader's message may already start with the file's path.
            if (error.rfind(file + ": ", 0) == 0) error = error.substr(file.size() + 2);
            problem(file, error.empty() ? "not a template" : error);
            continue;
        }
        // Each file gets a fresh walker, whose empty root stack makes the top node its first root.
        TemplateWalk(*this, file).node(*root, "");
    }
}

}  // namespace bw
