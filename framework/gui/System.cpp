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
#include <cstring>
#include <fstream>
#include <random>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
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

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

// The place a save replaces: symbolic links followed to their end, so that a link keeps pointing
// where it did. Gives whether something is there, and what.
struct Target {
    std::string path;
    bool exists = false;
    struct stat status {};
};

Target ResolveTarget(const std::string& chosen) {
    Target target{chosen};
    for (int hops = 0;; ++hops) {
        if (::lstat(target.path.c_str(), &target.status) != 0) {
            if (errno != ENOENT)
                FailSaving(chosen, errno);
            return target;
        }
        if (!S_ISLNK(target.status.st_mode)) {
            target.exists = true;
            return target;
        }
        if (hops == 40)
            FailSaving(chosen, ELOOP);
        std::string link(PATH_MAX, '\0');
        const ssize_t length = ::readlink(target.path.c_str(), link.data(), link.size());
        if (length < 0)
            FailSaving(chosen, errno);
        link.resize(static_cast<std::size_t>(length));
        target.path = link.starts_with('/') ? link : FolderOf(target.path) + "/" + link;
    }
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
        placeOnly = other.placeOnly;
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

// Opens name in the folder, for reading when the user may, else as a place only. Gives the error,
// or 0.
int OpenNode(int folder, const char* name, int kind, Node& node) {
    const int fd = ::openat(folder, name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | kind);
    if (fd >= 0) {
        node = Node(fd, false);
        return 0;
    }
    if (errno != EACCES)
        return errno;
    const int place = ::openat(folder, name, O_PATH | O_CLOEXEC | kind);
    if (place < 0)
        return errno;
    node = Node(place, true);
    return 0;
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

} // namespace

// The text goes to a temporary file beside the target, written out block by block, and takes the
// target's place by rename only once every byte is written and on the disk. Any failure removes the
// temporary file and leaves the target as it was.
struct TextOutputStream::Impl {
    std::string path;              // as the user chose it, for the messages
    Node folder;                   // the target's, held from Create to Close
    std::string target, temporary; // names in the folder
    int fd = -1;
    std::string pending;
    bool closed = false;

    ~Impl() {
        if (!closed)
            Discard();
    }

    void Discard() {
        closed = true;
        pending.clear();
        if (fd >= 0)
            ::close(fd);
        fd = -1;
        if (!temporary.empty())
            ::unlinkat(folder.fd, temporary.c_str(), 0);
        temporary.clear();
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
                temporary = std::move(name);
                return;
            }
            if (errno != EEXIST)
                Fail(errno);
        }
        Fail(EEXIST);
    }

    // The user may replace only a file that they may write.
    void CheckWritable() {
        if (::faccessat(folder.fd, target.c_str(), W_OK, 0) != 0)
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

    // Gives the temporary file what is kept of the target as it stands now, or, where there is none,
    // what a new file in the folder gets.
    void TakeOverTarget() {
        struct stat status {};
        if (::fstatat(folder.fd, target.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                Fail(errno);
            mode_t mode = 0;
            if (const int error = NewFileMode(folder, mode))
                Fail(error);
            SetMode(mode);
            return;
        }
        if (!S_ISREG(status.st_mode))
            Fail("not a regular file");
        CheckWritable();
        Node node;
        if (const int error = OpenNode(folder.fd, target.c_str(), O_NOFOLLOW, node))
            Fail(error == ELOOP ? std::string("not a regular file") : std::generic_category().message(error));
        Attributes attributes;
        if (::fstat(node.fd, &status) != 0)
            Fail(errno);
        if (!S_ISREG(status.st_mode))
            Fail("not a regular file");
        if (const int error = ReadAttributes(node, attributes))
            Fail(error);

        // Owner first: a change of owner clears the set-id bits and file capabilities.
        struct stat own {};
        if (::fstat(fd, &own) != 0)
            Fail(errno);
        if ((own.st_uid != status.st_uid || own.st_gid != status.st_gid) &&
            ::fchown(fd, status.st_uid, status.st_gid) != 0)
            ::fchown(fd, static_cast<uid_t>(-1), status.st_gid); // as far as the system lets the saver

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
        SetMode(status.st_mode & 07777);
        // Last, as the ACL's mask is the mode's group class. One inherited from the folder's default
        // ACL goes when the target had none.
        if (acl) {
            if (::fsetxattr(fd, kAccessAcl, acl->data(), acl->size(), 0) != 0)
                Fail(errno);
        } else if (::fremovexattr(fd, kAccessAcl) != 0 && errno != ENODATA && errno != ENOTSUP) {
            Fail(errno);
        }
    }
};

TextOutputStream::~TextOutputStream() = default;

std::shared_ptr<TextOutputStream> TextOutputStream::Create(const std::shared_ptr<FolderItem>& file) {
    NotNil(file, "file");
    const std::string& chosen = file->NativePath();
    const Target target = ResolveTarget(chosen);
    // Replacing a device, a pipe or a folder by a file would destroy it; reading one may block.
    if (target.exists && !S_ISREG(target.status.st_mode))
        FailSaving(chosen, "not a regular file");
    const std::string name = NameOf(target.path);
    if (name.empty() || name == "." || name == "..")
        FailSaving(chosen, EISDIR);

    std::shared_ptr<TextOutputStream> stream(new TextOutputStream());
    auto impl = std::make_unique<Impl>();
    impl->path = chosen;
    impl->target = name;
    // A folder the user may write but not list still takes the file.
    if (const int error = OpenNode(AT_FDCWD, FolderOf(target.path).c_str(), O_DIRECTORY, impl->folder))
        impl->Fail(error);
    if (target.exists)
        impl->CheckWritable();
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
    const int fd = std::exchange(impl.fd, -1);
    if (::close(fd) != 0)
        impl.Fail(errno);
    if (::renameat(impl.folder.fd, impl.temporary.c_str(), impl.folder.fd, impl.target.c_str()) != 0)
        impl.Fail(errno);
    impl.temporary.clear();
    impl.closed = true;
    // Without this the rename may not survive a power cut, bringing the old file back. The file is
    // in place by now; the failure is still the save's. A folder the user may not read cannot be
    // synced, nor one on a file system that keeps no such order (EINVAL).
    if (!impl.folder.placeOnly && ::fsync(impl.folder.fd) != 0 && errno != EINVAL)
        FailSaving(impl.path, errno);
    impl.folder = Node();
}

} // namespace fw
