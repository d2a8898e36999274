/*
 * Asks the framework services whether Alt is held right now.
 */
#include "framework/gui/Keyboard.h"

#include "framework/gui/Services.h"

namespace fw {

bool Keyboard::AsyncAltKey() {
    return Services().AltKeyDown();
}

} // namespace fw
