#pragma once

// The mouse cursors a window may show, as the framework names them.
namespace fw {

enum class MouseCursor { StandardPointer, SplitterNorthSouth };

struct System {
    struct Cursors {
        static fw::MouseCursor SplitterNorthSouth() { return fw::MouseCursor::SplitterNorthSouth; }
        static fw::MouseCursor StandardPointer() { return fw::MouseCursor::StandardPointer; }
    };
};

} // namespace fw
