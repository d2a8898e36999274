#include "framework/gui/System.h"

#include "framework/core/Exceptions.h"
#include "framework/core/Text.h"
#include "framework/core/Utf8.h"
#include "framework/gui/FileType.h"
#include "framework/gui/Services.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <random>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace fw {

namespace {

// "text/plain (*.txt *.asc)" from the extensions ".txt;.asc"; every file for a type without any.
std::string NameFilterOf(const FileType& type) {
    std::string patterns;
    const QStringList extensions = QString::fromStdString(type.Extensions()).split(u';', Qt::SkipEmptyParts);
    for (QString extension : extensions) {
        extension = extension.trimmed();
        while (extension.startsWith(u'*') || extension.startsWith(u'.'))
            extension.remove(0, 1);
        if (extension.isEmpty())
            continue;
        patterns += (patterns.empty() ? "*." : " *.") + extension.toStdString();
    }
    return type.Name() + " (" + (patterns.empty() ? "*" : patterns) + ")";
}

} // namespace

std::shared_ptr<FolderItem> GetSaveFolderItem(const std::string& filter, const std::string& defaultName) {
    std::string nameFilter;
    for (const auto& type : RegisteredFileTypes()) {
        if (type->Name() == filter) {
            nameFilter = NameFilterOf(*type);
            break;
        }
    }
    auto chosen = Services().ChooseSaveFile(nameFilter, defaultName);
    if (!chosen || chosen->empty())
        return nullptr;
    return std::make_shared<FolderItem>(*chosen);
}

namespace {

[[noreturn]] void FailSaving(const std::string& path, const std::string& reason) {
    throw IOException("cannot save \"" + PrintableText(path) + "\": " + reason);
}

[[noreturn]] void FailSaving(const std::string& path, int error) {
    FailSaving(path, std::generic_category().message(error));
}

constexpr char kChanged[] = "the file changed while it was being saved";

// A file as the system tells one from another.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    explicit operator bool() const { return inode != 0; }
    friend bool operator==(const FileId&, const FileId&) = default;
};

FileId IdOf(const struct stat& status) {
    return {status.st_dev, status.st_ino};
}

// An open file or folder. One opened only as a place (O_PATH, when the user may not read it) is
// reached through /proc for its extended attributes.
struct Node {
    int fd = -1;
    bool placeOnly = false;

    Node() = default;
    Node(int descriptor, bool place) : fd(descriptor), placeOnly(place) {}
    Node(Node&& other) noexcept : fd(std::exchange(other.fd, -1)), placeOnly(other.placeOnly) {}
    Node& operator=(Node&& other) noexcept {
        std::swap(fd, other.fd);
        std::swap(placeOnly, other.placeOnly);
        return *this;
    }
    ~Node() {
        if (fd >= 0)
            ::close(fd);
    }

    std::string ProcPath() const { return "/proc/self/fd/" + std::to_string(fd); }
    ssize_t List(char* names, std::size_t size) const {
        return placeOnly ? ::listxattr(ProcPath().c_str(), names, size) : ::flistxattr(fd, names, size);
    }
    ssize_t Get(const char* name, void* value, std::size_t size) const {
        return placeOnly ? ::getxattr(ProcPath().c_str(), name, value, size)
                         : ::fgetxattr(fd, name, value, size);
    }
};

// The path cut at its slashes; a trailing slash asks for a folder, as "." does.
std::deque<std::string> Components(const std::string& path) {
    std::deque<std::string> components;
    for (std::size_t at = 0; at < path.size();) {
        const std::size_t end = std::min(path.find('/', at), path.size());
        if (end > at)
            components.push_back(path.substr(at, end - at));
        at = end + 1;
    }
    if (path.ends_with('/'))
        components.push_back(".");
    return components;
}

std::string Joined(const std::string& folder, const std::string& name) {
    return folder == "." ? name : folder == "/" ? "/" + name : folder + "/" + name;
}

