#pragma once

// The runtime's global state, shared by Runtime.cpp and the tests' reset (framework/gui/testing);
// nothing else includes it.

#include "framework/gui/Runtime.h"

#include <exception>
#include <memory>
#include <vector>

namespace fw::detail {

struct RuntimeState {
    std::exception_ptr pending;
    ExceptionHelper helper;
    double rbVersion = 0;
    bool lateStartupRan = false;
    int exitStatus = 0;
};

RuntimeState& State();

} // namespace fw::detail
