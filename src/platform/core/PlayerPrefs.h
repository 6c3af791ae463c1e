#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace tb {

class BackgroundFileWriter;

// The persisted key-value store: one file, never left half-written (temporary file,
// fsync, rename). By default every change is written at once; the engine gathers the
// changes of one frame into one write at the frame's end (SetDeferredWrites), which a
// thread of the store's own puts on disk (SaveInBackground). Values keep their type;
// reading a key as another type gives the caller's default. Main thread only (the
// writer's thread sees only the bytes it is given); one store per file.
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
    // Waits for a write in the background and makes one last attempt at a write that is
    // still pending.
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
    // Writes the file now if a change is still pending (after a failed write): when it
    // returns, every change is on disk, a write handed to the background included. A
    // failed write logs an error, leaves the previous file as it was and keeps the values
    // here; the next change or Save() writes them again.
    void Save();
    // The frame's end: hands a snapshot of the store, if it changed, to the store's
    // writer thread and returns without waiting for the disk (in the browser, which has
    // no threads, it writes at once). A write that failed is logged here, at the next call
    // or wait, and is tried again after the next change; until then frames do not try
    // again, so a folder that cannot be written costs one error, not one a frame.
    void SaveInBackground();
    // Returns once the writes handed to the background are on disk, and logs those that
    // failed (they are pending again). Save() waits so too.
    void WaitForWrites();
    // Deferred: the next SaveInBackground() saves as Save() does, on its own thread and
    // waiting for the disk, for a caller who asked for its changes to be stored (the
    // game's PlayerPrefs::Save) rather than merely made.
    void RequestSave() { saveRequested_ = true; }

    // Tools that replay thousands of levels may trade durability for speed; the game never does.
    void SetSyncWrites(bool sync) { syncWrites_ = sync; }
    // Deferred, a change only marks the store; Save() (or SaveInBackground()) writes every
    // change since the last write at once. The owner calls SaveInBackground at the end of
    // each frame, and Save at quit, when the application goes to the background and on a
    // stopping signal.
    void SetDeferredWrites(bool deferred) { deferred_ = deferred; }
    // From now on the store keeps its values in memory only and writes nothing, for the
    // reason given (another game holds the data folder): the file stays as it is.
    void StopSaving(std::string reason);
    // Why the store does not save ("" while it does).
    const std::string& notSavingReason() const { return notSaving_; }
    bool pending() const { return dirty_; }
    bool deferred() const { return deferred_; }
    // Whole writes of the store since it was opened. One counts when it is made or handed
    // to the background, so a frame that changed something counts one at its end, written
    // yet or not; one that failed is taken back when its failure is logged. A snapshot the
    // writer skipped for a newer one counts as written: the newer holds it.
    int writeCount() const { return writes_; }
    // Changes made since the store was opened (each set or delete that changed a value).
    int changeCount() const { return changes_; }
    const std::filesystem::path& file() const { return file_; }
    // The thread that writes in the background, made on first use and started with its
    // first write (tests hold a write there).
    BackgroundFileWriter& backgroundWriter();

private:
    void Set(std::string_view key, Value value);
    void Changed();
    void ForgetChangesIfNotSaving();
    bool WriteFile();
    void LogFailedWrite(const std::string& error) const;
    void ReportFailedWrites();
    void Load();
    void MoveAside(const std::string& reason);

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    // A write failed and nothing changed since: the frame's end does not try again.
    bool awaitingChange_ = false;
    bool saveRequested_ = false;
    bool syncWrites_ = true;
    bool deferred_ = false;
    std::string notSaving_;
    int writes_ = 0;
    int changes_ = 0;
    // The newest write handed to the background: only its failure makes the store pending.
    std::uint64_t lastJob_ = 0;
    std::unique_ptr<BackgroundFileWriter> writer_;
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
    // writes), the write is the one at the frame's end, which then waits for the disk: a
    // screen that saves after each of its settings costs one write for the frame, not one
    // for each setting, and its settings are stored when the frame is over.
    static void Save();

    // Engine side: the store the calls go to (not owned), or null for none.
    static void Bind(KeyValueStore* store);
    static KeyValueStore* bound();
};

}  // namespace tb