// The rule the kernel applies with fs.protected_symlinks=1, Debian's default, applied whatever the
// machine says: in a sticky folder that others may write, a link is followed only when it is the
// saver's own or the folder owner's. Anyone can plant a link there, pointing at the saver's files.
bool MayFollow(const struct stat& folder, const struct stat& link) {
    if ((folder.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH))
        return true;
    return link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

// Where the chosen path leads, walked name by name from a held folder so that nothing can be swapped
// in between: the folder that holds the last name, that name, and the file there if any. Links are
// followed as the system follows them, forty at most.
struct Place {
    Node folder;
    std::string folderPath = "."; // as walked, for the messages
    std::string name;
    Node file; // as a place only; none when the name is free
    struct stat status {};
};

Place Resolve(const std::string& chosen) {
    const auto openFolder = [&](const char* path) {
        const int fd = ::open(path, O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            FailSaving(chosen, errno);
        return Node(fd, true);
    };
    Place place;
    std::deque<std::string> rest = Components(chosen);
    if (rest.empty())
        FailSaving(chosen, ENOENT);
    if (chosen.starts_with('/')) {
        place.folder = openFolder("/");
        place.folderPath = "/";
    } else {
        place.folder = openFolder(".");
    }
    for (int links = 0; !rest.empty();) {
        const std::string name = std::move(rest.front());
        rest.pop_front();
        const bool last = rest.empty();
        if (name == "." && !last)
            continue;
        const int fd = ::openat(place.folder.fd, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT && last) {
            place.name = name;
            return place;
        }
        if (fd < 0)
            FailSaving(chosen, errno);
        Node node(fd, true);
        struct stat status {};
        if (::fstat(fd, &status) != 0)
            FailSaving(chosen, errno);
        const std::string here = Joined(place.folderPath, name);
        if (S_ISLNK(status.st_mode)) {
            struct stat folder {};
            if (::fstat(place.folder.fd, &folder) != 0)
                FailSaving(chosen, errno);
            if (!MayFollow(folder, status))
                FailSaving(chosen, "the link \"" + PrintableText(here) +
                                       "\" belongs to another user in a shared folder and is not followed");
            if (++links > 40)
                FailSaving(chosen, ELOOP);
            std::string text(static_cast<std::size_t>(std::max<off_t>(status.st_size, 255)) + 1, '\0');
            ssize_t length = 0;
            while ((length = ::readlinkat(fd, "", text.data(), text.size())) >=
                   static_cast<ssize_t>(text.size()))
                text.resize(text.size() * 2); // it grew in between
            if (length < 0)
                FailSaving(chosen, errno);
            text.resize(static_cast<std::size_t>(length));
            std::deque<std::string> spliced = Components(text);
            rest.insert(rest.begin(), spliced.begin(), spliced.end());
            if (text.starts_with('/')) {
                place.folder = openFolder("/");
                place.folderPath = "/";
            }
            if (rest.empty())
                FailSaving(chosen, ENOENT);
            continue;
        }
        if (last) {
            place.name = name;
            place.file = std::move(node);
            place.status = status;
            return place;
        }
        if (!S_ISDIR(status.st_mode))
            FailSaving(chosen, ENOTDIR);
        place.folder = std::move(node);
        place.folderPath = here;
    }
    FailSaving(chosen, ENOENT);
}

using Attributes = std::vector<std::pair<std::string, std::string>>;

// One extended attribute's value; false when the file does not have it. Gives the error, or 0.
int ReadAttribute(const Node& node, const char* name, std::string& value, bool& present) {
    present = false;
    for (;;) {
        const ssize_t size = node.Get(name, nullptr, 0);
        if (size < 0)
            return errno == ENODATA || errno == ENOTSUP ? 0 : errno;
        value.assign(static_cast<std::size_t>(size), '\0');
        const ssize_t got = node.Get(name, value.data(), value.size());
        if (got < 0 && errno == ERANGE)
            continue; // it grew in between
        if (got < 0)
            return errno == ENODATA ? 0 : errno;
        value.resize(static_cast<std::size_t>(got));
        present = true;
        return 0;
    }
}

// Every extended attribute the user may read, the access ACL among them. Gives the error, or 0.
int ReadAttributes(const Node& node, Attributes& attributes) {
    std::string names;
    for (;;) {
        const ssize_t size = node.List(nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP ? 0 : errno;
        names.assign(static_cast<std::size_t>(size), '\0');
        const ssize_t got = node.List(names.data(), names.size());
        if (got < 0 && errno == ERANGE)
            continue;
        if (got < 0)
            return errno;
        names.resize(static_cast<std::size_t>(got));
        break;
    }
    for (std::size_t at = 0, end = 0; at < names.size(); at = end + 1) {
        end = std::min(names.find('\0', at), names.size());
        const std::string name = names.substr(at, end - at);
        std::string value;
        bool present = false;
        if (const int error = ReadAttribute(node, name.c_str(), value, present))
            return error;
        if (present)
            attributes.emplace_back(name, std::move(value));
    }
    return 0;
}

constexpr char kAccessAcl[] = "system.posix_acl_access";
constexpr char kDefaultAcl[] = "system.posix_acl_default";

mode_t CurrentUmask() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("Umask:"))
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// The permissions a file made in the folder with mode 0666 gets: those of the folder's default ACL
// where it has one (the umask then plays no part), else 0666 less the umask.
int NewFileMode(const Node& folder, mode_t& mode) {
    std::string acl;
    bool present = false;
    if (const int error = ReadAttribute(folder, kDefaultAcl, acl, present))
        return error;
    if (!present) {
        mode = 0666 & ~CurrentUmask();
        return 0;
    }
    // A 4-byte version, then entries of a 2-byte tag, 2-byte permissions and a 4-byte id.
    unsigned owner = 0, group = 0, mask = 0, other = 0;
    bool hasMask = false;
    for (std::size_t at = 4; at + 8 <= acl.size(); at += 8) {
        std::uint16_t tag = 0, permissions = 0;
        std::memcpy(&tag, acl.data() + at, 2);
        std::memcpy(&permissions, acl.data() + at + 2, 2);
        switch (tag) {
        case 0x01:
            owner = permissions;
            break;
        case 0x04:
            group = permissions;
            break;
        case 0x10:
            mask = permissions, hasMask = true;
            break;
        case 0x20:
            other = permissions;
            break;
        default:
            break;
        }
    }
    mode = static_cast<mode_t>((owner & 6) << 6 | ((hasMask ? mask : group) & 6) << 3 | (other & 6));
    return 0;
}

// "alice (uid 1001)", or "uid 1001" for an id without a name.
std::string UserName(uid_t uid) {
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return PrintableText(found->pw_name) + " (uid " + std::to_string(uid) + ")";
    return "uid " + std::to_string(uid);
}

bool AmongMyGroups(gid_t group) {
    if (group == ::getegid())
        return true;
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(count, 0)));
    const int got = ::getgroups(static_cast<int>(groups.size()), groups.data());
    return got > 0 && std::find(groups.begin(), groups.begin() + got, group) != groups.begin() + got;
}

} // namespace

