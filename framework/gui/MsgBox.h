#pragma once

#include <string>

namespace fw {

// A modal message box with one text; returns when the user dismisses it.
void MsgBox(const std::string& text);

} // namespace fw
