#pragma once

namespace fw {

class MenuItem;

// What choosing an item does: its handler on the front window, else (when that is a dialog) on the
// window the dialog is kept above, else on the application, else the framework's own command (Quit,
// the standard edit commands on the focused text control); false when nothing served it.
bool DispatchMenuCommand(const MenuItem& item);

} // namespace fw