// The text goes to a temporary file beside the target, written out block by block, and takes the
// target's place only once every byte is written and on the disk, and only where the target is still
// the file that was there at Create (or still absent). Any failure removes the temporary file and
// leaves the target as it was.
struct TextOutputStream::Impl {
    std::string path;              // as the user chose it, for the messages
    std::string folderPath;        // the folder as walked, for the messages
    Node folder;                   // the target's, held from Create to Close
    std::string target, temporary; // names in the folder
    Node held;                     // the file that was there at Create, if any
    FileId heldId;
    int fd = -1;
    FileId ownId; // the temporary file's
    std::string pending;
    bool closed = false;

    ~Impl() {
        if (!closed)
            Discard();
    }

    // The file a name in the folder holds now: none (ENOENT) gives an empty id. Gives the error, or 0.
    int Probe(const std::string& name, FileId& id) const {
        struct stat status {};
        id = {};
        if (::fstatat(folder.fd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0)
            id = IdOf(status);
        else if (errno != ENOENT)
            return errno;
        return 0;
    }

    bool Holds(const std::string& name, FileId id) {
        FileId now;
        if (const int error = Probe(name, now))
            Fail(error);
        return now == id;
    }

    // Removes the temporary name only while it is still ours: in a folder others may write, it may
    // have been taken meanwhile, and what is there now is not ours to remove.
    void Discard() {
        closed = true;
        pending.clear();
        FileId now;
        if (!temporary.empty() && Probe(temporary, now) == 0 && now == ownId)
            ::unlinkat(folder.fd, temporary.c_str(), 0);
        temporary.clear();
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }

    [[noreturn]] void Fail(int error) {
        Discard();
        FailSaving(path, error);
    }

    [[noreturn]] void Fail(const std::string& reason) {
        Discard();
        FailSaving(path, reason);
    }

    void CreateTemporary() {
        static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        static std::mt19937 random{std::random_device{}()};
        std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name(1, '.');
            name.append(target, 0, 200).push_back('.');
            for (int i = 0; i < 8; ++i)
                name += kLetters[letter(random)];
            // Private from the first moment: a descriptor opened on it keeps its access whatever
            // mode the file gets later.
            fd = ::openat(folder.fd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd >= 0) {
                struct stat own {};
                if (::fstat(fd, &own) != 0) {
                    const int error = errno;
                    ::unlinkat(folder.fd, name.c_str(), 0); // made a moment ago, not yet known by number
                    Fail(error);
                }
                temporary = std::move(name);
                ownId = IdOf(own);
                return;
            }
            if (errno == EACCES || errno == EPERM)
                Fail("the folder \"" + PrintableText(folderPath) + "\" does not let you save files in it (" +
                     std::generic_category().message(errno) + ")");
            if (errno != EEXIST)
                Fail(errno);
        }
        Fail(EEXIST);
    }

