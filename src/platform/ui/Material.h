#pragma once
// Material: a named shader choice with float properties ("Materials/GreyEffect" with
// "flyColor"). Copying a material gives an independent copy.

#include <map>
#include <memory>
#include <string>

namespace Platform {

struct Material {
    std::string name;
    std::string shader;  // "default", "grey", ...
    std::map<std::string, float> floats;

    // Sets a float property.
    void SetFloat(const std::string& key, float value) { floats[key] = value; }
    // Reads a float property; fallback when absent.
    float GetFloat(const std::string& key, float fallback = 0) const {
        auto it = floats.find(key);
        return it == floats.end() ? fallback : it->second;
    }
    bool HasFloat(const std::string& key) const { return floats.count(key) != 0; }
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace Platform
