#pragma once

#include "analysis/MatrixEntry.h"
#include "analysis/PrincipalAxes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace analysis {

// The results-table cells of eigenpair i (1..order), indexed by column and in the order they are written:
// number, eigenvalue and the cosines of x and y always; for order 3 also the cosine of z, the trend and
// the plunge in degrees. The trend and plunge cells are written even while the table shows five columns.
std::vector<std::string> EigenpairRowCells(const MatrixProblem& problem, std::int64_t i);

// The report's opening: the nine entry texts exactly as typed (read anew, fields 1..9), also in a 2x2 run.
std::string ReportMatrixPart(const FieldText& fieldText);

// The report's close: the invariants (the third for order 3 only) and the note on normalising.
std::string ReportInvariantsPart(double firstInvariant, const Invariants& invariants, std::int64_t order);

} // namespace analysis