    // The file the user picked, held from now on: what is kept of it is read from this very file.
    struct stat Hold(Place& place) {
        const int fd =
            ::openat(folder.fd, target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0 && errno != EACCES)
            Fail(errno == ELOOP ? std::string(kChanged) : std::generic_category().message(errno));
        if (fd < 0) {
            held = std::move(place.file); // the user may not read it
        } else {
            held = Node(fd, false);
        }
        struct stat status {};
        if (::fstat(held.fd, &status) != 0)
            Fail(errno);
        if (IdOf(status) != IdOf(place.status))
            Fail(kChanged);
        heldId = IdOf(status);
        return status;
    }

    // An ordinary user saves only their own files: the rename would make another user's file the
    // saver's, and its owner might then not even read it.
    void CheckOwner(const struct stat& status) {
        if (::geteuid() != 0 && status.st_uid != ::geteuid())
            Fail("the file belongs to " + UserName(status.st_uid) + ", and saving would make it yours");
    }

    // The user may replace only a file that they may write.
    void CheckWritable() {
        if (::faccessat(held.fd, "", W_OK, AT_EMPTY_PATH | AT_EACCESS) == 0)
            return;
        if (errno != EINVAL && errno != ENOSYS)
            Fail(errno);
        // A system without faccessat2: by name, which held the file a moment ago.
        if (::faccessat(folder.fd, target.c_str(), W_OK, AT_EACCESS) != 0)
            Fail(errno);
    }

    void WritePending() {
        std::size_t done = 0;
        while (done < pending.size()) {
            const ssize_t written = ::write(fd, pending.data() + done, pending.size() - done);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                Fail(written < 0 ? errno : EIO);
            done += static_cast<std::size_t>(written);
        }
        pending.clear();
    }

    // The mode the temporary file must have; a file system without permissions (FAT) may refuse a
    // chmod that would change nothing.
    void SetMode(mode_t mode) {
        if (::fchmod(fd, mode) == 0)
            return;
        const int error = errno;
        struct stat now {};
        if (::fstat(fd, &now) != 0 || (now.st_mode & 07777) != mode)
            Fail(error);
    }

    // The target's owner and group for the temporary file; gives whether both are kept. Root keeps
    // them or fails. An ordinary user, who saves only their own files, can set the group only to one
    // of their own: a failure then fails the save, and any other group cannot be kept.
    bool KeepOwner(const struct stat& status) {
        struct stat own {};
        if (::fstat(fd, &own) != 0)
            Fail(errno);
        if (own.st_uid == status.st_uid && own.st_gid == status.st_gid)
            return true;
        const bool root = ::geteuid() == 0;
        if (::fchown(fd, root ? status.st_uid : static_cast<uid_t>(-1), status.st_gid) == 0)
            return true;
        if (root || AmongMyGroups(status.st_gid))
            Fail(errno);
        return false;
    }

