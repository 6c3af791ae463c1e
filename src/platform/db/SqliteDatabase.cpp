#include "platform/db/SqliteDatabase.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include "platform/core/BrowserStorage.h"

namespace tb {
namespace {

// A statement may take this many steps of SQLite's machine, counted in blocks: the
// leaderboard's own take at most some 55 000 on the shipped board of 3200 players, a
// hundredth of the allowance, and a stopped one holds the frame some 40 ms. The file
// brings its own views and triggers, and one of them may work without end (a recursive
// view of 512 bytes does); such a statement is stopped with an error instead of holding
// the game for ever.
constexpr int kStepsPerBlock = 1000;
constexpr long kMaxBlocks = 5000;

}  // namespace

struct SqliteDatabase::Impl {
    explicit Impl(const std::filesystem::path& file, int flags) : db(file.string(), flags) {
        sqlite3_progress_handler(db.getHandle(), kStepsPerBlock, &Impl::OnProgress, this);
    }
    // Each statement starts with the whole allowance.
    void Begin() { blocks = 0; }
    static int OnProgress(void* self) { return ++static_cast<Impl*>(self)->blocks > kMaxBlocks ? 1 : 0; }

    SQLite::Database db;
    long blocks = 0;
};

namespace {

// The text of a failure; one stopped for its length says so.
std::string Why(const std::exception& e) {
    const auto* sqlite = dynamic_cast<const SQLite::Exception*>(&e);
    if (sqlite && sqlite->getErrorCode() == SQLITE_INTERRUPT)
        return "a statement was stopped after " + std::to_string(long{kStepsPerBlock} * kMaxBlocks) +
               " steps: a view or trigger of the file keeps it working";
    return e.what();
}

// Row keeps its statement as an untyped pointer, so p must be the address of a live
// SQLite::Statement.
const SQLite::Statement& StatementOf(const void* p) { return *static_cast<const SQLite::Statement*>(p); }

// The index of `column` in the statement's result, or -1.
int ColumnIndex(const SQLite::Statement& s, std::string_view column) {
    // Names are compared exactly, case included, and the first match wins when two result columns
    // share a name.
    for (int i = 0; i < s.getColumnCount(); ++i)
        if (column == s.getColumnName(i)) return i;
    return -1;
}

void Bind(SQLite::Statement& s, std::span<const int64_t> params) {
    // SQLite numbers its parameters from 1. A value too many makes bind throw, while a placeholder
    // left without a value reads as NULL.
    for (size_t i = 0; i < params.size(); ++i) s.bind(static_cast<int>(i) + 1, params[i]);
}

}  // namespace

std::optional<int64_t> SqliteDatabase::Row::Int(std::string_view column) const {
    const SQLite::Statement& s = StatementOf(statement_);
    const int i = ColumnIndex(s, column);
    // A missing column and a NULL look the same to the caller.
    if (i < 0 || s.isColumnNull(i)) return std::nullopt;
    return s.getColumn(i).getInt64();
}

std::optional<std::string> SqliteDatabase::Row::Text(std::string_view column) const {
    const SQLite::Statement& s = StatementOf(statement_);
    const int i = ColumnIndex(s, column);
    if (i < 0 || s.isColumnNull(i)) return std::nullopt;
    return s.getColumn(i).getString();
}

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file) : file_(file) {
    try {
        impl_ = std::make_unique<Impl>(file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    } catch (const std::exception& e) {
        // The constructor does not pass the failure on: impl_ stays null, which is what the other
        // methods test.
        openError_ = e.what();
    }
}

// Defined here because the unique_ptr needs the complete Impl to destroy it.
SqliteDatabase::~SqliteDatabase() = default;

std::string SqliteDatabase::Execute(std::string_view sql, std::span<const int64_t> params) {
    if (!impl_) return "the database is not open: " + openError_;
    try {
        impl_->Begin();
        SQLite::Statement s(impl_->db, std::string(sql));
        Bind(s, params);
        s.exec();
        // In the browser the file is kept only once copied to its storage.
        BrowserStorage::Persist();
        return {};
    } catch (const std::exception& e) {
        return Why(e);
    }
}

std::string SqliteDatabase::Query(std::string_view sql, std::span<const int64_t> params, const RowHandler& onRow) {
    if (!impl_) return "the database is not open: " + openError_;
    try {
        impl_->Begin();
        SQLite::Statement s(impl_->db, std::string(sql));
        Bind(s, params);
        const Row row(&s);
        while (s.executeStep()) onRow(row);
        return {};
    } catch (const std::exception& e) {
        return Why(e);
    }
}

std::string SqliteDatabase::Check(const std::filesystem::path& file, std::string_view table) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return "there is no such file";
    try {
        // Opened read-only, so checking neither creates nor changes the database.
        Impl impl(file, SQLite::OPEN_READONLY);
        // A file cut short still has the header of the whole: the pages it names must be
        // there. (Cheaper than reading every page, and the leaderboard asks at each start.)
        SQLite::Statement pages(impl.db, "PRAGMA page_count");
        SQLite::Statement pageSize(impl.db, "PRAGMA page_size");
        if (!pages.executeStep() || !pageSize.executeStep()) return "its size cannot be read";
        const auto expected = static_cast<std::uintmax_t>(pages.getColumn(0).getInt64()) *
                              static_cast<std::uintmax_t>(pageSize.getColumn(0).getInt64());
        // With 10 pages of 4096 bytes the file must hold at least 40960; a longer one passes.
        if (std::filesystem::file_size(file, ec) < expected) return "it is shorter than its header says";
        SQLite::Statement has(impl.db, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?");
        has.bind(1, std::string(table));
        // COUNT yields one row even when nothing matches, so a missing table shows as 0.
        if (!has.executeStep() || has.getColumn(0).getInt() == 0) return "it has no table " + std::string(table);
        return {};
    } catch (const std::exception& e) {
        return e.what();
    }
}

std::string SqliteDatabase::Recover(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec) || !std::filesystem::exists(file.string() + "-journal", ec))
        return {};
    try {
        // The first read of a connection that may write rolls a hot journal back.
        SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
        SQLite::Statement schema(db, "SELECT COUNT(*) FROM sqlite_master");
        (void)schema.executeStep();
        return {};
    } catch (const std::exception& e) {
        return e.what();
    }
}

std::vector<std::filesystem::path> SqliteDatabase::Companions(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> found;
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::filesystem::path companion = file.string() + suffix;
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(companion, ec))) found.push_back(std::move(companion));
    }
    return found;
}

}  // namespace tb
