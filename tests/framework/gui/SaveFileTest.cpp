// Save Text's file on the real file system: who may read the text while it is written, what the
// saved file keeps of the one it replaces, and the folder held for the whole save. Permission cases
// run in a child process as an ordinary user; when the tests run as root, the child takes the uid
// and gid of "nobody".
#include "AsUser.h"
#include "FileContents.h"
#include "SavedFiles.h"
#include "framework/gui/System.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

constexpr uid_t kNobody = 65534;

bool Root() {
    return RunningAsRoot();
}

std::string Contents(const fs::path& path) {
    return FileContents(path.string());
}

// Runs steps in a child process as an ordinary user and gives the text they return.
std::string AsOrdinaryUser(const std::function<std::string()>& steps) {
    return InChild(Root() ? std::optional<User>(User{kNobody, kNobody, {}}) : std::nullopt, steps);
}

class SaveFileTest : public ::testing::Test {
protected:
    // A folder the ordinary user owns and may write.
    fs::path UsersFolder(const std::string& name) {
        const fs::path folder = dir / name;
        fs::create_directory(folder);
        GiveToUser(folder);
        return folder;
    }
    static void GiveToUser(const fs::path& path) {
        if (Root()) {
            EXPECT_EQ(::lchown(path.c_str(), kNobody, kNobody), 0);
        }
    }

    TestFolder folder_;
    const fs::path dir = folder_.Path();
};

// Nobody but the saver may open the text before it is saved: a descriptor opened then would keep
// its access after the file got wider permissions.
TEST_F(SaveFileTest, TheTemporaryFileIsPrivateUntilItTakesTheTargetsPlace) {
    const fs::path target = dir / "notes.txt";
    Put(target, "old", 0644);
    auto stream = fw::TextOutputStream::Create(std::make_shared<fw::FolderItem>(target.string()));
    stream->Write("new text");
    std::set<std::string> names = Names(dir);
    names.erase("notes.txt");
    ASSERT_EQ(names.size(), 1u);
    const fs::path temporary = dir / *names.begin();
    EXPECT_EQ(temporary.filename().string().rfind(".notes.txt.", 0), 0u) << temporary;
    EXPECT_EQ(ModeOf(temporary), 0600u);
    if (Root()) {
        EXPECT_EQ(AsOrdinaryUser([&] {
                      return std::string(::open(temporary.c_str(), O_RDONLY) < 0 ? std::strerror(errno)
                                                                                 : "read");
                  }),
                  "Permission denied");
    }
    EXPECT_EQ(ModeOf(target), 0644u);
    stream->Close();
    EXPECT_EQ(Contents(target), "new text");
    EXPECT_EQ(ModeOf(target), 0644u);
    EXPECT_EQ(Names(dir), std::set<std::string>{"notes.txt"});
}

// A file the user may not write is refused as a failed write is, when the dialog closes or when it
// became so before Close; the old bytes stay.
TEST_F(SaveFileTest, AFileTheUserMayNotWriteIsRefusedAndKeepsItsBytes) {
    const fs::path folder = UsersFolder("own");
    const fs::path readOnly = folder / "read-only.txt", later = folder / "later.txt",
                   roots = folder / "root's.txt";
    Put(readOnly, "kept 0444\n", 0444);
    Put(later, "kept 0644\n", 0644);
    GiveToUser(readOnly);
    GiveToUser(later);
    const bool root = Root(); // the child is not
    if (root)
        Put(roots, "root's 0644\n", 0644); // in a folder the user may write
    const std::string shown = AsOrdinaryUser([&] {
        std::string messages = Create(readOnly) + "\n";
        messages += Save(later, "new", [&] { ::chmod(later.c_str(), 0444); }) + "\n";
        if (root)
            messages += Save(roots, "new") + "\n";
        return messages;
    });
    std::string expected = "cannot save \"" + readOnly.string() + "\": Permission denied\n" +
                           "cannot save \"" + later.string() + "\": Permission denied\n";
    if (Root())
        expected += "cannot save \"" + roots.string() + "\": Permission denied\n";
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(Contents(readOnly), "kept 0444\n");
    EXPECT_EQ(Contents(later), "kept 0644\n");
    EXPECT_EQ(ModeOf(readOnly), 0444u);
    std::set<std::string> names{"later.txt", "read-only.txt"};
    if (Root()) {
        EXPECT_EQ(Contents(roots), "root's 0644\n");
        names.insert("root's.txt");
    }
    EXPECT_EQ(Names(folder), names) << "no temporary file is left";
}

// An ACL of the owner, a named user with read access, the owning group, the mask and others:
// -rw-r----- with user 1234 allowed to read.
const std::string kAcl("\x02\x00\x00\x00"
                       "\x01\x00\x06\x00\xff\xff\xff\xff"
                       "\x02\x00\x04\x00\xd2\x04\x00\x00"
                       "\x04\x00\x04\x00\xff\xff\xff\xff"
                       "\x10\x00\x04\x00\xff\xff\xff\xff"
                       "\x20\x00\x00\x00\xff\xff\xff\xff",
                       44);

