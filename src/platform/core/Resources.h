#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/Object.h"

namespace tb {

// Assets loaded by path relative to the assets folder, without extension
// ("Levels/Prefabs/Level3", "ThemePack"). Loaded once and shared; the game never frees
// them. A missing or broken asset logs an error naming the file and gives null.
class Resources {
public:
    template <class T>
    static T* Load(std::string_view path) {
        return dynamic_cast<T*>(LoadAny(path, typeid(T)));
    }
    static Object* LoadAny(std::string_view path, const std::type_info& type);
    // The file a resource path names, trying the loader's extensions; empty if none.
    static std::filesystem::path Locate(std::string_view path, const std::vector<std::string>& extensions);

    // Reads a JSON file; false with an error logged naming the file and the fault. Every
    // JSON file the game reads comes through here: whatever the parser throws, and
    // nesting deeper than any asset needs, refuses the file.
    static bool ReadJson(const std::filesystem::path& file, nlohmann::json& out);

    // Modules register how their asset types are read (sprites, clips, meshes).
    using Loader = std::function<std::unique_ptr<Object>(const std::filesystem::path& file, std::string_view path)>;
    static void RegisterLoader(const std::type_info& type, std::vector<std::string> extensions, Loader loader);
    // Forgets every loaded asset (tests that edit asset files).
    static void UnloadAll();
    // A folder searched before the assets folder, so a few files can stand in for the
    // shipped ones (a designer's trial level, a test's fixture levels); empty for none.
    // Changing it forgets every loaded asset.
    static void SetOverlay(const std::filesystem::path& folder);
    static const std::filesystem::path& overlay();
};

// A data asset: a reflected object read from a JSON file { "type": "Name", fields... }.
class ScriptableObject : public Object {
public:
    ~ScriptableObject() override = default;
};

}  // namespace tb
