#pragma once

#include "solver/Module1_GenStructure.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace analysis {

// The current text of entry field n (1..9, row by row). Each call asks the field anew, so a run never
// works on a stale copy.
using FieldText = std::function<std::string(int field)>;
// Shows a message and returns once the user has dismissed it.
using MessageSink = std::function<void(const std::string& message)>;

inline const std::string kNotEnoughEntries =
    "There are not enough entries to do a calculation. Nothing was changed";
inline const std::string kAssumingTwoByTwo =
    "Assuming a 2x2 matrix is being entered because entries are missing for a 3x3 matrix";

// The arrays and scalars of one Calculate run. Only indices 1..order are used; row and column 0 never.
struct MatrixProblem {
    std::int64_t order = 3;
    MatrixArray matrix = MatrixArray(3, 3);
    VectorArray eigenValues = VectorArray(3);
    MatrixArray eigenVectors = MatrixArray(3, 3);
    VectorArray trend = VectorArray(3);
    VectorArray plunge = VectorArray(3);
    double firstInvariant = 0.0;
};

// Tests the entries, falls back to the upper-left 2x2 block when the third row or column is incomplete,
// converts the texts and takes the trace. Empty means exactly the empty text. Returns nothing when the
// upper-left block is incomplete: the run then stops without any output.
std::optional<MatrixProblem> EnterMatrix(const FieldText& fieldText, const MessageSink& showMessage);

// Diagonalises the entered matrix (which the solver overwrites) into the problem's eigenvalues and
// eigenvectors, sorted from the largest eigenvalue down.
void SolveMatrix(MatrixProblem& problem);

} // namespace analysis
