#pragma once

#include <sys/resource.h>

namespace testing_support {

// A full disk without root or a special mount: while this lives, every write of this process past
// `bytes` into a regular file fails with EFBIG ("File too large"). The process must ignore SIGXFSZ,
// as the program does from start-up on: the test main runs the same start-up step (fw::RuntimeInit).
// Keep the scope to the writes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &previous_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
};

} // namespace testing_support
