#pragma once

// The tests' entry points into the framework's global state, built into fw_gui_testing, which only
// the test binaries link: the program holds none of it.

namespace fw {

// The runtime as a fresh process has it: no open window (each is closed), application object,
// pending exception, exception helper or exit status, and the late start-up step not yet run.
// Class registrations stay.
void ResetRuntimeForTests();

// Withdraws every file-type registration, so that a test starts with none.
void ClearFileTypesForTests();

// Every module's reset above, the application's settings back at their defaults, and the save
// dialog's state of the run forgotten.
void ResetFrameworkForTests();

} // namespace fw
