#pragma once

#include <string>
#include <string_view>

// The main window's design: its own property record and those of its 16 controls, built once and
// never changed.
namespace Window1Design {

const std::string& WindowRecord();
// The record of the control of that name; raises OutOfBoundsException for a name the design lacks.
const std::string& ControlRecord(std::string_view controlName);

} // namespace Window1Design
