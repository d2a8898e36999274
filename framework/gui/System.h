#pragma once

#include "framework/gui/Object.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fw {

// A modal message box with one text; returns when the user dismisses it.
void MsgBox(const std::string& text);

// A file chosen by the user.
class FolderItem : public Object {
public:
    explicit FolderItem(std::string path) : path_(std::move(path)) {}
    std::string ClassName() const override { return "FolderItem"; }
    const std::string& NativePath() const { return path_; }

private:
    std::string path_;
};

// The save dialog, filtered by the registered file type of the given name ("Name (*.ext …)", made
// from its Extensions; no filter when no registered type bears that name); nil on cancel.
std::shared_ptr<FolderItem> GetSaveFolderItem(const std::string& filter, const std::string& defaultName);

// A text file being written, in UTF-8. The target is replaced only at Close, so a failed save never
// damages an existing file: every failure raises IOException naming the file and the reason, and
// leaves the target with its old bytes (or absent) and no temporary file behind. A symbolic link is
// followed, and what it points to is replaced; the saved file keeps the replaced one's permissions.
class TextOutputStream : public Object {
public:
    // What is written goes out in blocks of this size: a failure shows at the Write that fills a
    // block, or at Close.
    static constexpr std::size_t kBlockSize = 64 * 1024;

    ~TextOutputStream() override;
    std::string ClassName() const override { return "TextOutputStream"; }

    // Raises NilObjectException for nil, IOException when the file cannot be created or the place
    // holds something other than a regular file (a folder, a device, a pipe, a socket).
    static std::shared_ptr<TextOutputStream> Create(const std::shared_ptr<FolderItem>& file);
    void WriteLine(const std::string& text); // the text, then EndOfLine
    void Write(const std::string& text);
    // Puts what was written in place of the target. A stream dropped without Close writes nothing;
    // a write after Close or after a failure raises IOException; a second Close does nothing.
    void Close();

private:
    TextOutputStream() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class Clipboard : public Object {
public:
    std::string ClassName() const override { return "Clipboard"; }
    std::string Text() const; // empty when the clipboard holds no text
    void Text(const std::string& value);
};

struct Keyboard {
    // Whether Alt (Option on macOS) is held at the moment of asking.
    static bool AsyncAltKey();
};

enum class MouseCursor { StandardPointer, SplitterNorthSouth };

struct System {
    struct Cursors {
        static fw::MouseCursor SplitterNorthSouth() { return fw::MouseCursor::SplitterNorthSouth; }
        static fw::MouseCursor StandardPointer() { return fw::MouseCursor::StandardPointer; }
    };
};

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
