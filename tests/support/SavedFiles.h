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

// A file's access ACL as the system stores it (system.posix_acl_access): a 4-byte version, then
// entries of a 2-byte tag, 2-byte permissions and a 4-byte id. This one is -rw-r----- with user 1234
// allowed to read: user::rw- user:1234:r-- group::r-- mask::r-- other::---.
inline const std::string kAclUser1234Reads("\x02\x00\x00\x00"
                                           "\x01\x00\x06\x00\xff\xff\xff\xff"
                                           "\x02\x00\x04\x00\xd2\x04\x00\x00"
                                           "\x04\x00\x04\x00\xff\xff\xff\xff"
                                           "\x10\x00\x04\x00\xff\xff\xff\xff"
                                           "\x20\x00\x00\x00\xff\xff\xff\xff",
                                           44);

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
