// Save Text's file on the real file system: who may read the text while it is written, what the
// saved file keeps of the one it replaces, the folder held for the whole save, and what other users
// of the machine may do meanwhile. Permission cases run in a child process as an ordinary user; when
// the tests run as root, the child takes the uid and gid of "nobody", and another user is a second
// uid without a name.
#include "AsUser.h"
#include "FileContents.h"
#include "SavedFiles.h"
#include "framework/gui/System.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

constexpr uid_t kNobody = 65534;
constexpr uid_t kOther = 4242; // a second user, with no entry in the user database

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

// Runs steps as another user: as root a second uid, else the user themselves, who can do all that
// another user with the same rights on the folder could.
std::string AsOtherUser(const std::function<std::string()>& steps) {
    return Root() ? InChild(User{kOther, kOther, {}}, steps) : steps();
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

TEST_F(SaveFileTest, TheSavedFileKeepsTheModeAclAndUserAttributesOfTheOneItReplaces) {
    const fs::path folder = UsersFolder("shared");
    const fs::path target = folder / "shared.txt";
    Put(target, "old", 0600);
    GiveToUser(target);
    if (::setxattr(target.c_str(), "system.posix_acl_access", kAclUser1234Reads.data(),
                   kAclUser1234Reads.size(), 0) != 0)
        GTEST_SKIP() << "the file system under " << dir << " keeps no ACLs: " << std::strerror(errno);
    if (::setxattr(target.c_str(), "user.origin", "field notes", 11, 0) != 0)
        GTEST_SKIP() << "the file system under " << dir
                     << " keeps no user attributes: " << std::strerror(errno);
    ASSERT_EQ(ModeOf(target), 0640u) << "the ACL's mask is the group class";

    EXPECT_EQ(AsOrdinaryUser([&] { return Save(target, "new text"); }), "saved");
    EXPECT_EQ(Contents(target), "new text");
    EXPECT_EQ(ModeOf(target), 0640u);
    EXPECT_EQ(Attribute(target, "system.posix_acl_access"), kAclUser1234Reads);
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

// In a sticky folder that everyone may write, anyone can plant a link to the saver's files: such a
// link is followed only when it is the saver's own or the folder owner's, also as a folder midway
// and when it points nowhere yet, and a refused save touches nothing the link names.
TEST_F(SaveFileTest, ALinkAnotherUserPlantedInASharedFolderIsNotFollowed) {
    if (!Root())
        GTEST_SKIP() << "planting another user's link takes root, to become that user";
    const fs::path shared = dir / "shared", victim = dir / "victim", home = UsersFolder("home");
    fs::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    fs::create_directory(victim);
    Put(victim / "data", "root's data\n", 0644);
    Put(home / "thesis.txt", "my thesis\n", 0644);
    GiveToUser(home / "thesis.txt");
    EXPECT_EQ(AsOtherUser([&] {
                  fs::create_symlink(victim / "data", shared / "report.txt");
                  fs::create_symlink(victim / "new.txt", shared / "new.txt");
                  fs::create_symlink(victim, shared / "docs");
                  fs::create_symlink(home / "thesis.txt", shared / "thesis.txt");
                  return "planted";
              }),
              "planted");
    fs::create_symlink(victim / "mine.txt", shared / "root's.txt"); // the folder owner's
    fs::create_symlink(home / "kept.txt", shared / "for nobody.txt");
    EXPECT_EQ(AsOrdinaryUser([&] {
                  fs::create_symlink(home / "own.txt", shared / "own.txt");
                  return "planted";
              }),
              "planted");

    const auto refused = [](const fs::path& chosen, const fs::path& link) {
        return "cannot save \"" + chosen.string() + "\": the link \"" + link.string() +
               "\" belongs to another user in a shared folder and is not followed\n";
    };
    const std::string byRoot = Save(shared / "report.txt", "root's text") + "\n" +
                               Save(shared / "new.txt", "root's text") + "\n" +
                               Save(shared / "docs" / "data", "root's text") + "\n" +
                               Save(shared / "root's.txt", "root's own") + "\n";
    EXPECT_EQ(byRoot, refused(shared / "report.txt", shared / "report.txt") +
                          refused(shared / "new.txt", shared / "new.txt") +
                          refused(shared / "docs" / "data", shared / "docs") + "saved\n");
    EXPECT_EQ(AsOrdinaryUser([&] {
                  return Save(shared / "thesis.txt", "their text") + "\n" + Save(shared / "own.txt", "own") +
                         "\n" + Save(shared / "for nobody.txt", "kept") + "\n";
              }),
              refused(shared / "thesis.txt", shared / "thesis.txt") + "saved\nsaved\n");

    EXPECT_EQ(Contents(victim / "data"), "root's data\n");
    EXPECT_EQ(Contents(victim / "mine.txt"), "root's own");
    EXPECT_EQ(Names(victim), (std::set<std::string>{"data", "mine.txt"})) << "no new.txt";
    EXPECT_EQ(Contents(home / "thesis.txt"), "my thesis\n");
    EXPECT_EQ(Contents(home / "own.txt"), "own");
    EXPECT_EQ(Contents(home / "kept.txt"), "kept");
    EXPECT_EQ(fs::read_symlink(shared / "report.txt"), victim / "data");
    EXPECT_EQ(Names(shared), (std::set<std::string>{"docs", "for nobody.txt", "new.txt", "own.txt",
                                                    "report.txt", "root's.txt", "thesis.txt"}));
}

// Another user who may write the folder takes the name midway: makes the file that was not there,
// puts their own file in place of the target, or puts it under the temporary file's name. The save
// fails and leaves their file as it is; it never hands them the saver's text.
TEST_F(SaveFileTest, AFileAnotherUserPutsInPlaceMidSaveIsLeftAsItIs) {
    const uid_t other = Root() ? kOther : ::geteuid();
    const auto temporaryName = [](const fs::path& folder) {
        for (const std::string& name : Names(folder))
            if (name.starts_with(".report.txt."))
                return name;
        return std::string("(none)");
    };
    struct Case {
        const char* what;
        bool existing;
        std::function<void(const fs::path& folder)> move;
        const char* targetBytes;
        bool theirsUnderTheTemporaryName;
    };
    const Case cases[] = {
        {"the name is taken", false,
         [](const fs::path& folder) { Put(folder / "report.txt", "theirs\n", 0666); }, "theirs\n", false},
        {"the target is swapped", true,
         [](const fs::path& folder) {
             Put(folder / "their.txt", "theirs\n", 0666);
             fs::rename(folder / "their.txt", folder / "report.txt");
         },
         "theirs\n", false},
        {"the temporary file is replaced", true,
         [&](const fs::path& folder) {
             Put(folder / "their.txt", "theirs\n", 0666);
             fs::rename(folder / "their.txt", folder / temporaryName(folder));
         },
         "old\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = dir / c.what;
        fs::create_directory(folder);
        ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
        if (c.existing)
            Put(folder / "report.txt", "old\n", 0600);
        std::string temporary;
        EXPECT_EQ(Save(folder / "report.txt", "the saver's text",
                       [&] {
                           temporary = temporaryName(folder);
                           AsOtherUser([&] {
                               c.move(folder);
                               return "";
                           });
                       }),
                  "cannot save \"" + (folder / "report.txt").string() +
                      "\": the file changed while it was being saved");
        EXPECT_EQ(Contents(folder / "report.txt"), c.targetBytes);
        std::set<std::string> names{"report.txt"};
        if (c.theirsUnderTheTemporaryName) {
            names.insert(temporary);
            EXPECT_EQ(Contents(folder / temporary), "theirs\n");
            EXPECT_EQ(OwnerOf(folder / temporary), other);
        } else {
            EXPECT_EQ(OwnerOf(folder / "report.txt"), other);
            EXPECT_EQ(ModeOf(folder / "report.txt"), 0666u);
        }
        EXPECT_EQ(Names(folder), names);
    }
}

// An ordinary user saves only their own files: replacing another user's would make it the saver's,
// and its owner might not even read it afterwards. Refused at Create, where any folder or ACL would
// let them, and at Close when the file changed hands meanwhile; the message says whose it is.
TEST_F(SaveFileTest, AnotherUsersFileIsRefusedSayingWhoseItIs) {
    if (!Root())
        GTEST_SKIP() << "another user's file takes root to make";
    const fs::path open = dir / "open", sticky = dir / "sticky";
    fs::create_directory(open);
    fs::create_directory(sticky);
    ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(sticky.c_str(), 01777), 0);
    const auto make = [](const fs::path& path, uid_t owner, mode_t mode) {
        Put(path, "the owner's\n", mode);
        ASSERT_EQ(::chown(path.c_str(), owner, owner), 0);
    };
    make(open / "theirs.txt", kOther, 0666);
    make(open / "root's.txt", 0, 0666);
    make(sticky / "theirs.txt", kOther, 0666);
    make(open / "changing.txt", kNobody, 0666);
    std::vector<fs::path> refusedAtCreate = {open / "theirs.txt", open / "root's.txt", sticky / "theirs.txt"};
    // -rw------- with user nobody allowed to read and write
    const std::string grant("\x02\x00\x00\x00"
                            "\x01\x00\x06\x00\xff\xff\xff\xff"
                            "\x02\x00\x06\x00\xfe\xff\x00\x00"
                            "\x04\x00\x00\x00\xff\xff\xff\xff"
                            "\x10\x00\x06\x00\xff\xff\xff\xff"
                            "\x20\x00\x00\x00\xff\xff\xff\xff",
                            44);
    make(open / "granted.txt", kOther, 0600);
    if (::setxattr((open / "granted.txt").c_str(), "system.posix_acl_access", grant.data(), grant.size(),
                   0) == 0)
        refusedAtCreate.push_back(open / "granted.txt");

    const std::string shown = InChild(
        User{kNobody, kNobody, {}},
        [&](const std::function<void()>& askParent) {
            std::string messages;
            for (const fs::path& path : refusedAtCreate)
                messages += Create(path) + "\n";
            return messages + Save(open / "changing.txt", "new", askParent) + "\n";
        },
        [&] { ASSERT_EQ(::chown((open / "changing.txt").c_str(), kOther, kOther), 0); });

    const auto whose = [](const fs::path& path, const std::string& owner) {
        return "cannot save \"" + path.string() + "\": the file belongs to " + owner +
               ", and saving would make it yours\n";
    };
    std::string expected = whose(open / "theirs.txt", "uid 4242") +
                           whose(open / "root's.txt", "root (uid 0)") +
                           whose(sticky / "theirs.txt", "uid 4242");
    if (refusedAtCreate.size() == 4)
        expected += whose(open / "granted.txt", "uid 4242");
    EXPECT_EQ(shown, expected + whose(open / "changing.txt", "uid 4242"));
    for (const fs::path& path : refusedAtCreate)
        EXPECT_EQ(Contents(path), "the owner's\n") << path;
    EXPECT_EQ(Contents(open / "changing.txt"), "the owner's\n");
    EXPECT_EQ(OwnerOf(open / "theirs.txt"), kOther);
    EXPECT_EQ(Names(open),
              (std::set<std::string>{"changing.txt", "granted.txt", "root's.txt", "theirs.txt"}));
    EXPECT_EQ(Names(sticky), std::set<std::string>{"theirs.txt"});
}

// A folder the user may not write cannot take the file, new or replacing one of theirs: the message
// says which folder.
TEST_F(SaveFileTest, AFolderTheUserMayNotWriteIsNamed) {
    const fs::path folder = UsersFolder("locked");
    Put(folder / "own.txt", "old\n", 0644);
    GiveToUser(folder / "own.txt");
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    const std::string shown = AsOrdinaryUser(
        [&] { return Save(folder / "own.txt", "new") + "\n" + Save(folder / "new.txt", "new") + "\n"; });
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    const std::string reason =
        "\": the folder \"" + folder.string() + "\" does not let you save files in it (Permission denied)\n";
    EXPECT_EQ(shown, "cannot save \"" + (folder / "own.txt").string() + reason + "cannot save \"" +
                         (folder / "new.txt").string() + reason);
    EXPECT_EQ(Contents(folder / "own.txt"), "old\n");
    EXPECT_EQ(Names(folder), std::set<std::string>{"own.txt"});
}

// A drop box: a folder the user may write but not list takes a new file and one that replaces theirs,
// with no error.
TEST_F(SaveFileTest, AFolderTheUserMayWriteButNotListTakesTheFile) {
    const fs::path folder = UsersFolder("drop box");
    Put(folder / "own.txt", "old\n", 0640);
    GiveToUser(folder / "own.txt");
    ASSERT_EQ(::chmod(folder.c_str(), 0333), 0);
    const std::string shown = AsOrdinaryUser(
        [&] { return Save(folder / "own.txt", "replaced") + "\n" + Save(folder / "new.txt", "new") + "\n"; });
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    EXPECT_EQ(shown, "saved\nsaved\n");
    EXPECT_EQ(Contents(folder / "own.txt"), "replaced");
    EXPECT_EQ(ModeOf(folder / "own.txt"), 0640u);
    EXPECT_EQ(Contents(folder / "new.txt"), "new");
    EXPECT_EQ(Names(folder), (std::set<std::string>{"new.txt", "own.txt"}));
}

// The owner cannot be kept by an ordinary user, the group only where it is one of theirs: a member of
// the target's group keeps it; any other group gives way to the one a new file gets, and the set-id
// bits go with it.
TEST_F(SaveFileTest, AGroupOfTheSaversIsKeptAnotherGivesWayAndTakesTheSetIdBitsAlong) {
    constexpr gid_t kMember = 4243, kStranger = 4244;
    std::optional<User> saver;
    gid_t member = kMember, own = kNobody;
    if (Root()) {
        saver = User{kNobody, kNobody, {kMember}};
    } else {
        own = ::getegid();
        std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
        groups.resize(static_cast<std::size_t>(
            std::max(::getgroups(static_cast<int>(groups.size()), groups.data()), 0)));
        const auto second = std::find_if(groups.begin(), groups.end(), [&](gid_t g) { return g != own; });
        if (second == groups.end())
            GTEST_SKIP() << "needs root, or a user with a second group";
        member = *second;
    }
    struct Case {
        const char* name;
        gid_t group;
        mode_t mode;
        gid_t keptGroup;
        mode_t keptMode;
    };
    std::vector<Case> cases = {{"member.txt", member, 02664, member, 02664}};
    if (Root()) {
        cases.push_back({"stranger's group.txt", kStranger, 02664, own, 0664});
        cases.push_back({"set-user-id.txt", kStranger, 04755, own, 0755});
    }
    const fs::path folder = UsersFolder("groups");
    for (const Case& c : cases) {
        Put(folder / c.name, "old\n", 0644);
        GiveToUser(folder / c.name);
        ASSERT_EQ(::chown((folder / c.name).c_str(), static_cast<uid_t>(-1), c.group), 0) << c.name;
        ASSERT_EQ(::chmod((folder / c.name).c_str(), c.mode), 0);
    }
    const std::string shown = InChild(saver, [&] {
        std::string messages;
        for (const Case& c : cases)
            messages += Save(folder / c.name, "new") + "\n";
        return messages;
    });
    EXPECT_EQ(shown, cases.size() == 1 ? "saved\n" : "saved\nsaved\nsaved\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Contents(folder / c.name), "new");
        EXPECT_EQ(GroupOf(folder / c.name), c.keptGroup);
        EXPECT_EQ(ModeOf(folder / c.name), c.keptMode);
    }
}

} // namespace
