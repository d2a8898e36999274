#pragma once

// Stands between the test binary and the C library's calls that the save path makes: counts and logs
// them, fails the one a test picks, and runs a test's steps around them. The calls are defined in the
// executable, which the dynamic linker searches first, and passed on with dlsym(RTLD_NEXT).

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace trap {

// One call as the trap saw it.
struct Call {
    std::string name; // "openat", "fsync", "renameat2", ...
    int fd = -1;      // the descriptor it works on; the folder's for the *at calls
    std::string path; // the name it works on, if any
    long flags = 0;   // open or rename flags
    long result = 0;
};

struct Plan {
    long failAt = 0;                                   // the call counted so, from 1, fails ...
    std::function<int(const std::string& name)> error; // ... with this errno, without being made
    std::map<std::string, int> failEvery;              // and every call of these names, with its errno
    // Steps around each call, their own calls passed through unseen; after sees the call's result.
    std::function<void(const Call&)> before, after;
};

void Arm(Plan plan);
// Gives the calls seen since Arm.
std::vector<Call> Disarm();

} // namespace trap
