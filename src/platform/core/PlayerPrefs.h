#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace tb {

// The persisted key-value store: one file, never left half-written (temporary file,
// fsync, rename). By default every change is written at once; the engine gathers the
// changes of one frame into one write at the frame's end (SetDeferredWrites). Values keep
// their type; reading a key as another type gives the caller's default. Main thread
// only; one store per file.
class KeyValueStore {
public:
    using Value = std::variant<int, float, std::string>;

    // Opens the store file; a missing file (and folder) is an empty store, written on the
    // first change. A file that was read and is bad is moved aside as
    // "<name>.corrupt-<time>", a warning names it, and the store starts empty. A file that
    // cannot be opened or read at all (no permission, the folder is a file) is left alone:
    // the store starts empty and never writes (see notSavingReason). An empty path gives a
    // store that lives in memory only.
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
    // Deferred, a change only marks the store; Save() writes every change since the last
    // write at once. The owner calls it at the end of each frame, at quit, when the
    // application goes to the background and on a stopping signal.
    void SetDeferredWrites(bool deferred) { deferred_ = deferred; }
    // From now on the store keeps its values in memory only and writes nothing, for the
    // reason given (another game holds the data folder): the file stays as it is.
    void StopSaving(std::string reason);
    // Why the store does not save ("" while it does).
    const std::string& notSavingReason() const { return notSaving_; }
    bool pending() const { return dirty_; }
    bool deferred() const { return deferred_; }
    // Files written since the store was opened (each one whole write of the store), and
    // changes made (each set or delete that changed a value).
    int writeCount() const { return writes_; }
    int changeCount() const { return changes_; }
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
    bool deferred_ = false;
    std::string notSaving_;
    int writes_ = 0;
    int changes_ = 0;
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
    // Writes what changed. While the store's owner gathers a frame's changes (deferred
    // writes), the write is the one at the frame's end: a screen that saves after each of
    // its settings costs one write for the frame, not one for each setting.
    static void Save();

    // Engine side: the store the calls go to (not owned), or null for none.
    static void Bind(KeyValueStore* store);
    static KeyValueStore* bound();
};

}  // namespace tb
