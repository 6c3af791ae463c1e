#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace tb {

// The persisted key-value store: one file, written through on every change, never left
// half-written (temporary file, fsync, rename). Values keep their type; reading a key
// as another type gives the caller's default. Main thread only; one store per file.
class KeyValueStore {
public:
    using Value = std::variant<int, float, std::string>;

    // Opens the store file; a missing file (and folder) is an empty store, written on the
    // first change. A file that cannot be read is moved aside as "<name>.corrupt-<time>",
    // a warning names it, and the store starts empty. An empty path gives a store that
    // lives in memory only.
    explicit KeyValueStore(std::filesystem::path file);
    // Makes one last attempt at a write that is still pending.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes the file now if a change is still pending (after a failed write). A failed
    // write logs an error, leaves the previous file as it was and keeps the values here.
    void Save();

    // Tools that replay thousands of levels may trade durability for speed; the game never does.
    void SetSyncWrites(bool sync) { syncWrites_ = sync; }
    const std::filesystem::path& file() const { return file_; }

private:
    void Set(std::string_view key, Value value);
    void Changed();
    bool WriteFile();
    void Load();
    void MoveAside(const std::string& reason);

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    bool syncWrites_ = true;
};

// The game's view of the store, as the component engine names it. Bound by the Engine
// to the store under the user's data folder; unbound calls act on a store in memory.
class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();

    // Engine side: the store the calls go to (not owned), or null for none.
    static void Bind(KeyValueStore* store);
    static KeyValueStore* bound();
};

}  // namespace tb
