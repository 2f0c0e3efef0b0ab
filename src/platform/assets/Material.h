// A look for meshes, as a small JSON asset "Materials/..." (assets/Materials/x.json):
//   {"color": "#RRGGBB[AA]", "texture": "Textures/...", "emission": 0..1}
// Every key is optional; a renderer given the material takes the keys it has and
// keeps its own value for the others. A look with more to it than these (a sky)
// reads its own keys from `fields`. Loaded once per path and cached.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

namespace bw {

struct Material {
    std::string path;
    std::optional<Color> color;
    std::optional<std::string> texture;
    std::optional<float> emission;
    nlohmann::json fields = nlohmann::json::object();  // every key as written

    // The material at a resource path; null (logged) when missing or malformed.
    static std::shared_ptr<const Material> load(const std::string& resPath);
    // Reads the JSON form; false with `error` set when a key holds the wrong kind of value.
    static bool parse(const nlohmann::json& j, Material& out, std::string* error);
};

}  // namespace bw
