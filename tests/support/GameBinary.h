#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace tb::test {

// Runs the real game binary headless with the source tree's assets; returns its exit
// code and fills `output` with what it printed.
inline int RunGameBinary(const std::string& args, std::string& output) {
    const std::string cmd = std::string(TB_BINARY_DIR) + "/src/towerbird --headless --assets " + TB_SOURCE_DIR +
                            "/assets " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) output.append(buf, n);
    const int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace tb::test
