/*
 * Reads and writes the system clipboard's text through the services object.
 */
#include "framework/gui/Clipboard.h"

#include "framework/gui/Services.h"

namespace fw {

std::string Clipboard::Text() const {
    return Services().ClipboardText();
}

void Clipboard::Text(const std::string& value) {
    Services().SetClipboardText(value);
}

} // namespace fw
