// Test helpers for runs of the built game as a separate process: a scratch folder
// per test, and running a command while collecting what it prints.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

namespace testing_support {

/// Runs a shell command; returns its exit code (-1 if it did not exit) and appends
/// what it wrote on stdout and stderr to `output`.
inline int runCommand(const std::string& command, std::string& output) {
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return -1;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) output += buf;
    int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// A folder of its own for each test, removed afterwards.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& prefix) {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // A parameterised test's name ends in "/N": one folder, not a folder in a folder
        // that the removal below would leave behind.
        std::string name = info ? info->name() : "x";
        std::replace(name.begin(), name.end(), '/', '_');
        dir_ = std::filesystem::temp_directory_path() /
               (prefix + "-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::create_directories(dir_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

private:
    std::filesystem::path dir_;
};

}  // namespace testing_support
