#include "framework/gui/System.h"

#include "framework/core/Exceptions.h"
#include "framework/core/Text.h"
#include "framework/gui/Services.h"
#include "framework/gui/Testing.h"

#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <algorithm>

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

// The text goes to a temporary file beside the target, which takes the target's place only when
// Close commits it.
struct TextOutputStream::Impl {
    explicit Impl(const std::string& target) : path(target), file(QString::fromStdString(target)) {}
    std::string path;
    QSaveFile file;
    bool closed = false;

    [[noreturn]] void Fail(const std::string& what) const {
        throw IOException("cannot " + what + " \"" + path + "\": " + file.errorString().toStdString());
    }
};

TextOutputStream::~TextOutputStream() = default;

std::shared_ptr<TextOutputStream> TextOutputStream::Create(const std::shared_ptr<FolderItem>& file) {
    NotNil(file, "file");
    std::shared_ptr<TextOutputStream> stream(new TextOutputStream());
    stream->impl_ = std::make_unique<Impl>(file->NativePath());
    if (!stream->impl_->file.open(QIODevice::WriteOnly))
        stream->impl_->Fail("create");
    return stream;
}

void TextOutputStream::WriteLine(const std::string& text) {
    Write(text + EndOfLine());
}

void TextOutputStream::Write(const std::string& text) {
    if (impl_->closed)
        throw IOException("cannot write \"" + impl_->path + "\": the file is closed");
    const auto size = static_cast<qint64>(text.size());
    if (impl_->file.write(text.data(), size) != size)
        impl_->Fail("write");
}

void TextOutputStream::Close() {
    if (impl_->closed)
        return;
    impl_->closed = true;
    if (!impl_->file.commit())
        impl_->Fail("save");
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
