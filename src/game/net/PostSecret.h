#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace tb::game {

// The secret shared with the web service, a setting of this installation and never part
// of the game: the environment variable TB_POST_SECRET, else the file "post-secret" in
// the user's data folder, which must be a regular file of the user's that nobody else
// may read (chmod 600). Either holds 32 lower-case hexadecimal digits. The value never
// goes into a log line or an error text; `problem` says what is wrong without it.
class PostSecret {
public:
    static constexpr const char* kVariable = "TB_POST_SECRET";
    static constexpr const char* kFileName = "post-secret";

    // Reads the setting now.
    static PostSecret Load();
    static PostSecret Load(const std::filesystem::path& dataFolder);
    static bool IsWellFormed(std::string_view text);

    bool valid() const { return problem_.empty(); }
    // Empty unless valid.
    const std::string& value() const { return value_; }
    // Why there is no valid secret; empty when there is one.
    const std::string& problem() const { return problem_; }

private:
    static PostSecret FromFile(const std::filesystem::path& file);
    static PostSecret Valid(std::string value);
    static PostSecret Missing(std::string problem);

    std::string value_;
    std::string problem_;
};

}  // namespace tb::game
