#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Crc32.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/ScreenNotice.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tb {
namespace {

namespace fs = std::filesystem;
using test::LogCapture;
using test::TempDir;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// A file in the store's format with a correct checksum, for contents the store never writes.
std::string Sealed(const std::string& body) {
    char end[16];
    std::snprintf(end, sizeof end, "%08x\n", static_cast<unsigned>(Crc32(body)));
    return body + "end " + end;
}

// A store in a folder that does not exist yet, with the local clock held still so that the
// name of a file moved aside is known.
class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::SetLocalClock([] {
            std::tm t{};
            t.tm_year = 2026 - 1900;
            t.tm_mon = 0;
            t.tm_mday = 2;
            t.tm_hour = 3;
            t.tm_min = 4;
            t.tm_sec = 5;
            return t;
        });
    }
    void TearDown() override { Application::SetLocalClock({}); }

    fs::path folder() const { return dir.path() / "data"; }
    fs::path file() const { return folder() / "prefs.txt"; }
    fs::path aside(const std::string& suffix = "") const {
        return folder() / ("prefs.txt.corrupt-20260102-030405" + suffix);
    }
    std::unique_ptr<KeyValueStore> Open() { return std::make_unique<KeyValueStore>(file()); }

    TempDir dir;
    LogCapture log;
};

struct FloatCase {
    const char* key;
    float value;
};

// Floats are compared by their bits: a value that comes back one ulp off, or 0 for -0,
// changes what the game computes from it.
TEST_F(KeyValueStoreTest, ValuesAndAwkwardKeysSurviveReopenExactly) {
    const FloatCase floats[] = {
        {"f tenth", 0.1f},
        {"f ratio", 0.9f * 0.85f},
        {"f above one", std::nextafter(1.0f, 2.0f)},
        {"f negative zero", -0.0f},
        {"f smallest", std::numeric_limits<float>::denorm_min()},
        {"f smallest normal", std::numeric_limits<float>::min()},
        {"f largest", std::numeric_limits<float>::max()},
        {"f lowest", std::numeric_limits<float>::lowest()},
        {"f infinity", std::numeric_limits<float>::infinity()},
        {"f minus infinity", -std::numeric_limits<float>::infinity()},
    };
    const std::pair<std::string, int> ints[] = {
        {"level", 7}, {"min", std::numeric_limits<int>::min()}, {"max", std::numeric_limits<int>::max()},
        {"with space", 1}, {"line\nbreak\r\n", 2}, {"a=b=c", 3}, {"vögel 🐦", 4}, {"", 5},
        {"%41 stays %41", 6}, {"tab\there", 8}, {std::string("nul\0byte", 8), 9}, {"i x 1", 10},
    };
    const std::pair<std::string, std::string> strings[] = {
        {"username", "Kel"}, {"empty", ""}, {"multi line", "one\ntwo\n\nend 00000000\n"},
        {"spaces", "  padded  "}, {"percent", "100%"}, {"unicode", "Grüße, 鳥, 🐦"},
        {"binary", std::string("\0\x01\xff\x7f", 4)}, {"lookalike", "towerbird-prefs 1"},
    };
    for (bool sync : {true, false}) {
        SCOPED_TRACE(sync ? "synced writes" : "unsynced writes");
        fs::remove_all(folder());
        {
            auto store = Open();
            store->SetSyncWrites(sync);
            store->SetFloat("f negative zero", 0.0f);  // then -0: must not count as unchanged
            for (const auto& f : floats) store->SetFloat(f.key, f.value);
            store->SetFloat("f nan", std::numeric_limits<float>::quiet_NaN());
            for (const auto& [key, value] : ints) store->SetInt(key, value);
            for (const auto& [key, value] : strings) store->SetString(key, value);
        }
        auto store = Open();
        for (const auto& f : floats)
            EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat(f.key, 42.0f)), std::bit_cast<std::uint32_t>(f.value))
                << f.key;
        EXPECT_TRUE(std::isnan(store->GetFloat("f nan")));
        for (const auto& [key, value] : ints) EXPECT_EQ(store->GetInt(key, -1), value) << key;
        for (const auto& [key, value] : strings) EXPECT_EQ(store->GetString(key, "default"), value) << key;
        // Every change went through the temporary file; none is left behind.
        EXPECT_EQ(FilesIn(folder()), std::vector<fs::path>{file()});
    }
    EXPECT_TRUE(log.lines().empty());
}

