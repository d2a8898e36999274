#pragma once

#include "framework/gui/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fw {

// A file type, made known to the platform when it is first converted to its text form.
class FileType : public Object {
public:
    std::string ClassName() const override { return "FileType"; }

    std::string Name() const { return name_; }
    void Name(const std::string& value);
    std::string Extensions() const { return extensions_; }
    void Extensions(const std::string& value);
    std::string MacType() const { return macType_; }
    void MacType(const std::string& value);
    std::string MacCreator() const { return macCreator_; }
    void MacCreator(const std::string& value);
    std::string MimeType() const { return mimeType_; }
    void MimeType(const std::string& value);
    bool Imported() const { return imported_; }
    void Imported(bool value);
    std::string ConformsTo() const { return conformsTo_; }
    void ConformsTo(const std::string& value);
    std::string UTI() const { return uti_; }
    void UTI(const std::string& value);

    // Registers the type unless it is registered already, and gives its Name. Every setter first
    // withdraws an earlier registration, so the registration carries the values of this moment.
    // The type must be a shared object (as every framework object is): the registration keeps it.
    std::string Operator_Convert();
    bool Registered() const;

private:
    void Withdraw();
    friend std::int64_t RegistrationCount(const FileType& type);
    std::string name_, extensions_, macType_, macCreator_, mimeType_, conformsTo_, uti_;
    bool imported_ = false;
    std::int64_t registrations_ = 0;
};

// The file types registered with the platform, in order of registration; how many times each was
// registered shows in RegistrationCount.
std::vector<std::shared_ptr<FileType>> RegisteredFileTypes();
std::int64_t RegistrationCount(const FileType& type);

} // namespace fw
