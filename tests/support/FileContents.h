#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

// A file's bytes as they stand on the disk; "(no file)" when there is none to read.
inline std::string FileContents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "(no file)";
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace testing_support