// An int 1 and a float 1 are different values: reading either as the other type, before
// or after a reopen, gives the caller's default.
TEST_F(KeyValueStoreTest, ReadingAsAnotherTypeGivesTheDefault) {
    {
        auto store = Open();
        store->SetInt("int", 1);
        store->SetFloat("float", 1.0f);
        store->SetString("string", "1");
        store->SetInt("retyped", 5);
        store->SetString("retyped", "five");
    }
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "reopened" : "reopened twice");
        auto store = Open();
        EXPECT_EQ(store->GetFloat("int", -2.5f), -2.5f);
        EXPECT_EQ(store->GetString("int", "none"), "none");
        EXPECT_EQ(store->GetInt("float", -3), -3);
        EXPECT_EQ(store->GetString("float", "none"), "none");
        EXPECT_EQ(store->GetInt("string", -4), -4);
        EXPECT_EQ(store->GetFloat("string", -4.5f), -4.5f);
        EXPECT_EQ(store->GetInt("retyped", -5), -5);
        EXPECT_EQ(store->GetString("retyped"), "five");
        EXPECT_EQ(store->GetInt("missing", 9), 9);
        EXPECT_TRUE(store->HasKey("float"));
        EXPECT_FALSE(store->HasKey("missing"));
    }
}

TEST_F(KeyValueStoreTest, DeletesArePersisted) {
    {
        auto store = Open();
        store->SetInt("keep", 1);
        store->SetInt("drop", 2);
        store->DeleteKey("drop");
        store->DeleteKey("never there");
    }
    {
        auto store = Open();
        EXPECT_FALSE(store->HasKey("drop"));
        EXPECT_EQ(store->GetInt("keep"), 1);
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("keep"));
    }
    auto store = Open();
    EXPECT_FALSE(store->HasKey("keep"));
    EXPECT_TRUE(log.lines().empty());
}

// A first start: no folder, no file. Nothing is written until something changes, and
// nothing is reported.
TEST_F(KeyValueStoreTest, MissingFileIsAnEmptyStoreWrittenOnFirstChange) {
    auto store = Open();
    EXPECT_FALSE(store->HasKey("level"));
    store->Save();
    EXPECT_FALSE(fs::exists(folder()));
    store->SetInt("level", 2);
    EXPECT_TRUE(fs::is_regular_file(file()));
    EXPECT_TRUE(log.lines().empty());
}

struct CorruptCase {
    const char* name;
    // Builds the bad file from a good one the store wrote.
    std::string (*make)(const std::string& good);
};

const CorruptCase kCorruptCases[] = {
    {"garbage bytes", [](const std::string&) { return std::string("\x89PNG\r\n\x1a\n\0\0\xff garbage", 19); }},
    {"empty file", [](const std::string&) { return std::string(); }},
    {"cut in the middle of a line", [](const std::string& g) { return g.substr(0, g.size() / 2); }},
    // Cut at a line end: every remaining line is well formed, only the end line is gone.
    {"cut before the end line",
     [](const std::string& g) { return g.substr(0, g.rfind('\n', g.size() - 2) + 1); }},
    {"end line without its line break", [](const std::string& g) { return g.substr(0, g.size() - 1); }},
    {"one value edited",
     [](const std::string& g) {
         std::string s = g;
         s[s.find("i level 3")+8] = '4';
         return s;
     }},
    {"int that does not parse", [](const std::string&) { return Sealed("towerbird-prefs 1\ni level 3x\n"); }},
    {"int out of range", [](const std::string&) { return Sealed("towerbird-prefs 1\ni level 4294967296\n"); }},
    {"float that does not parse", [](const std::string&) { return Sealed("towerbird-prefs 1\nf ratio 0,5\n"); }},
    {"unknown type tag", [](const std::string&) { return Sealed("towerbird-prefs 1\nb flag 1\n"); }},
    {"bad escape in a key", [](const std::string&) { return Sealed("towerbird-prefs 1\ns na%ZZme x\n"); }},
    {"entry with a stray field", [](const std::string&) { return Sealed("towerbird-prefs 1\ni level 3 4\n"); }},
    {"a key twice", [](const std::string&) { return Sealed("towerbird-prefs 1\ni level 3\ni level 4\n"); }},
    {"newer format version", [](const std::string&) { return Sealed("towerbird-prefs 2\ni level 3\n"); }},
    {"no header", [](const std::string&) { return Sealed("i level 3\n"); }},
};

