/*
 * Helpers for the save tests: they write files with an exact mode, list a folder, and read a
 * path's mode, owner, group or extended attribute without following symbolic links. They also run
 * a save or a bare stream creation through the framework's text output stream and turn an
 * IOException into its message. TestFolder makes a fresh folder with mkdtemp and removes it with
 * everything in it when destroyed.
 */
#include "SavedFiles.h"

#include "framework/core/Exceptions.h"
#include "framework/gui/System.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>

namespace testing_support {

namespace {

// Every folder above one that another user must reach has to let others pass.
bool OthersMayPass(fs::path folder) {
    // Walks from the absolute path up to the root; a failed stat or a missing search bit for
    // others at any level gives false.
    for (folder = fs::absolute(folder);; folder = folder.parent_path()) {
        struct stat status {};
        if (::stat(folder.c_str(), &status) != 0 || (status.st_mode & S_IXOTH) == 0)
            return false;
        if (folder == folder.root_path())
            return true;
    }
}

} // namespace

void Put(const fs::path& path, const std::string& text, mode_t mode) {
    std::ofstream(path, std::ios::binary) << text;
    // chmod sets the mode exactly, whatever the umask narrowed at creation.
    ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

mode_t ModeOf(const fs::path& path) {
    struct stat status {};
    // Masking keeps the permission and special bits and drops the file type.
    return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 07777;
}

uid_t OwnerOf(const fs::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? status.st_uid : static_cast<uid_t>(-1);
}

gid_t GroupOf(const fs::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? status.st_gid : static_cast<gid_t>(-1);
}

std::string Attribute(const fs::path& path, const char* name) {
    char value[256];
    // A value longer than the 256-byte buffer fails with ERANGE and is reported like a missing
    // one.
    const ssize_t size = ::lgetxattr(path.c_str(), name, value, sizeof value);
    return size < 0 ? std::string("(none: ") + std::strerror(errno) + ")"
                    : std::string(value, static_cast<std::size_t>(size));
}

std::string Save(const fs::path& target, const std::string& text, const std::function<void()>& beforeClose) {
    try {
        auto stream = fw::TextOutputStream::Create(std::make_shared<fw::FolderItem>(target.string()));
        stream->Write(text);
        beforeClose();
        stream->Close();
        return "saved";
    } catch (const fw::IOException& e) {
        return e.Message();
    }
}

std::string Create(const fs::path& target) {
    try {
        // The stream is dropped at once; only whether creation throws matters.
        fw::TextOutputStream::Create(std::make_shared<fw::FolderItem>(target.string()));
        return "created";
    } catch (const fw::IOException& e) {
        return e.Message();
    }
}

TestFolder::TestFolder() {
    const fs::path base =
        OthersMayPass(fs::current_path()) && ::access(".", W_OK) == 0 ? fs::current_path() : fs::path("/tmp");
    std::string pattern = (base / "save-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        ADD_FAILURE() << "no test folder: " << std::strerror(errno);
    path_ = pattern;
    ::chmod(path_.c_str(), 0755);
}

TestFolder::~TestFolder() {
    std::error_code ignored;
    // The error_code form keeps the destructor from throwing when removal fails.
    fs::remove_all(path_, ignored);
}

} // namespace testing_support
