#include "platform/core/PlayerPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/core/Application.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/BackgroundFileWriter.h"
#include "platform/core/BrowserStorage.h"
#include "platform/core/Crc32.h"
#include "platform/core/Debug.h"
#include "platform/core/FileAside.h"
#include "platform/core/ScreenNotice.h"

namespace tb {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, KeyValueStore::Value, std::less<>>;

// The file, version 1, is text with one line per entry between a header and an end line:
//
//   towerbird-prefs 1
//   i <key> <int>
//   f <key> <float, shortest text that reads back to the same bits>
//   s <key> <string>
//   end <CRC-32 of every byte before this line, 8 hex digits>
//
// Keys and strings are escaped so that they hold no space or line break (see Escape).
// The end line is written last, so a file cut short anywhere fails the check.
constexpr std::string_view kHeader = "towerbird-prefs 1";
constexpr std::string_view kHeaderPrefix = "towerbird-prefs ";
constexpr std::string_view kEndPrefix = "end ";

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// Space, controls, DEL and '%' become %HH; every other byte (UTF-8 included) stays.
bool NeedsEscape(unsigned char c) { return c <= 0x20 || c == 0x7F || c == '%'; }

void AppendEscaped(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (unsigned char c : text) {
        if (!NeedsEscape(c)) {
            out += static_cast<char>(c);
            continue;
        }
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<std::string> Unescape(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '%') {
            out += field[i];
            continue;
        }
        if (i + 2 >= field.size()) return std::nullopt;
        int hi = HexDigit(field[i + 1]), lo = HexDigit(field[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

template <class T>
std::string NumberText(T value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, ec == std::errc{} ? end : buffer);
}

// The whole field must be the number, in range.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

void AppendEntry(std::string& out, const std::string& key, const KeyValueStore::Value& value) {
    static constexpr char kTags[] = {'i', 'f', 's'};
    out += kTags[value.index()];
    out += ' ';
    AppendEscaped(out, key);
    out += ' ';
    if (auto i = std::get_if<int>(&value)) out += NumberText(*i);
    if (auto f = std::get_if<float>(&value)) out += NumberText(*f);
    if (auto s = std::get_if<std::string>(&value)) AppendEscaped(out, *s);
    out += '\n';
}

std::string Encode(const Values& values) {
    std::string out(kHeader);
    out += '\n';
    for (const auto& [key, value] : values) AppendEntry(out, key, value);
    char end[16];
    std::snprintf(end, sizeof end, "%08x\n", static_cast<unsigned>(Crc32(out)));
    out += kEndPrefix;
    out += end;
    return out;
}

std::optional<KeyValueStore::Value> ParseValue(char tag, std::string_view text) {
    switch (tag) {
        case 'i': return ParseNumber<int>(text);
        case 'f': return ParseNumber<float>(text);
        case 's': return Unescape(text);
    }
    return std::nullopt;
}

// One "<tag> <key> <value>" line into `values`; returns what is wrong with it, or "".
std::string DecodeEntry(std::string_view line, Values& values) {
    std::size_t first = line.find(' ');
    std::size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    if (first != 1 || second == std::string_view::npos || line.find(' ', second + 1) != std::string_view::npos)
        return "not a \"<type> <key> <value>\" entry";
    std::optional<std::string> key = Unescape(line.substr(2, second - 2));
    if (!key) return "a badly escaped key";
    std::optional<KeyValueStore::Value> value = ParseValue(line[0], line.substr(second + 1));
    if (!value) return "an unreadable value for key \"" + *key + "\"";
    if (!values.emplace(std::move(*key), std::move(*value)).second) return "a second entry for one key";
    return {};
}

// The end line with the checksum of `body`, everything before it.
std::string CheckEnd(std::string_view bytes, std::string_view& body) {
    if (bytes.back() != '\n') return "the file is cut short";
    std::size_t lastStart = bytes.rfind('\n', bytes.size() - 2);
    lastStart = lastStart == std::string_view::npos ? 0 : lastStart + 1;
    std::string_view last = bytes.substr(lastStart, bytes.size() - 1 - lastStart);
    body = bytes.substr(0, lastStart);
    if (!last.starts_with(kEndPrefix)) return "the end line is missing; the file is cut short";
    std::string_view digits = last.substr(kEndPrefix.size());
    std::uint32_t stored = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), stored, 16);
    if (digits.size() != 8 || ec != std::errc{} || end != digits.data() + digits.size()) return "the end line is damaged";
    if (stored != Crc32(body)) return "the checksum does not match; the file is damaged";
    return {};
}

// The header comes first so that a file of a later version is named as such, whatever
// that version's end looks like; then the end line, then the entries.
std::string Decode(std::string_view bytes, Values& values) {
    if (bytes.empty()) return "the file is empty";
    std::size_t lineEnd = bytes.find('\n');
    std::string_view header = bytes.substr(0, lineEnd);
    if (!header.starts_with(kHeaderPrefix)) return "it is not a store file";
    if (header != kHeader)
        return "it has format version " + std::string(header.substr(kHeaderPrefix.size())) + ", this build reads version 1";
    std::string_view body;
    if (std::string error = CheckEnd(bytes, body); !error.empty()) return error;
    int lineNumber = 1;
    for (std::size_t start = lineEnd + 1; start < body.size(); start = lineEnd + 1) {
        lineEnd = body.find('\n', start);
        ++lineNumber;
        if (std::string error = DecodeEntry(body.substr(start, lineEnd - start), values); !error.empty())
            return "line " + std::to_string(lineNumber) + " has " + error;
    }
    return {};
}

// Reads the whole file. Returns false for a missing file; `error` tells other failures.
bool ReadWhole(const fs::path& file, std::string& bytes, std::string& error) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return false;
        error = "cannot be opened (" + ErrnoText(errno) + ")";
        return true;
    }
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            bytes.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            error = "cannot be read (" + ErrnoText(errno) + ")";
            break;
        }
    }
    ::close(fd);
    return true;
}

