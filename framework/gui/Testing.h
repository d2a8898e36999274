#pragma once

// For tests only: entry points that put the framework's global state back as a fresh process has it.
// Quarvel's own code never includes this header.

namespace fw {

// Drops the runtime's global state (app object, open windows, pending exception, exit status,
// registered file types) so that each test starts as a fresh process would. Class registrations stay.
void RuntimeResetForTests();

namespace detail {

// Withdraws every file-type registration, so that a test starts with none.
void ClearRegisteredFileTypes();

} // namespace detail

} // namespace fw
