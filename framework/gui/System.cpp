#include "framework/gui/System.h"

#include "framework/core/Exceptions.h"
#include "framework/core/Text.h"
#include "framework/gui/Services.h"
#include "framework/gui/Testing.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <random>
#include <system_error>
#include <tuple>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

namespace {

std::vector<std::shared_ptr<FileType>>& Registry() {
    static std::vector<std::shared_ptr<FileType>> types;
    return types;
}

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

void MsgBox(const std::string& text) {
    Services().ShowMessage(text);
}

std::shared_ptr<FolderItem> GetSaveFolderItem(const std::string& filter, const std::string& defaultName) {
    std::string nameFilter;
    for (const auto& type : Registry()) {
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
    throw IOException("cannot save \"" + path + "\": " + reason);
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

// A new file beside the target, with a name no other file has. Made with the mode a new file gets
// (0666 less the umask or the folder's default ACL), so a first save looks like any other new file.
std::pair<int, std::string> CreateTemporary(const std::string& chosen, const std::string& target) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
    const std::string folder = FolderOf(target);
    const std::string name = target.substr(target.rfind('/') + 1).substr(0, 200);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temporary = folder + "/." + name + ".";
        for (int i = 0; i < 8; ++i)
            temporary += kLetters[letter(random)];
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return {fd, temporary};
        if (errno != EEXIST)
            FailSaving(chosen, errno);
    }
    FailSaving(chosen, EEXIST);
}

} // namespace

// The text goes to a temporary file beside the target, written out block by block, and takes the
// target's place by rename only once every byte is written and on the disk. Any failure removes the
// temporary file and leaves the target as it was.
struct TextOutputStream::Impl {
    std::string path; // as the user chose it, for the messages
    std::string target, temporary;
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
            ::unlink(temporary.c_str());
    }

    [[noreturn]] void Fail(int error) {
        Discard();
        FailSaving(path, error);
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
};

TextOutputStream::~TextOutputStream() = default;

std::shared_ptr<TextOutputStream> TextOutputStream::Create(const std::shared_ptr<FolderItem>& file) {
    NotNil(file, "file");
    const std::string& chosen = file->NativePath();
    const Target target = ResolveTarget(chosen);
    // Replacing a device, a pipe or a folder by a file would destroy it; reading one may block.
    if (target.exists && !S_ISREG(target.status.st_mode))
        FailSaving(chosen, "not a regular file");

    std::shared_ptr<TextOutputStream> stream(new TextOutputStream());
    auto impl = std::make_unique<Impl>();
    impl->path = chosen;
    impl->target = target.path;
    std::tie(impl->fd, impl->temporary) = CreateTemporary(chosen, target.path);
    // The saved file keeps the permissions of the one it replaces. Some file systems (FAT) have
    // none to set; the save goes on there.
    if (target.exists)
        ::fchmod(impl->fd, target.status.st_mode & 0777);
    stream->impl_ = std::move(impl);
    return stream;
}

void TextOutputStream::WriteLine(const std::string& text) {
    Write(text + EndOfLine());
}

void TextOutputStream::Write(const std::string& text) {
    if (impl_->closed)
        throw IOException("cannot write \"" + impl_->path + "\": the file is closed");
    impl_->pending += text;
    if (impl_->pending.size() >= kBlockSize)
        impl_->WritePending();
}

void TextOutputStream::Close() {
    Impl& impl = *impl_;
    if (impl.closed)
        return;
    impl.WritePending();
    if (::fsync(impl.fd) != 0)
        impl.Fail(errno);
    const int fd = std::exchange(impl.fd, -1);
    if (::close(fd) != 0)
        impl.Fail(errno);
    if (::rename(impl.temporary.c_str(), impl.target.c_str()) != 0)
        impl.Fail(errno);
    impl.closed = true;
}

std::string Clipboard::Text() const {
    return Services().ClipboardText();
}

void Clipboard::Text(const std::string& value) {
    Services().SetClipboardText(value);
}

bool Keyboard::AsyncAltKey() {
    return Services().AltKeyDown();
}

void FileType::Name(const std::string& value) {
    Withdraw();
    name_ = value;
}

void FileType::Extensions(const std::string& value) {
    Withdraw();
    extensions_ = value;
}

void FileType::MacType(const std::string& value) {
    Withdraw();
    macType_ = value;
}

void FileType::MacCreator(const std::string& value) {
    Withdraw();
    macCreator_ = value;
}

void FileType::MimeType(const std::string& value) {
    Withdraw();
    mimeType_ = value;
}

void FileType::Imported(bool value) {
    Withdraw();
    imported_ = value;
}

void FileType::ConformsTo(const std::string& value) {
    Withdraw();
    conformsTo_ = value;
}

void FileType::UTI(const std::string& value) {
    Withdraw();
    uti_ = value;
}

std::string FileType::Operator_Convert() {
    if (!Registered()) {
        auto self = std::dynamic_pointer_cast<FileType>(weak_from_this().lock());
        if (!self)
            throw RuntimeException("the file type \"" + name_ + "\" is not a shared object");
        // On Linux the registration is this list, which the save dialog reads; macOS takes the
        // types from the application bundle.
        Registry().push_back(std::move(self));
        ++registrations_;
    }
    return name_;
}

bool FileType::Registered() const {
    const auto& types = Registry();
    return std::any_of(types.begin(), types.end(), [this](const auto& type) { return type.get() == this; });
}

void FileType::Withdraw() {
    auto& types = Registry();
    types.erase(
        std::remove_if(types.begin(), types.end(), [this](const auto& type) { return type.get() == this; }),
        types.end());
}

std::vector<std::shared_ptr<FileType>> RegisteredFileTypes() {
    return Registry();
}

std::int64_t RegistrationCount(const FileType& type) {
    return type.registrations_;
}

namespace detail {

void ClearRegisteredFileTypes() {
    Registry().clear();
}

} // namespace detail

} // namespace fw
