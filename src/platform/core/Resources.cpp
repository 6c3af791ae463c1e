/*
 * Turns an asset path and a type into one shared object. LoadAny looks in the cache first, then
 * picks a reader for the type, has Locate find the file and stores what the reader returns. The
 * two built-in readers, for templates and data assets, take their JSON from ReadJson, so syntax
 * and depth are checked before they see a tree. Loaders, cached objects and the overlay folder sit
 * in one Store behind S(); the cache owns the objects, so a pointer handed out lasts until
 * UnloadAll or a change of overlay.
 */
#include "platform/core/Resources.h"

#include <map>
#include <nlohmann/json.hpp>
#include <typeindex>
#include <unordered_map>

#include "platform/core/Application.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/LoadContext.h"
#include "platform/core/Prefab.h"
#include "platform/core/WholeFile.h"

namespace tb {
namespace {

struct LoaderEntry {
    std::vector<std::string> extensions;
    Resources::Loader load;
};

// The cache key is path and type together, so one path asked for as two types gives two separate
// objects.
struct Store {
    std::unordered_map<std::type_index, LoaderEntry> loaders;
    std::map<std::pair<std::string, std::type_index>, std::unique_ptr<Object>> loaded;
    std::filesystem::path overlay;
};

// Built on first use, so a loader registered during static initialisation already finds a store.
Store& S() {
    static Store s;
    return s;
}

// No asset nests nearly this deep; refusing deeper files while they are parsed keeps
// the copies, comparisons and readers of the tree (all recursive) off the stack's edge.
constexpr int kMaxJsonDepth = 128;


std::unique_ptr<Object> LoadPrefab(const std::filesystem::path& file, std::string_view) {
    nlohmann::json j;
    if (!Resources::ReadJson(file, j)) return nullptr;
    if (!j.is_object()) {
        Debug::LogError(file.string() + ": a template must be a JSON object");
        return nullptr;
    }
    return std::make_unique<Prefab>(std::move(j), file.string());
}

// A data asset: { "type": "SoundEffect", field: value, ... }.
std::unique_ptr<Object> LoadDataAsset(const std::filesystem::path& file, std::string_view path) {
    nlohmann::json j;
    if (!Resources::ReadJson(file, j)) return nullptr;
    LoadContext ctx(file.string());
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        Debug::LogError(file.string() + ": a data asset needs a \"type\" naming its class");
        return nullptr;
    }
    const std::string type = j["type"].get<std::string>();
    const TypeInfo* info = ComponentRegistry::Find(type);
    // Components are found through the same registry, so a known name is not enough.
    if (!info || info->isComponent) {
        Debug::LogError(file.string() + ": \"" + type + "\" is not a registered data asset type");
        return nullptr;
    }
    std::unique_ptr<Object> obj = info->create();
    // Taken from the resource path, not the file: "Levels/Prefabs/Level3" is named "Level3", with
    // no extension to strip.
    obj->setName(std::filesystem::path(std::string(path)).filename().string());
    ctx.component = type;
    // An unknown field does not end the loop, so one load can report several faults; the verdict
    // comes once, after the fixups.
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "type") continue;
        ctx.field = it.key();
        if (const FieldInfo* f = info->FindField(it.key())) {
            f->Read(obj.get(), it.value(), ctx);
        } else {
            ctx.Error("unknown field");
        }
    }
    // The last key read must not stay in the context while the fixups run.
    ctx.field.clear();
    ctx.RunFixups();
    if (ctx.failed()) {
        Debug::LogError(ctx.ErrorText());
        return nullptr;
    }
    return obj;
}

}  // namespace

// Folders are the outer loop: an overlay file with the last extension still wins over an assets
// file with the first.
std::filesystem::path Resources::Locate(std::string_view path, const std::vector<std::string>& extensions) {
    for (const std::filesystem::path& folder : {S().overlay, Application::dataPath()}) {
        // An empty overlay would make the path relative to the working directory.
        if (folder.empty()) continue;
        const std::filesystem::path base = folder / std::string(path);
        for (const std::string& ext : extensions) {
            // The extension is appended, not replaced, so a dot in the name survives: "Level1.5"
            // becomes "Level1.5.json".
            std::filesystem::path p = base;
            p += ext;
            std::error_code ec;
            if (std::filesystem::is_regular_file(p, ec)) return p;
        }
    }
    return {};
}