// Whatever is wrong with the file, the store starts empty, keeps the bad bytes aside under
// the name the warning gives, and its next write makes a good file again.
TEST_F(KeyValueStoreTest, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    std::string good;
    {
        auto store = Open();
        store->SetInt("level", 3);
        store->SetString("username", "Kel");
        good = ReadBytes(file());
    }
    for (const CorruptCase& c : kCorruptCases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder());
        fs::create_directories(folder());
        const std::string bad = c.make(good);
        WriteBytes(file(), bad);
        log.Clear();

        auto store = Open();
        EXPECT_FALSE(store->HasKey("level"));
        EXPECT_FALSE(store->HasKey("username"));
        ASSERT_EQ(FilesIn(folder()), std::vector<fs::path>{aside()});
        EXPECT_EQ(ReadBytes(aside()), bad);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, aside().string())) << (log.lines().empty() ? "" : log.lines()[0].text);

        store->SetInt("level", 1);
        store.reset();
        log.Clear();
        EXPECT_EQ(Open()->GetInt("level"), 1);
        EXPECT_TRUE(log.lines().empty());
        EXPECT_EQ(ReadBytes(aside()), bad);
    }
}

// Two bad files within one second (a crash loop at start-up) must not replace each other.
TEST_F(KeyValueStoreTest, SecondBadFileInTheSameSecondGetsItsOwnName) {
    fs::create_directories(folder());
    WriteBytes(file(), "first");
    Open();
    WriteBytes(file(), "second");
    Open();
    EXPECT_EQ(ReadBytes(aside()), "first");
    EXPECT_EQ(ReadBytes(aside("-2")), "second");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, aside("-2").string()));
}

// Root ignores file modes, so the write is made to fail by a directory standing where the
// temporary file must be created.
TEST_F(KeyValueStoreTest, FailedWriteKeepsTheOldFileAndTheNewValueUntilALaterSave) {
    const fs::path blocker = folder() / "prefs.txt.tmp";
    auto store = Open();
    store->SetInt("level", 3);
    const std::string before = ReadBytes(file());

    fs::create_directories(blocker / "inside");
    store->SetInt("level", 4);
    EXPECT_TRUE(log.Contains(LogLevel::Error, file().string()));
    EXPECT_EQ(ReadBytes(file()), before);
    EXPECT_EQ(store->GetInt("level"), 4);

    fs::remove_all(blocker);
    log.Clear();
    store->Save();
    EXPECT_TRUE(log.lines().empty());
    store.reset();
    EXPECT_EQ(Open()->GetInt("level"), 4);
}

// A write still pending when the store closes gets one last try.
TEST_F(KeyValueStoreTest, PendingWriteIsRetriedWhenTheStoreCloses) {
    const fs::path blocker = folder() / "prefs.txt.tmp";
    auto store = Open();
    store->SetInt("level", 3);
    fs::create_directories(blocker);
    store->SetInt("level", 5);
    fs::remove_all(blocker);
    store.reset();
    EXPECT_EQ(Open()->GetInt("level"), 5);
}

struct UnopenableCase {
    const char* name;
    // Makes the store's file impossible to open or read; returns what a warning names.
    std::string (*make)(const fs::path& folder, const fs::path& file);
};

// Root ignores file modes, so "no permission" is shown by the two cases that stop root too.
const UnopenableCase kUnopenableCases[] = {
    {"the data folder is a file",
     [](const fs::path& folder, const fs::path&) {
         fs::create_directories(folder.parent_path());
         WriteBytes(folder, "a file where the folder belongs");
         return folder.string();
     }},
    {"the store file is a folder",
     [](const fs::path&, const fs::path& file) {
         fs::create_directories(file / "inside");
         return file.string();
     }},
};