    // Gives the temporary file what is kept of the target, read from the held file now, or, where
    // there was none, what a new file in the folder gets. Nothing on the way gives anyone more access
    // than the saved file will: the file is 0600 until the owner and the ACL are the target's, and
    // the mode, which opens the file as far as it is meant to be open, comes last.
    void TakeOverTarget() {
        if (held.fd < 0) {
            mode_t mode = 0;
            if (const int error = NewFileMode(folder, mode))
                Fail(error);
            SetMode(mode);
            return;
        }
        struct stat status {};
        if (::fstat(held.fd, &status) != 0)
            Fail(errno);
        CheckOwner(status);
        CheckWritable();
        Attributes attributes;
        if (const int error = ReadAttributes(held, attributes))
            Fail(error);

        // Owner first: a change of owner clears the set-id bits and file capabilities.
        mode_t mode = status.st_mode & 07777;
        if (!KeepOwner(status))
            mode &= ~(S_ISUID | S_ISGID);

        const std::string* acl = nullptr;
        for (const auto& [name, value] : attributes) {
            if (name == kAccessAcl) {
                acl = &value;
                continue;
            }
            if (name == kDefaultAcl)
                continue;
            // The user's own attributes must come along; the system's (a security label) are the
            // system's to give.
            if (::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0 &&
                name.starts_with("user."))
                Fail(errno);
        }
        // One inherited from the folder's default ACL goes when the target had none.
        if (acl) {
            if (::fsetxattr(fd, kAccessAcl, acl->data(), acl->size(), 0) != 0)
                Fail(errno);
        } else if (::fremovexattr(fd, kAccessAcl) != 0 && errno != ENODATA && errno != ENOTSUP) {
            Fail(errno);
        }
        SetMode(mode);
    }

    // The old file and the new change names in one step; then the old one, now under the temporary
    // name, goes. Were either swapped meanwhile, they change back and the newcomer stays.
    void Replace() {
        if (::renameat2(folder.fd, temporary.c_str(), folder.fd, target.c_str(), RENAME_EXCHANGE) != 0) {
            if (errno != EINVAL && errno != ENOSYS)
                Fail(errno);
            // The file system cannot exchange (NFS): the target is checked, then replaced. A file put
            // in its place between the check and the rename is replaced in turn.
            if (!Holds(target, heldId))
                Fail(kChanged);
            if (::renameat(folder.fd, temporary.c_str(), folder.fd, target.c_str()) != 0)
                Fail(errno);
            temporary.clear();
            if (!Holds(target, ownId))
                Fail(kChanged);
            return;
        }
        FileId old, placed;
        int error = Probe(temporary, old);
        if (error == 0)
            error = Probe(target, placed);
        if (error == 0 && (old != heldId || placed != ownId))
            error = -1;
        if (error == 0 && ::unlinkat(folder.fd, temporary.c_str(), 0) != 0)
            error = errno;
        if (error != 0) {
            ::renameat2(folder.fd, temporary.c_str(), folder.fd, target.c_str(), RENAME_EXCHANGE);
            if (error > 0)
                Fail(error);
            Fail(kChanged);
        }
        temporary.clear();
    }

    // Where there was no file, none may be there now: the rename never replaces one.
    void PlaceNew() {
        if (::renameat2(folder.fd, temporary.c_str(), folder.fd, target.c_str(), RENAME_NOREPLACE) != 0) {
            if (errno == EEXIST)
                Fail(kChanged);
            if (errno != EINVAL && errno != ENOSYS)
                Fail(errno);
            PlaceNewByLink();
        }
        const std::string placed = std::exchange(temporary, std::string());
        FileId now;
        const int error = Probe(target, now);
        if (error != 0 || now != ownId) {
            // Back to the name it came from, whatever it is, and the target name free as it was.
            if (::renameat2(folder.fd, target.c_str(), folder.fd, placed.c_str(), RENAME_NOREPLACE) == 0)
                temporary = placed;
            if (error != 0)
                Fail(error);
            Fail(kChanged);
        }
    }

