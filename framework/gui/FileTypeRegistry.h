#pragma once

// The registered file types, shared by FileType.cpp and the tests' reset (framework/gui/testing);
// nothing else includes it.

#include "framework/gui/FileType.h"

#include <memory>
#include <vector>

namespace fw::detail {

// In order of registration.
std::vector<std::shared_ptr<FileType>>& FileTypeRegistry();

} // namespace fw::detail