// -0.0 and 0.0 compare equal as floats but must both be stored as given.
bool SameValue(const KeyValueStore::Value& a, const KeyValueStore::Value& b) {
    if (a.index() != b.index()) return false;
    if (auto fa = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

template <class T>
const T* Find(const Values& values, std::string_view key) {
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file) : file_(std::move(file)) {
    if (!file_.empty()) Load();
}

KeyValueStore::~KeyValueStore() { Save(); }

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    const int* v = Find<int>(values_, key);
    return v ? *v : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* v = Find<float>(values_, key);
    return v ? *v : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* v = Find<std::string>(values_, key);
    return v ? *v : std::string(defaultValue);
}

bool KeyValueStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void KeyValueStore::SetInt(std::string_view key, int value) { Set(key, value); }
void KeyValueStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void KeyValueStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void KeyValueStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    Changed();
}

void KeyValueStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    Changed();
}

void KeyValueStore::Save() {
    WaitForWrites();
    ForgetChangesIfNotSaving();
    if (dirty_ && WriteFile()) dirty_ = false;
}

// A store in memory only, or one that stopped saving, has nothing waiting to be written.
void KeyValueStore::ForgetChangesIfNotSaving() {
    if (file_.empty() || !notSaving_.empty()) dirty_ = false;
}

void KeyValueStore::SaveInBackground() {
    if (std::exchange(saveRequested_, false)) {
        Save();
        return;
    }
    ReportFailedWrites();
    ForgetChangesIfNotSaving();
    if (!dirty_ || awaitingChange_) return;
#ifdef __EMSCRIPTEN__
    // No threads here: the frame writes to the page's folder in memory, which Persist
    // copies to the browser's storage without waiting.
    if (WriteFile()) dirty_ = false;
#else
    lastJob_ = backgroundWriter().Write(file_, Encode(values_), syncWrites_);
    dirty_ = false;
    ++writes_;
#endif
}

void KeyValueStore::WaitForWrites() {
    if (!writer_) return;
    writer_->Wait();
    ReportFailedWrites();
}

BackgroundFileWriter& KeyValueStore::backgroundWriter() {
    if (!writer_) writer_ = std::make_unique<BackgroundFileWriter>();
    return *writer_;
}

