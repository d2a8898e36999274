#pragma once

#include "framework/gui/Services.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// Scripted system services: message boxes are recorded instead of shown, the save dialog answers
// with the next scripted path (cancel when none), and the clipboard and the Alt key are plain values.
class FakeServices : public fw::SystemServices {
public:
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    std::optional<std::string> ChooseSaveFile(const std::string& nameFilter,
                                              const std::string& defaultName) override {
        saveDialogs.push_back({nameFilter, defaultName});
        if (saveAnswers.empty())
            return std::nullopt;
        auto answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }
    std::string ClipboardText() override { return clipboard; }
    void SetClipboardText(const std::string& text) override { clipboard = text; }
    bool AltKeyDown() override { return altDown; }

    struct SaveDialog {
        std::string nameFilter, defaultName;
    };
    std::vector<std::string> messages;
    std::vector<SaveDialog> saveDialogs;
    std::deque<std::optional<std::string>> saveAnswers;
    std::string clipboard;
    bool altDown = false;
};

// Puts services in place of the system's for as long as it lives, then brings back the ones that
// were in use before it. Nil stands for the real services.
class ScopedServices {
public:
    explicit ScopedServices(std::shared_ptr<fw::SystemServices> services)
        : previous_(fw::InstallSystemServices(std::move(services))) {}
    ~ScopedServices() { fw::InstallSystemServices(previous_); }
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

private:
    std::shared_ptr<fw::SystemServices> previous_;
};

} // namespace testing_support