    // A file system without an exclusive rename: a second name for the file, which fails where the
    // name is taken, then the temporary name goes.
    void PlaceNewByLink() {
        if (::linkat(folder.fd, temporary.c_str(), folder.fd, target.c_str(), 0) == 0) {
            if (::unlinkat(folder.fd, temporary.c_str(), 0) != 0) {
                const int error = errno;
                if (Holds(target, ownId))
                    ::unlinkat(folder.fd, target.c_str(), 0);
                Fail(error);
            }
            return;
        }
        if (errno == EEXIST)
            Fail(kChanged);
        if (errno != EPERM && errno != EOPNOTSUPP)
            Fail(errno);
        // Nor links (FAT through FUSE): the name is checked, then taken; a file made between the
        // check and the rename is lost.
        FileId now;
        if (const int error = Probe(target, now))
            Fail(error);
        if (now)
            Fail(kChanged);
        if (::renameat(folder.fd, temporary.c_str(), folder.fd, target.c_str()) != 0)
            Fail(errno);
    }
};

TextOutputStream::~TextOutputStream() = default;

std::shared_ptr<TextOutputStream> TextOutputStream::Create(const std::shared_ptr<FolderItem>& file) {
    NotNil(file, "file");
    const std::string& chosen = file->NativePath();
    Place place = Resolve(chosen);
    // Replacing a device, a pipe or a folder by a file would destroy it; reading one may block.
    if (place.file.fd >= 0 && !S_ISREG(place.status.st_mode))
        FailSaving(chosen, "not a regular file");

    std::shared_ptr<TextOutputStream> stream(new TextOutputStream());
    auto impl = std::make_unique<Impl>();
    impl->path = chosen;
    impl->folderPath = place.folderPath;
    impl->target = place.name;
    // The folder reached, opened for reading where the user may, so that it can be synced; a folder
    // the user may write but not list still takes the file.
    const int folder = ::openat(place.folder.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0)
        impl->folder = Node(folder, false);
    else if (errno == EACCES)
        impl->folder = std::move(place.folder);
    else
        impl->Fail(errno);
    if (place.file.fd >= 0) {
        const struct stat status = impl->Hold(place);
        impl->CheckWritable();
        impl->CheckOwner(status);
    }
    impl->CreateTemporary();
    stream->impl_ = std::move(impl);
    return stream;
}

void TextOutputStream::WriteLine(const std::string& text) {
    Write(text + EndOfLine());
}

void TextOutputStream::Write(const std::string& text) {
    if (impl_->closed)
        throw IOException("cannot write \"" + PrintableText(impl_->path) + "\": the file is closed");
    impl_->pending += text;
    if (impl_->pending.size() >= kBlockSize)
        impl_->WritePending();
}

void TextOutputStream::Close() {
    Impl& impl = *impl_;
    if (impl.closed)
        return;
    impl.WritePending();
    impl.TakeOverTarget();
    if (::fsync(impl.fd) != 0)
        impl.Fail(errno);
    // In a folder others may write, the temporary name may hold their file by now.
    if (!impl.Holds(impl.temporary, impl.ownId))
        impl.Fail(kChanged);
    if (impl.held.fd >= 0)
        impl.Replace();
    else
        impl.PlaceNew();
    impl.closed = true;
    // Open until now, so that the file it names could not be freed and another take its number. Its
    // bytes are on the disk: fsync has reported any write error, and Linux frees the descriptor
    // whatever close says.
    ::close(std::exchange(impl.fd, -1));
    impl.held = Node();
    // Without this the rename may not survive a power cut, bringing the old file back. The file is
    // in place by now; the failure is still the save's. A folder the user may not read cannot be
    // synced, nor one on a file system that keeps no such order (EINVAL).
    if (!impl.folder.placeOnly && ::fsync(impl.folder.fd) != 0 && errno != EINVAL)
        FailSaving(impl.path, errno);
    impl.folder = Node();
}

} // namespace fw
