#pragma once

namespace fw {

struct Keyboard {
    // Whether Alt (Option on macOS) is held at the moment of asking.
    static bool AsyncAltKey();
};

} // namespace fw
