// Save Text's system calls, seen from inside the process: the order that makes the saved file
// durable, another user's move at the very moment of the rename, file systems without the rename's
// flags, the access the file gives at every step, and a failure of each call in turn.
#include "AsUser.h"
#include "FileContents.h"
#include "SavedFiles.h"
#include "SystemCallTrap.h"
#include "framework/core/Exceptions.h"
#include "framework/gui/System.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

constexpr uid_t kNobody = 65534;
constexpr gid_t kSecondGroup = 4243; // a group without a name

constexpr char kChanged[] = "the file changed while it was being saved";

std::string Contents(const fs::path& path) {
    return FileContents(path.string());
}

// The calls of one save, as the trap saw them.
std::vector<trap::Call> Traced(const std::function<void()>& steps, trap::Plan plan = {}) {
    trap::Arm(std::move(plan));
    steps();
    return trap::Disarm();
}

// The descriptor of the temporary file (made with O_CREAT) and of the folder (opened as ".").
int OpenedBy(const std::vector<trap::Call>& calls, const std::function<bool(const trap::Call&)>& which) {
    for (const trap::Call& call : calls)
        if (call.name == "openat" && which(call))
            return static_cast<int>(call.result);
    return -1;
}
int TemporaryFile(const std::vector<trap::Call>& calls) {
    return OpenedBy(calls, [](const trap::Call& call) { return (call.flags & O_CREAT) != 0; });
}
int Folder(const std::vector<trap::Call>& calls) {
    return OpenedBy(calls, [](const trap::Call& call) { return call.path == "."; });
}

std::size_t OpenDescriptors() {
    std::size_t count = 0;
    if (DIR* fds = ::opendir("/proc/self/fd")) {
        while (::readdir(fds))
            ++count;
        ::closedir(fds);
    }
    return count;
}

class SaveSystemCallsTest : public ::testing::Test {
protected:
    TestFolder folder_;
    const fs::path dir = folder_.Path();

    // A folder of one case's own, named after it, with "report.txt" holding "old" where the case
    // saves over a file; gives the target's path.
    fs::path CaseTarget(const std::string& what, bool existing) const {
        const fs::path folder = dir / what, target = folder / "report.txt";
        fs::create_directory(folder);
        if (existing)
            Put(target, "old", 0644);
        return target;
    }
};

// Durable before it is visible: the bytes reach the disk before the rename makes them the target,
// the folder's entry after it; the file stays open until the name is checked to hold it.
TEST_F(SaveSystemCallsTest, TheFileIsSyncedBeforeTheRenameAndTheFolderAfterIt) {
    Put(dir / "old.txt", "old", 0644);
    const std::map<std::string, std::vector<std::string>> expected = {
        {"old.txt",
         {"write file", "fsync file", "renameat2 exchange", "unlinkat", "close file", "fsync folder"}},
        {"new.txt", {"write file", "fsync file", "renameat2 noreplace", "close file", "fsync folder"}},
    };
    for (const auto& [name, story] : expected) {
        std::string saved;
        const auto calls = Traced([&] { saved = Save(dir / name, "text"); });
        EXPECT_EQ(saved, "saved");
        const int file = TemporaryFile(calls), folder = Folder(calls);
        std::vector<std::string> seen;
        for (const trap::Call& call : calls) {
            const std::string on = call.fd == file ? " file" : call.fd == folder ? " folder" : " other";
            if (call.name == "write" || call.name == "fsync" || (call.name == "close" && call.fd == file))
                seen.push_back(call.name + on);
            else if (call.name == "renameat2")
                seen.push_back(call.flags == RENAME_EXCHANGE ? "renameat2 exchange" : "renameat2 noreplace");
            else if (call.name == "unlinkat")
                seen.push_back("unlinkat");
        }
        EXPECT_EQ(seen, story) << name;
    }
}

