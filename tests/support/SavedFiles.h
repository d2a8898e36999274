#pragma once

// What the save tests make and read on the disk, and a save as Save Text makes it.

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace testing_support {

namespace fs = std::filesystem;

void Put(const fs::path& path, const std::string& text, mode_t mode);
std::set<std::string> Names(const fs::path& folder);
// 07777 when there is nothing there.
mode_t ModeOf(const fs::path& path);
uid_t OwnerOf(const fs::path& path);
gid_t GroupOf(const fs::path& path);
// An extended attribute's value, or why there is none.
std::string Attribute(const fs::path& path, const char* name);

// The message of the IOException that the save raises, or "saved". beforeClose runs between the
// last Write and Close.
std::string Save(
    const fs::path& target, const std::string& text, const std::function<void()>& beforeClose = [] {});
// The message of the IOException that creating the stream raises, or "created".
std::string Create(const fs::path& target);

// A fresh folder for one test, removed with everything in it: under the current folder where an
// ordinary user can reach it (it keeps extended attributes where /tmp, on tmpfs, may not), else in
// /tmp.
class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

} // namespace testing_support
