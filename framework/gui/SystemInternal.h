#pragma once

// Internal to framework/gui.

namespace fw::detail {

// Withdraws every file-type registration, so that a test starts with none.
void ClearRegisteredFileTypes();

} // namespace fw::detail
