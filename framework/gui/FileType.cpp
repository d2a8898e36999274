/*
 * Keeps one process-wide list of registered file types. Converting a type to text adds it once,
 * and each setter first removes it, so the next conversion registers the values current at that
 * moment. Both registering and withdrawing find the type by object identity. A per-object counter
 * records how many times the type has been added.
 */
#include "framework/gui/FileType.h"

#include "framework/core/Exceptions.h"
#include "framework/gui/FileTypeRegistry.h"

#include <algorithm>
#include <utility>

namespace fw {

namespace detail {

// A function-local static, so the list is built on first use and every caller, RegisteredFileTypes
// included, shares the same vector.
std::vector<std::shared_ptr<FileType>>& FileTypeRegistry() {
    static std::vector<std::shared_ptr<FileType>> types;
    return types;
}

} // namespace detail

using detail::FileTypeRegistry;

// Withdrawing before the change keeps stale values out of the list: Name, then Operator_Convert,
// then Extensions leaves the type unregistered until the next conversion, which raises
// registrations_ to 2.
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
        // The list holds shared_ptrs, so the object must already be owned by one; weak_from_this
        // yields an empty pointer otherwise, and the conversion throws instead of registering.
        auto self = std::dynamic_pointer_cast<FileType>(weak_from_this().lock());
        if (!self)
            throw RuntimeException("the file type \"" + name_ + "\" is not a shared object");
        // On Linux the registration is this list, which the save dialog reads; macOS takes the
        // types from the application bundle.
        FileTypeRegistry().push_back(std::move(self));
        ++registrations_;
    }
    return name_;
}

bool FileType::Registered() const {
    const auto& types = FileTypeRegistry();
    return std::any_of(types.begin(), types.end(), [this](const auto& type) { return type.get() == this; });
}

void FileType::Withdraw() {
    auto& types = FileTypeRegistry();
    // Erase-remove drops every entry that points at this object, not only the first one.
    types.erase(
        std::remove_if(types.begin(), types.end(), [this](const auto& type) { return type.get() == this; }),
        types.end());
}

// Returns a copy, so a caller can read the registrations but cannot change the list through the
// result.
std::vector<std::shared_ptr<FileType>> RegisteredFileTypes() {
    return FileTypeRegistry();
}

std::int64_t RegistrationCount(const FileType& type) {
    return type.registrations_;
}

} // namespace fw
