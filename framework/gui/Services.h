#pragma once

#include <memory>
#include <optional>
#include <string>

namespace fw {

// The system services that block or depend on the machine's state: message boxes, the save dialog,
// the clipboard and the Alt key. Tests replace them, so that no test waits on a dialog.
class SystemServices {
public:
    virtual ~SystemServices() = default;
    virtual void ShowMessage(const std::string& text) = 0;
    // The chosen path, or nullopt on cancel. nameFilter is a Qt-style filter ("Text (*.txt *.asc)").
    virtual std::optional<std::string> ChooseSaveFile(const std::string& nameFilter,
                                                      const std::string& defaultName) = 0;
    virtual std::string ClipboardText() = 0;
    virtual void SetClipboardText(const std::string& text) = 0;
    virtual bool AltKeyDown() = 0;
};

// The services in use: the real ones (Qt dialogs, the system clipboard, the keyboard) unless a test
// installed others. Returns the previous ones (nil while none were in use); installing nil brings
// back the real ones.
std::shared_ptr<SystemServices> InstallSystemServices(std::shared_ptr<SystemServices> services);
SystemServices& Services();

} // namespace fw