// Another user's move at the very moment of the rename, after every earlier check has passed: a file
// made at the free name, the target swapped, the temporary file replaced. The save fails, and their
// file is left as it is, out of the way when it came under the temporary name.
TEST_F(SaveSystemCallsTest, AMoveAtTheMomentOfTheRenameFailsTheSaveAndLeavesTheirFile) {
    struct Case {
        const char* what;
        bool existing;
        bool ontoTheTemporaryName; // else onto the target's
        const char* targetBytes;
    };
    const Case cases[] = {
        {"a file made at the free name", false, false, "theirs"},
        {"the target swapped", true, false, "theirs"},
        {"the temporary file replaced, over an old file", true, true, "old"},
        {"the temporary file replaced, as a new file", false, true, "(no file)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path target = CaseTarget(c.what, c.existing), folder = target.parent_path();
        std::string temporary, saved;
        trap::Plan plan;
        plan.before = [&](const trap::Call& call) {
            if (call.name != "renameat2" || !temporary.empty())
                return;
            temporary = call.path;
            Put(folder / "theirs", "theirs", 0666);
            fs::rename(folder / "theirs", c.ontoTheTemporaryName ? folder / temporary : target);
        };
        Traced([&] { saved = Save(target, "new"); }, plan);
        EXPECT_EQ(saved, "cannot save \"" + target.string() + "\": " + kChanged);
        EXPECT_EQ(Contents(target), c.targetBytes);
        std::set<std::string> names;
        if (c.existing || !c.ontoTheTemporaryName)
            names.insert("report.txt");
        if (c.ontoTheTemporaryName) {
            names.insert(temporary);
            EXPECT_EQ(Contents(folder / temporary), "theirs");
        }
        EXPECT_EQ(Names(folder), names);
    }
}

// The file held from Create on is the one the walk found: a file swapped in just before the save opens
// it to read what it keeps is refused, and left as it is.
TEST_F(SaveSystemCallsTest, AFileSwappedInAsTheSaveOpensTheTargetIsRefused) {
    const fs::path target = dir / "report.txt";
    Put(target, "old", 0644);
    bool swapped = false;
    trap::Plan plan;
    plan.before = [&](const trap::Call& call) {
        if (swapped || call.name != "openat" || call.path != "report.txt" || (call.flags & O_PATH) != 0)
            return;
        swapped = true;
        Put(dir / "theirs", "theirs", 0666);
        fs::rename(dir / "theirs", target);
    };
    std::string created;
    Traced([&] { created = Create(target); }, plan);
    EXPECT_TRUE(swapped);
    EXPECT_EQ(created, "cannot save \"" + target.string() + "\": " + kChanged);
    EXPECT_EQ(Contents(target), "theirs");
    EXPECT_EQ(Names(dir), std::set<std::string>{"report.txt"});
}

// A file system that refuses the rename's flags (EINVAL, as NFS does), or hard links as well: the
// save still replaces or creates the file, and still refuses a file made at the free name, a target
// swapped or a temporary file replaced before Close.
TEST_F(SaveSystemCallsTest, WithoutTheRenamesFlagsTheSaveStillNeverTakesAnotherFile) {
    const std::map<std::string, int> noFlags = {{"renameat2", EINVAL}};
    const std::map<std::string, int> noFlagsNorLinks = {{"renameat2", EINVAL}, {"linkat", EPERM}};
    struct Case {
        const char* what;
        bool existing;
        std::map<std::string, int> refused;
        const char* moved; // before Close: "target" or "temporary", or nothing
        const char* message;
        const char* targetBytes;
    };
    const Case cases[] = {
        {"replaced after a check", true, noFlags, "", "saved", "new"},
        {"made by a link", false, noFlags, "", "saved", "new"},
        {"made after a check", false, noFlagsNorLinks, "", "saved", "new"},
        {"a link to a name made meanwhile", false, noFlags, "target", kChanged, "theirs"},
        {"a rename to a name made meanwhile", false, noFlagsNorLinks, "target", kChanged, "theirs"},
        {"a target swapped meanwhile", true, noFlags, "target", kChanged, "theirs"},
        {"a temporary file replaced meanwhile", true, noFlags, "temporary", kChanged, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path target = CaseTarget(c.what, c.existing), folder = target.parent_path();
        std::string saved;
        trap::Plan plan;
        plan.failEvery = c.refused;
        Traced(
            [&] {
                saved = Save(target, "new", [&] {
                    std::set<std::string> names = Names(folder);
                    names.erase("report.txt");
                    Put(folder / "theirs", "theirs", 0666);
                    if (std::string(c.moved) == "target")
                        fs::rename(folder / "theirs", target);
                    else if (std::string(c.moved) == "temporary")
                        fs::rename(folder / "theirs", folder / *names.begin());
                    else
                        fs::remove(folder / "theirs");
                });
            },
            plan);
        const std::string message = c.message;
        EXPECT_EQ(saved,
                  message == "saved" ? message : "cannot save \"" + target.string() + "\": " + message);
        EXPECT_EQ(Contents(target), c.targetBytes);
        EXPECT_EQ(Names(folder).size(), std::string(c.moved) == "temporary" ? 2u : 1u);
    }
}

// A file's state as the access checks read it.
struct Snapshot {
    std::string after; // the call it follows
    uid_t owner;
    gid_t group;
    mode_t mode;
    std::string acl; // the access ACL's bytes, empty for none
};

Snapshot SnapshotOf(int fd, const std::string& after) {
    struct stat status {};
    ::fstat(fd, &status);
    char acl[512];
    const ssize_t size = ::fgetxattr(fd, "system.posix_acl_access", acl, sizeof acl);
    return {after, status.st_uid, status.st_gid, status.st_mode & 07777,
            size > 0 ? std::string(acl, static_cast<std::size_t>(size)) : std::string()};
}

// What a process of the user and groups may do with the file (4 read, 2 write, 1 execute), as the
// kernel decides it: the owner's class, else a named user's entry, else the groups', else others'.
unsigned Access(const Snapshot& file, uid_t user, const std::vector<gid_t>& groups) {
    const auto member = [&](gid_t group) {
        return std::find(groups.begin(), groups.end(), group) != groups.end();
    };
    if (file.acl.empty()) {
        if (user == file.owner)
            return file.mode >> 6 & 7;
        return member(file.group) ? file.mode >> 3 & 7 : file.mode & 7;
    }
    unsigned owner = 0, mask = 7, other = 0, namedUser = 0, groupClass = 0;
    bool named = false, inGroup = false;
    for (std::size_t at = 4; at + 8 <= file.acl.size(); at += 8) {
        std::uint16_t tag = 0, permissions = 0;
        std::uint32_t id = 0;
        std::memcpy(&tag, file.acl.data() + at, 2);
        std::memcpy(&permissions, file.acl.data() + at + 2, 2);
        std::memcpy(&id, file.acl.data() + at + 4, 4);
        if (tag == 0x01)
            owner = permissions;
        else if (tag == 0x02 && id == user)
            named = true, namedUser = permissions;
        else if ((tag == 0x04 && member(file.group)) || (tag == 0x08 && member(id)))
            inGroup = true, groupClass |= permissions;
        else if (tag == 0x10)
            mask = permissions;
        else if (tag == 0x20)
            other = permissions;
    }
    if (user == file.owner)
        return owner;
    if (named)
        return namedUser & mask;
    return inGroup ? groupClass & mask : other;
}

// Nobody may do more with the temporary file at any step than with the saved file: seen after its
// creation and after each change of owner, mode or ACL, for the owner, a named user, a member of
// each group the file had and a stranger. A target whose group may do nothing though its mask lets a
// named user write; a target without an ACL in a folder whose default ACL the temporary file took.
TEST_F(SaveSystemCallsTest, TheTemporaryFileNeverGivesAnyoneMoreThanTheSavedFile) {
    // user::rw- user:1234:rw- group::--- mask::rw- other::---
    const std::string groupBarred("\x02\x00\x00\x00"
                                  "\x01\x00\x06\x00\xff\xff\xff\xff"
                                  "\x02\x00\x06\x00\xd2\x04\x00\x00"
                                  "\x04\x00\x00\x00\xff\xff\xff\xff"
                                  "\x10\x00\x06\x00\xff\xff\xff\xff"
                                  "\x20\x00\x00\x00\xff\xff\xff\xff",
                                  44);
    // user::rw- user:1234:rw- group::r-- mask::rw- other::---
    const std::string inherited("\x02\x00\x00\x00"
                                "\x01\x00\x06\x00\xff\xff\xff\xff"
                                "\x02\x00\x06\x00\xd2\x04\x00\x00"
                                "\x04\x00\x04\x00\xff\xff\xff\xff"
                                "\x10\x00\x06\x00\xff\xff\xff\xff"
                                "\x20\x00\x00\x00\xff\xff\xff\xff",
                                44);
    struct Case {
        const char* what;
        mode_t mode;
        const std::string* targetAcl;
        const std::string* folderDefaultAcl;
    };
    const Case cases[] = {
        {"group barred, mask open", 0660, &groupBarred, nullptr},
        {"an inherited ACL that must go", 0640, nullptr, &inherited},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = dir / c.what, target = folder / "notes.txt";
        fs::create_directory(folder);
        Put(target, "old", c.mode);
        if (c.targetAcl && ::setxattr(target.c_str(), "system.posix_acl_access", c.targetAcl->data(),
                                      c.targetAcl->size(), 0) != 0)
            GTEST_SKIP() << "the file system under " << dir << " keeps no ACLs";
        if (c.folderDefaultAcl && ::setxattr(folder.c_str(), "system.posix_acl_default",
                                             c.folderDefaultAcl->data(), c.folderDefaultAcl->size(), 0) != 0)
            GTEST_SKIP() << "the file system under " << dir << " keeps no ACLs";
        ASSERT_EQ(ModeOf(target), c.mode);

        std::vector<Snapshot> steps;
        int temporary = -1;
        trap::Plan plan;
        plan.after = [&](const trap::Call& call) {
            if (call.name == "openat" && (call.flags & O_CREAT) != 0 && call.result >= 0)
                temporary = static_cast<int>(call.result);
            else if (call.fd != temporary || call.result != 0 ||
                     !(call.name == "fchown" || call.name == "fchmod" ||
                       call.name.find("xattr") != std::string::npos))
                return;
            steps.push_back(SnapshotOf(temporary, call.name + " " + call.path));
        };
        std::string saved;
        Traced([&] { saved = Save(target, "new"); }, plan);
        ASSERT_EQ(saved, "saved");
        const int fd = ::open(target.c_str(), O_RDONLY);
        const Snapshot final = SnapshotOf(fd, "the end");
        ::close(fd);
        EXPECT_EQ(final.mode, c.mode);
        EXPECT_EQ(final.acl, c.targetAcl ? *c.targetAcl : std::string());
        ASSERT_GE(steps.size(), 3u) << "creation, ACL and mode at least";

        const uid_t stranger = 7777;
        std::vector<std::pair<uid_t, std::vector<gid_t>>> users = {
            {final.owner, {}}, {1234, {}}, {stranger, {}}};
        for (const Snapshot& step : steps)
            users.push_back({stranger, {step.group}});
        for (const Snapshot& step : steps)
            for (const auto& [user, groups] : users)
                EXPECT_EQ(Access(step, user, groups) & ~Access(final, user, groups), 0u)
                    << "after " << step.after << ", user " << user
                    << (groups.empty() ? "" : " in the file's group");
    }
}

// Where the saver may set the owner or group and the change fails (over quota, an I/O error, root
// squashed by a network file system), the save fails and the target keeps its bytes, owner and mode:
// root over a user's set-user-ID file, and an ordinary user over their file in a group of theirs.
TEST_F(SaveSystemCallsTest, AFailedChangeOfOwnerOrGroupFailsTheSaveWhereItCouldBeMade) {
    struct Case {
        const char* what;
        std::optional<User> saver;
        uid_t owner;
        gid_t group;
        mode_t mode;
        int error;
    };
    std::vector<Case> cases;
    if (RunningAsRoot()) {
        cases.push_back({"root over a user's file", std::nullopt, kNobody, kNobody, 04755, EDQUOT});
        cases.push_back({"a member of the file's group", User{kNobody, kNobody, {kSecondGroup}}, kNobody,
                         kSecondGroup, 0664, EIO});
    } else {
        const gid_t own = ::getegid();
        std::vector<gid_t> groups(64);
        groups.resize(static_cast<std::size_t>(std::max(::getgroups(64, groups.data()), 0)));
        const auto second = std::find_if(groups.begin(), groups.end(), [&](gid_t g) { return g != own; });
        if (second == groups.end())
            GTEST_SKIP() << "needs root, or a user with a second group";
        cases.push_back({"a member of the file's group", std::nullopt, ::geteuid(), *second, 0664, EIO});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = dir / c.what, target = folder / "kept.txt";
        fs::create_directory(folder);
        Put(target, "old", 0644);
        ASSERT_EQ(::chown(folder.c_str(), c.owner, static_cast<gid_t>(-1)), 0);
        ASSERT_EQ(::chown(target.c_str(), c.owner, c.group), 0);
        ASSERT_EQ(::chmod(target.c_str(), c.mode), 0);
        const std::string shown = InChild(c.saver, [&] {
            trap::Plan plan;
            plan.failEvery = {{"fchown", c.error}};
            std::string saved;
            Traced([&] { saved = Save(target, "new"); }, plan);
            return saved;
        });
        EXPECT_EQ(shown, "cannot save \"" + target.string() + "\": " + std::strerror(c.error));
        EXPECT_EQ(Contents(target), "old");
        EXPECT_EQ(OwnerOf(target), c.owner);
        EXPECT_EQ(GroupOf(target), c.group);
        EXPECT_EQ(ModeOf(target), c.mode);
        EXPECT_EQ(Names(folder), std::set<std::string>{"kept.txt"});
    }
}

// A file's bytes, owner, group, mode, ACL and user attribute, or "(no file)".
std::string StateOf(const fs::path& path) {
    if (!fs::exists(fs::symlink_status(path)))
        return "(no file)";
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", ModeOf(path));
    char entries[512];
    const ssize_t size = ::lgetxattr(path.c_str(), "system.posix_acl_access", entries, sizeof entries);
    std::string acl;
    for (ssize_t i = 0; i < size; ++i)
        acl += "0123456789abcdef"[(entries[i] >> 4) & 15], acl += "0123456789abcdef"[entries[i] & 15];
    const std::string bytes = Contents(path);
    return (bytes.size() > 100
                ? std::to_string(bytes.size()) + " bytes ending " + bytes.substr(bytes.size() - 4)
                : bytes) +
           " | " + std::to_string(OwnerOf(path)) + ":" + std::to_string(GroupOf(path)) + " " + mode +
           " | acl " + acl + " | " + Attribute(path, "user.origin");
}

// A plausible failure of each call, and EINTR where the save retries; EINVAL also where the save
// falls back to another way.
std::vector<int> FailuresOf(const std::string& call) {
    static const std::map<std::string, std::vector<int>> failures = {
        {"open", {EMFILE}},         {"openat", {EMFILE}},
        {"fstat", {EIO}},           {"fstatat", {EIO}},
        {"readlinkat", {EIO}},      {"faccessat", {EACCES}},
        {"write", {ENOSPC, EINTR}}, {"fsync", {EIO}},
        {"close", {EIO}},           {"fchown", {EDQUOT}},
        {"fchmod", {EPERM}},        {"fsetxattr", {ENOSPC}},
        {"fremovexattr", {EPERM}},  {"renameat2", {EIO, EINVAL}},
        {"renameat", {EIO}},        {"linkat", {EIO}},
        {"unlinkat", {EIO}},        {"getgroups", {EINVAL}},
    };
    const auto found = failures.find(call);
    return found == failures.end() ? std::vector<int>{EIO} : found->second;
}

// Each call of a save fails in turn, one per run, with each of its failures. Every run ends honestly:
// saved with exactly the new bytes and the target's owner, group, mode, ACL and attribute; or an
// IOException with the target as it was (or still absent); or, when only the folder's sync failed,
// the new file in place and the failure reported. No run leaves a temporary file or a descriptor.
TEST_F(SaveSystemCallsTest, EveryCallFailingInTurnLeavesAnHonestOutcome) {
    const std::string& acl = kAclUser1234Reads;
    const bool root = RunningAsRoot();
    const std::string me = std::to_string(::geteuid()) + ":" + std::to_string(::getegid());
    const std::string block(fw::TextOutputStream::kBlockSize, 'x');
    struct Scenario {
        const char* what;
        fs::path chosen, target;
        std::function<void()> setUp;
        std::string before, after;
    };
    const fs::path a = dir / "a", b = dir / "b", c = dir / "c";
    std::vector<Scenario> scenarios = {
        {"a new file through a link to its folder", dir / "to a" / "new.txt", a / "new.txt",
         [&] {
             fs::create_directory(a);
             fs::create_symlink("a", dir / "to a");
         },
         "(no file)", "65540 bytes ending tail | " + me + " 0644 | acl  | (none: No data available)"},
        {"an old file with an ACL and a user attribute", b / "notes.txt", b / "notes.txt",
         [&] {
             fs::create_directory(b);
             Put(b / "notes.txt", "old", 0640);
             ::setxattr((b / "notes.txt").c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0);
             ::setxattr((b / "notes.txt").c_str(), "user.origin", "field notes", 11, 0);
             if (root)
                 ::chown((b / "notes.txt").c_str(), 0, kSecondGroup);
         },
         "", ""},
    };
    if (root)
        scenarios.push_back({"root over another user's file", c / "theirs.txt", c / "theirs.txt",
                             [&] {
                                 fs::create_directory(c);
                                 Put(c / "theirs.txt", "old", 0600);
                                 ::setxattr((c / "theirs.txt").c_str(), "user.origin", "theirs", 6, 0);
                                 ::chown((c / "theirs.txt").c_str(), kNobody, kNobody);
                             },
                             "", ""});
    const mode_t umask = ::umask(022);
    for (Scenario& s : scenarios) {
        SCOPED_TRACE(s.what);
        const auto fresh = [&] {
            for (const fs::path& path : {dir / "to a", a, b, c})
                fs::remove_all(path);
            s.setUp();
        };
        const auto save = [&] {
            try {
                auto stream =
                    fw::TextOutputStream::Create(std::make_shared<fw::FolderItem>(s.chosen.string()));
                stream->Write(block);
                stream->Write("tail");
                stream->Close();
                return std::string("saved");
            } catch (const fw::IOException& e) {
                return e.Message();
            }
        };
        fresh();
        if (s.before.empty()) { // an old file: the new one keeps all but its bytes
            s.before = StateOf(s.target);
            s.after = "65540 bytes ending tail" + s.before.substr(s.before.find(" | "));
        }
        std::string saved;
        const auto baseline = Traced([&] { saved = save(); });
        ASSERT_EQ(saved, "saved");
        ASSERT_EQ(StateOf(s.target), s.after);
        const int folderFd = Folder(baseline), file = TemporaryFile(baseline);

        std::map<std::string, int> outcomes;
        int runs = 0;
        for (std::size_t n = 1; n <= baseline.size(); ++n) {
            const trap::Call& failing = baseline[n - 1];
            for (int error : FailuresOf(failing.name)) {
                const std::string what =
                    failing.name + " #" + std::to_string(n) + " (" + std::strerror(error) + ")";
                fresh();
                const std::size_t descriptors = OpenDescriptors();
                trap::Plan plan;
                plan.failAt = static_cast<long>(n);
                plan.error = [error](const std::string&) { return error; };
                Traced([&] { saved = save(); }, plan);
                ++runs;
                const std::string state = StateOf(s.target);
                const bool folderSync =
                    failing.name == "fsync" && failing.fd == folderFd && failing.fd != file;
                if (saved == "saved") {
                    ++outcomes["saved"];
                    EXPECT_EQ(state, s.after) << what;
                } else if (folderSync) {
                    ++outcomes["saved, the folder's sync reported"];
                    EXPECT_EQ(saved, "cannot save \"" + s.chosen.string() + "\": " + std::strerror(error))
                        << what;
                    EXPECT_EQ(state, s.after) << what;
                } else {
                    ++outcomes["failed, the target kept"];
                    EXPECT_EQ(saved.rfind("cannot save \"" + s.chosen.string() + "\": ", 0), 0u)
                        << what << saved;
                    EXPECT_EQ(state, s.before) << what << ": " << saved;
                }
                std::set<std::string> names = Names(s.target.parent_path());
                names.erase(s.target.filename().string());
                EXPECT_TRUE(names.empty()) << what << ": " << *names.begin();
                EXPECT_EQ(OpenDescriptors(), descriptors) << what;
            }
        }
        std::cout << s.what << ": " << baseline.size() << " calls, " << runs << " runs:";
        for (const auto& [outcome, count] : outcomes)
            std::cout << " " << count << " " << outcome << ";";
        std::cout << std::endl;
    }
    ::umask(umask);
}

} // namespace
