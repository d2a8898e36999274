#include "framework/gui/testing/Testing.h"

#include "framework/gui/Application.h"
#include "framework/gui/FileTypeRegistry.h"
#include "framework/gui/Runtime.h"
#include "framework/gui/RuntimeState.h"
#include "framework/gui/SaveDialog.h"

namespace fw {

void ResetRuntimeForTests() {
    // Closes the windows and removes them now, as the end of a run does.
    RuntimePerformFinalizers();
    detail::State() = detail::RuntimeState{};
    RuntimeRegisterAppObject(nullptr);
}

void ClearFileTypesForTests() {
    detail::FileTypeRegistry().clear();
}

void ResetFrameworkForTests() {
    ResetRuntimeForTests();
    Application::SetSupportsHiDPI(false);
    ClearFileTypesForTests();
    detail::ForgetSaveDialogState();
}

} // namespace fw