// A failure of an older write, whose values a newer one carries, is only logged. When
// the newest failed and nothing changed since it was handed over, the next try waits for
// a change (or a Save), as after a failed write on this thread.
void KeyValueStore::ReportFailedWrites() {
    if (!writer_) return;
    for (const BackgroundFileWriter::Failure& failure : writer_->TakeFailures()) {
        --writes_;
        LogFailedWrite(failure.error);
        if (failure.job != lastJob_) continue;
        if (!dirty_) awaitingChange_ = true;
        dirty_ = true;
    }
}

void KeyValueStore::StopSaving(std::string reason) {
    if (!notSaving_.empty() || file_.empty()) return;
    notSaving_ = std::move(reason);
    dirty_ = false;
    Debug::LogWarning("PlayerPrefs: " + notSaving_);
    ScreenNotice::Post("Progress is not being saved: " + notSaving_);
}

// Writing the same value again changes nothing on disk, so it costs no write.
void KeyValueStore::Set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else if (!SameValue(it->second, value)) {
        it->second = std::move(value);
    } else {
        return;
    }
    Changed();
}

void KeyValueStore::Changed() {
    dirty_ = true;
    awaitingChange_ = false;
    ++changes_;
    if (!deferred_) Save();
}

bool KeyValueStore::WriteFile() {
    std::string error = AtomicFile::Replace(file_, Encode(values_), syncWrites_);
    if (error.empty()) {
        ++writes_;
        awaitingChange_ = false;
        BrowserStorage::Persist();
        return true;
    }
    LogFailedWrite(error);
    awaitingChange_ = true;
    return false;
}

void KeyValueStore::LogFailedWrite(const std::string& error) const {
    Debug::LogError("PlayerPrefs: could not save \"" + file_.string() + "\" (" + error +
                    "); the values stay in memory and the next change or Save() writes them again");
}

// Only bytes that were read and found bad make a corrupt file. A file that cannot be
// opened or read may hold good progress (a wrong permission, a folder in the way): it is
// left alone, and nothing is written over it.
void KeyValueStore::Load() {
    std::string bytes, error;
    if (!ReadWhole(file_, bytes, error)) return;  // nothing stored yet
    if (!error.empty()) {
        values_.clear();
        StopSaving("the store file \"" + file_.string() + "\" " + error +
                   "; the game plays on without saving progress (check the file's permissions and that its folder is a folder)");
        return;
    }
    error = Decode(bytes, values_);
    if (error.empty()) return;
    values_.clear();
    MoveAside(error);
}

// The bad file is kept, not deleted, so that what it held can still be looked at.
void KeyValueStore::MoveAside(const std::string& reason) {
    fs::path aside = FileAside::Name(file_);
    std::string what = "PlayerPrefs: the store file \"" + file_.string() + "\" could not be read (" + reason + "); ";
    if (::rename(file_.c_str(), aside.c_str()) == 0) {
        Debug::LogWarning(what + "it was moved aside as \"" + aside.string() + "\" and the store starts empty");
    } else {
        Debug::LogWarning(what + "moving it aside as \"" + aside.string() + "\" failed (" + ErrnoText(errno) +
                          "); the store starts empty and its next save replaces the file");
    }
}

namespace {

KeyValueStore* gBound = nullptr;

// Unbound calls (tests, tools, code running before the Engine binds the real store).
KeyValueStore& MemoryStore() {
    static KeyValueStore store{std::filesystem::path()};
    return store;
}

KeyValueStore& Current() { return gBound ? *gBound : MemoryStore(); }

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Current().GetInt(key, defaultValue); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Current().GetFloat(key, defaultValue); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Current().GetString(key, defaultValue);
}
bool PlayerPrefs::HasKey(std::string_view key) { return Current().HasKey(key); }
void PlayerPrefs::SetInt(std::string_view key, int value) { Current().SetInt(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Current().SetFloat(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Current().SetString(key, value); }
void PlayerPrefs::DeleteKey(std::string_view key) { Current().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Current().DeleteAll(); }
void PlayerPrefs::Save() {
    KeyValueStore& store = Current();
    if (store.deferred()) {
        store.RequestSave();
    } else {
        store.Save();
    }
}
void PlayerPrefs::Bind(KeyValueStore* store) { gBound = store; }
KeyValueStore* PlayerPrefs::bound() { return gBound; }

}  // namespace tb
