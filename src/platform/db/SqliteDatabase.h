#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

// One SQLite database file, opened for reading and writing and made when missing.
// Statements carry their numbers as bound parameters (`?` in the text, `params` in
// order), so no value ever becomes part of the SQL. Every failure comes back as a text
// (empty on success) instead of an exception; nothing waits on a locked file, and no
// statement runs without end (a view or trigger the file brings may try). Main thread
// only.
class SqliteDatabase {
public:
    // One row of a query, read by column name while the query runs; a column that is
    // missing or NULL reads as nothing.
    class Row {
    public:
        std::optional<int64_t> Int(std::string_view column) const;
        std::optional<std::string> Text(std::string_view column) const;

    private:
        friend class SqliteDatabase;
        explicit Row(const void* statement) : statement_(statement) {}
        const void* statement_;
    };
    using RowHandler = std::function<void(const Row&)>;

    explicit SqliteDatabase(const std::filesystem::path& file);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    const std::filesystem::path& file() const { return file_; }
    // Why the file could not be opened; empty when it is open.
    const std::string& openError() const { return openError_; }

    // Runs a statement that returns no rows.
    std::string Execute(std::string_view sql, std::span<const int64_t> params = {});
    // Runs a query and hands each row to `onRow` in order.
    std::string Query(std::string_view sql, std::span<const int64_t> params, const RowHandler& onRow);

    // Whether `file` is a whole SQLite database holding `table`: empty when it is, else
    // what is wrong with it. Reads the file only; a missing file is reported too.
    static std::string Check(const std::filesystem::path& file, std::string_view table);
    // Finishes what a program stopped in the middle of a change left beside `file`: its
    // journal is rolled back, as the next connection to write would do, so that Check,
    // which only reads, can judge the whole. Empty on success and when there was
    // nothing to roll back, else what failed.
    static std::string Recover(const std::filesystem::path& file);
    // The files SQLite keeps beside a database while it changes (journal, write-ahead
    // log): they belong to it and go wherever it goes.
    static std::vector<std::filesystem::path> Companions(const std::filesystem::path& file);

private:
    struct Impl;
    std::filesystem::path file_;
    std::unique_ptr<Impl> impl_;
    std::string openError_;
};

}  // namespace tb