void Resources::SetOverlay(const std::filesystem::path& folder) {
    // Setting the same folder again keeps the cache, and with it the pointers already handed out.
    if (S().overlay == folder) return;
    S().overlay = folder;
    UnloadAll();
}

const std::filesystem::path& Resources::overlay() { return S().overlay; }

// If the file cannot be opened, out is left as it was; after a parse or depth failure it is null.
bool Resources::ReadJson(const std::filesystem::path& file, nlohmann::json& out) {
    // Parsed from memory: a stream hands the parser one character at a time.
    std::string text;
    if (!WholeFile::Read(file, text)) {
        Debug::LogError("Cannot open " + file.string());
        return false;
    }
    bool tooDeep = false;
    // A list or object this deep is dropped as it starts, so the tree is never built.
    const auto keepShallow = [&tooDeep](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        // The root has depth 0, so 128 nested containers use depths 0 to 127 and the next one, at
        // depth 128, is refused. Plain values at depth 128 sit inside the last allowed container
        // and pass.
        if (depth < kMaxJsonDepth) return true;
        if (event != nlohmann::json::parse_event_t::object_start && event != nlohmann::json::parse_event_t::array_start)
            return true;
        // Returning false only drops the container and parsing goes on, so without this flag a
        // tree with a piece missing would count as a success.
        tooDeep = true;
        return false;
    };
    try {
        out = nlohmann::json::parse(text, keepShallow);
    } catch (const std::exception& e) {
        // Not only syntax: a number beyond the double range (1e309) is an out-of-range error.
        out = nullptr;
        Debug::LogError(file.string() + ": not valid JSON: " + e.what());
        return false;
    }
    if (tooDeep) {
        out = nullptr;
        Debug::LogError(file.string() + ": nested deeper than " + std::to_string(kMaxJsonDepth) +
                        " levels (lists and objects inside each other)");
        return false;
    }
    return true;
}

Object* Resources::LoadAny(std::string_view path, const std::type_info& type) {
    Store& s = S();
    auto key = std::make_pair(std::string(path), std::type_index(type));
    if (auto it = s.loaded.find(key); it != s.loaded.end()) return it->second.get();

    // A type with no loader of its own is read as a data asset, whose class comes from the file.
    // If that class is not the one asked for, Load's cast gives null, though the object stays
    // cached.
    std::vector<std::string> extensions{".json"};
    Loader load = LoadDataAsset;
    if (type == typeid(Prefab)) {
        load = LoadPrefab;
    } else if (auto it = s.loaders.find(std::type_index(type)); it != s.loaders.end()) {
        extensions = it->second.extensions;
        load = it->second.load;
    }
    std::filesystem::path file = Locate(path, extensions);
    if (file.empty()) {
        Debug::LogError("Resources: no asset '" + std::string(path) + "' under " + Application::dataPath().string());
        return nullptr;
    }
    std::unique_ptr<Object> obj;
    try {
        obj = load(file, path);
    } catch (const std::exception& e) {
        // A reader that trips over its file (a JSON value of a type it did not check)
        // refuses that file; it never takes the game down.
        Debug::LogError(file.string() + ": cannot be read: " + e.what());
        return nullptr;
    }
    // Failures are not cached, so the next request searches, reads and logs again.
    if (!obj) return nullptr;
    if (obj->name().empty()) obj->setName(file.stem().string());
    Object* raw = obj.get();
    s.loaded[key] = std::move(obj);
    return raw;
}

// Registering a type again replaces its entry; assets already cached stay as they were loaded.
void Resources::RegisterLoader(const std::type_info& type, std::vector<std::string> extensions, Loader loader) {
    S().loaders[std::type_index(type)] = {std::move(extensions), std::move(loader)};
}

void Resources::UnloadAll() { S().loaded.clear(); }

}  // namespace tb
