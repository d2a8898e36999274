#pragma once

// What Quarvel writes as the tests expect it, written out by hand and never taken from analysis/'s
// own builders: the saved file's header line and rule, and the diagonal matrix that many tests type
// with the report its run appends. This is the one copy.

#include <array>
#include <string>

namespace golden {

// The saved file's first line and the rule under the table, without their line ends.
inline const std::string kSavedHeader = "#\tEigenValue\talpha\tbeta\tgamma\ttrd\tplg";
inline const std::string kSavedRule = "------------------------------------------------";

// diag(3, 2, 1) as typed into the upper triangle: no rotation, so the eigenpairs and invariants are
// exact. Its report, every line ended by "\n".
inline const std::array<std::string, 6> kDiagonal{"3", "0", "0", "2", "0", "1"};
inline const std::string kDiagonalReport =
    "Matrix as entered:\n"
    "\n"
    "\t3\t0\t0\n"
    "\t0\t2\t0\n"
    "\t0\t0\t1\n"
    "\n"
    "1st invariant = \t6\n"
    "2nd invariant = \t-11\n"
    "3rd invariant = \t6\n"
    "(to normalize the eigenvalues to 1, divide each by the 1st invariant)\n";

} // namespace golden