TEST_F(SaveFileTest, TheSavedFileKeepsTheModeAclAndUserAttributesOfTheOneItReplaces) {
    const fs::path folder = UsersFolder("shared");
    const fs::path target = folder / "shared.txt";
    Put(target, "old", 0600);
    GiveToUser(target);
    if (::setxattr(target.c_str(), "system.posix_acl_access", kAcl.data(), kAcl.size(), 0) != 0)
        GTEST_SKIP() << "the file system under " << dir << " keeps no ACLs: " << std::strerror(errno);
    if (::setxattr(target.c_str(), "user.origin", "field notes", 11, 0) != 0)
        GTEST_SKIP() << "the file system under " << dir
                     << " keeps no user attributes: " << std::strerror(errno);
    ASSERT_EQ(ModeOf(target), 0640u) << "the ACL's mask is the group class";

    EXPECT_EQ(AsOrdinaryUser([&] { return Save(target, "new text"); }), "saved");
    EXPECT_EQ(Contents(target), "new text");
    EXPECT_EQ(ModeOf(target), 0640u);
    EXPECT_EQ(Attribute(target, "system.posix_acl_access"), kAcl);
    EXPECT_EQ(Attribute(target, "user.origin"), "field notes");
    EXPECT_EQ(Names(folder), std::set<std::string>{"shared.txt"});
}

// A new file gets what any new file in the folder gets from its default ACL; a file without an ACL
// keeps none, though the temporary file inherited one.
TEST_F(SaveFileTest, AFolderDefaultAclGivesANewFileItsPermissionsAndAnOldOneNone) {
    // user::rw- user:1234:rw- group::r-- mask::rw- other::r--
    const std::string defaultAcl("\x02\x00\x00\x00"
                                 "\x01\x00\x06\x00\xff\xff\xff\xff"
                                 "\x02\x00\x06\x00\xd2\x04\x00\x00"
                                 "\x04\x00\x04\x00\xff\xff\xff\xff"
                                 "\x10\x00\x06\x00\xff\xff\xff\xff"
                                 "\x20\x00\x04\x00\xff\xff\xff\xff",
                                 44);
    const fs::path folder = dir / "inheriting";
    fs::create_directory(folder);
    Put(folder / "old.txt", "old", 0644);
    if (::setxattr(folder.c_str(), "system.posix_acl_default", defaultAcl.data(), defaultAcl.size(), 0) != 0)
        GTEST_SKIP() << "the file system under " << dir << " keeps no ACLs: " << std::strerror(errno);
    const mode_t umask = ::umask(077); // a default ACL takes the umask's place
    EXPECT_EQ(Save(folder / "new.txt", "new"), "saved");
    EXPECT_EQ(Save(folder / "old.txt", "new"), "saved");
    ::umask(umask);
    EXPECT_EQ(ModeOf(folder / "new.txt"), 0664u);
    EXPECT_EQ(Attribute(folder / "new.txt", "system.posix_acl_access"), defaultAcl);
    EXPECT_EQ(ModeOf(folder / "old.txt"), 0644u);
    EXPECT_EQ(Attribute(folder / "old.txt", "system.posix_acl_access"), "(none: No data available)");
}

// What is kept is read at Close, not when the dialog closed.
TEST_F(SaveFileTest, TheModeIsTheTargetsAtTheMomentOfReplacingIt) {
    const fs::path target = dir / "private.txt";
    Put(target, "old", 0640);
    EXPECT_EQ(Save(target, "new", [&] { ::chmod(target.c_str(), 0600); }), "saved");
    EXPECT_EQ(ModeOf(target), 0600u);
    EXPECT_EQ(Contents(target), "new");
}

// Root saving over a user's file leaves it theirs: they can still read it.
TEST_F(SaveFileTest, RootSavingOverAnotherUsersFileKeepsItsOwner) {
    if (!Root())
        GTEST_SKIP() << "only root may save over another user's private file";
    const fs::path target = dir / "theirs.txt";
    Put(target, "old", 0600);
    GiveToUser(target);
    EXPECT_EQ(Save(target, "new by root"), "saved");
    struct stat status {};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, kNobody);
    EXPECT_EQ(status.st_gid, kNobody);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_EQ(AsOrdinaryUser([&] { return FileContents(target.string()); }), "new by root");
}

// The folder is held from Create to Close: one moved away meanwhile takes the saved file along and
// keeps no temporary file.
TEST_F(SaveFileTest, AFolderMovedBeforeCloseGetsTheFileAndKeepsNoTemporaryFile) {
    fs::create_directory(dir / "reports");
    Put(dir / "reports" / "r1.txt", "old", 0644);
    auto stream =
        fw::TextOutputStream::Create(std::make_shared<fw::FolderItem>((dir / "reports" / "r1.txt").string()));
    auto fresh =
        fw::TextOutputStream::Create(std::make_shared<fw::FolderItem>((dir / "reports" / "r2.txt").string()));
    stream->Write("new");
    fresh->Write("first");
    fs::rename(dir / "reports", dir / "archive");
    stream->Close();
    fresh->Close();
    EXPECT_EQ(Names(dir), std::set<std::string>{"archive"});
    EXPECT_EQ(Names(dir / "archive"), (std::set<std::string>{"r1.txt", "r2.txt"}));
    EXPECT_EQ(Contents(dir / "archive" / "r1.txt"), "new");
    EXPECT_EQ(Contents(dir / "archive" / "r2.txt"), "first");
}

} // namespace
