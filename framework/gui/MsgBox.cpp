/*
 * Shows a modal message box through the framework's services object.
 */
#include "framework/gui/MsgBox.h"

#include "framework/gui/Services.h"

namespace fw {

void MsgBox(const std::string& text) {
    Services().ShowMessage(text);
}

} // namespace fw
