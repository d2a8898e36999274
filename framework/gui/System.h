#pragma once

// Files the user saves: the chosen file, the save dialog that chooses it, and the stream that writes it.

#include "framework/gui/Object.h"

#include <cstddef>
#include <memory>
#include <string>

namespace fw {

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
// damages an existing file: every failure raises IOException naming the file (its control bytes
// written out) and the reason, and leaves the target with its old bytes (or absent) and no temporary
// file behind. A symbolic link is followed, and what it points to is replaced; but in a sticky folder
// that others may write, only the saver's own links and the folder owner's are followed.
//
// Until Close the text lies in a temporary file beside the target that only the saver may open. The
// file there at Create is held open: at Close it is read again, and the saved file takes its mode,
// ACL, extended attributes, owner and group; a new file gets the permissions any new file in that
// folder gets. Root keeps every owner, or fails; an ordinary user saves only their own files, and
// keeps the group where it is one of theirs (else the set-id bits go). A file the user may not write
// is refused. The save fails, and leaves the newcomer alone, when the name holds another file by
// Close than at Create (or any file, where there was none). The folder is held open from Create to
// Close, so a folder moved meanwhile takes the saved file along, and it is synced after the rename,
// so that the saved file survives a power cut (a failing sync is reported, though the new file is in
// place by then). Hard links to the replaced file are not kept, nor a security label the system
// does not let the saver set.
class TextOutputStream : public Object {
public:
    // What is written goes out in blocks of this size: a failure shows at the Write that fills a
    // block, or at Close.
    static constexpr std::size_t kBlockSize = 64 * 1024;

    ~TextOutputStream() override;
    std::string ClassName() const override { return "TextOutputStream"; }

    // Raises NilObjectException for nil, IOException when the file cannot be created, the user may
    // not write it, or the place holds something other than a regular file (a folder, a device, a
    // pipe, a socket).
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

} // namespace fw
