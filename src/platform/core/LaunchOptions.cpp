/*
 * Reads the command line into LaunchOptions. Built-in options are matched first, then those the
 * game names, whose values are kept as text in `extra` until something like PositiveNumber
 * interprets them. Parsing stops at the first fault.
 */
#include "platform/core/LaunchOptions.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace tb {
namespace {

// The whole text must be used up: "12" passes, while "12x", "+12" and an empty text fail.
bool ParseInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool Contains(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

}  // namespace

std::string LaunchOptions::Usage() {
    return "usage: towerbird [--headless] [--frames N] [--frame-time SECONDS] [--window WxH]\n"
           "                 [--screenshot FILE.png] [--data-dir DIR] [--assets DIR] [--offline]\n"
           "                 [--gpu hardware|software] [game options]";
}

// Returns nothing on success, otherwise the text to show, which for --help is the usage. Options
// read before a fault have already been written to `out`.
std::optional<std::string> LaunchOptions::Parse(int argc, const char* const* argv, LaunchOptions& out,
                                                const std::vector<std::string>& gameOptions,
                                                const std::vector<std::string>& gameFlags) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Advances the loop's own index, so the value isn't read again as an option. Whatever
        // comes next is taken, even if it starts with "--".
        auto value = [&](std::string& v) -> bool {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--offline") {
            out.offline = true;
        } else if (arg == "--frames") {
            if (!value(v) || !ParseInt(v, out.frames) || out.frames < 0) return "--frames takes a whole number of frames";
        } else if (arg == "--frame-time") {
            if (!value(v)) return "--frame-time takes seconds";
            char* end = nullptr;
            // `end` stops at the first character that isn't part of the number, so "0.5s" is
            // refused below.
            out.frameTime = std::strtof(v.c_str(), &end);
            // Written so that "nan" fails too.
            if (v.empty() || *end || !(out.frameTime > 0.0f && out.frameTime <= 1.0f))
                return "--frame-time takes seconds between 0 and 1, for example 0.0166667";
        } else if (arg == "--window") {
            if (!value(v)) return "--window takes WIDTHxHEIGHT";
            // Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" fails because
            // "960x2" isn't a whole number.
            size_t x = v.find('x');
            if (x == std::string::npos || !ParseInt(v.substr(0, x), out.windowWidth) ||
                !ParseInt(v.substr(x + 1), out.windowHeight) || out.windowWidth < 64 || out.windowHeight < 64)
                return "--window takes WIDTHxHEIGHT, for example 540x960";
            out.windowSizeGiven = true;
        } else if (arg == "--screenshot") {
            std::error_code ec;
            if (!value(v) || v.empty()) return "--screenshot takes a file name";
            // With the error code, a path that doesn't exist yet simply counts as no folder
            // instead of throwing.
            if (std::filesystem::is_directory(v, ec)) return "--screenshot " + v + ": is a folder; name a .png file to write";
            out.screenshot = v;
        } else if (arg == "--data-dir") {
            if (!value(v) || v.empty()) return "--data-dir takes a folder (not an empty name)";
            out.dataDir = v;
        } else if (arg == "--assets") {
            if (!value(v) || v.empty()) return "--assets takes a folder (not an empty name)";
            out.assetsDir = v;
        } else if (arg == "--gpu") {
            if (!value(v) || (v != "hardware" && v != "software")) return "--gpu takes hardware or software";
            out.gpuClass = v;
        } else if (arg.rfind("--", 0) == 0 && Contains(gameOptions, arg.substr(2))) {
            if (!value(v)) return arg + " takes a value";
            out.extra[arg.substr(2)] = v;
        } else if (arg.rfind("--", 0) == 0 && Contains(gameFlags, arg.substr(2))) {
            // A flag takes no following argument; its key being in the map marks it as given.
            out.extra[arg.substr(2)] = "";
        } else if (arg == "--help" || arg == "-h") {
            return Usage();
        } else {
            return "unknown option " + arg + "\n" + Usage();
        }
    }
    return std::nullopt;
}

// Gives the fallback when the option is absent and -1 when its value is unusable. With a max of
// 10, "3" gives 3, while "0", "11" and "abc" give -1. The fallback itself isn't checked against
// the range.
int LaunchOptions::PositiveNumber(const std::string& name, int fallback, int max) const {
    auto it = extra.find(name);
    if (it == extra.end()) return fallback;
    int value = 0;
    return ParseInt(it->second, value) && value >= 1 && value <= max ? value : -1;
}

}  // namespace tb