// Only bytes that were read and are bad make a corrupt file. A store that cannot be opened
// is left exactly as it is (it may hold good progress): nothing is moved aside or written,
// the store plays on in memory, and the player is told once, on screen and in the log.
TEST_F(KeyValueStoreTest, StoreThatCannotBeOpenedIsLeftAloneAndNothingIsSaved) {
    for (const UnopenableCase& c : kUnopenableCases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        const std::string named = c.make(folder(), file());
        log.Clear();
        ScreenNotice::Clear();

        auto store = Open();
        EXPECT_FALSE(store->notSavingReason().empty());
        store->SetInt("level", 6);
        store->SetString("username", "Kel");
        store->Save();
        store.reset();
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, named));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "without saving"));
        EXPECT_EQ(ScreenNotice::lines().size(), 1u);
        EXPECT_EQ(FilesIn(dir.path()), std::vector<fs::path>{folder()});
        if (fs::is_directory(folder())) {
            EXPECT_EQ(FilesIn(folder()), std::vector<fs::path>{file()});
        }
    }
    ScreenNotice::Clear();
}

// Deferred, the changes of one frame cost one write however many there are, and a change
// that puts back what is on disk costs none at all.
TEST_F(KeyValueStoreTest, DeferredChangesAreWrittenTogetherBySave) {
    auto store = Open();
    store->SetDeferredWrites(true);
    store->SetInt("level", 3);
    store->SetInt("coins", 40);
    store->SetFloat("successRatio", 0.5f);
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_TRUE(store->pending());
    store->Save();
    EXPECT_EQ(store->writeCount(), 1);
    EXPECT_FALSE(store->pending());
    store->Save();
    store->SetInt("level", 3);
    store->Save();
    EXPECT_EQ(store->writeCount(), 1);
    store->SetInt("level", 4);
    store->DeleteKey("coins");
    store.reset();  // closing writes what is pending
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("level"), 4);
    EXPECT_FALSE(reopened->HasKey("coins"));
    EXPECT_EQ(reopened->GetFloat("successRatio"), 0.5f);
}

// A screen that saves after each setting it writes (the first start writes every
// default) costs the frame one write: while the owner gathers writes, the game's Save is
// the write at the frame's end.
TEST_F(KeyValueStoreTest, TheGamesSaveWaitsForTheFramesWriteWhileWritesAreGathered) {
    auto store = Open();
    store->SetDeferredWrites(true);
    PlayerPrefs::Bind(store.get());
    for (const char* key : {"soundOn", "musicOn", "vibrateOn"}) {
        PlayerPrefs::SetInt(key, 1);
        PlayerPrefs::Save();
    }
    EXPECT_EQ(store->writeCount(), 0);
    EXPECT_TRUE(store->pending());
    store->Save();
    PlayerPrefs::Bind(nullptr);
    EXPECT_EQ(store->writeCount(), 1);
    EXPECT_EQ(Open()->GetInt("vibrateOn"), 1);
}

// Unbound, the facade keeps values in memory; bound, they go to (and come from) the store,
// and the two never mix.
TEST_F(KeyValueStoreTest, PlayerPrefsForwardsToTheBoundStoreOrKeepsValuesInMemory) {
    PlayerPrefs::Bind(nullptr);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("memory only", 1);
    {
        KeyValueStore store(file());
        PlayerPrefs::Bind(&store);
        EXPECT_EQ(PlayerPrefs::bound(), &store);
        EXPECT_FALSE(PlayerPrefs::HasKey("memory only"));
        PlayerPrefs::SetInt("level", 8);
        PlayerPrefs::SetFloat("successRatio", 0.765f);
        PlayerPrefs::SetString("username", "Kel");
        PlayerPrefs::DeleteKey("level");
        PlayerPrefs::Save();
        PlayerPrefs::Bind(nullptr);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("memory only"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("username"));
    PlayerPrefs::DeleteAll();

    KeyValueStore reopened(file());
    EXPECT_FALSE(reopened.HasKey("level"));
    EXPECT_EQ(reopened.GetFloat("successRatio"), 0.765f);
    EXPECT_EQ(reopened.GetString("username"), "Kel");
    EXPECT_FALSE(reopened.HasKey("memory only"));
}

}  // namespace
}  // namespace tb
