/*
 * Builds the text of a Calculate run's output: the results-table cells of one eigenpair and the
 * opening and closing parts of the report. EigenpairRowCells reads the solved problem's
 * eigenvalues, eigenvectors, trend and plunge, while the report parts read the entry fields anew
 * and take the invariants as given. Each report line ends with the framework's line end.
 */
#include "analysis/ResultsReport.h"

#include "framework/core/Text.h"

namespace analysis {

namespace {

// The cosine mask serves all three eigenvector components; the angle mask serves trend and plunge
// only after they are turned into degrees.
const std::string kCosineMask = "-0.#####";
const std::string kAngleMask = "-000.##";

std::string Line(const std::string& text) {
    return text + fw::EndOfLine();
}

} // namespace

std::vector<std::string> EigenpairRowCells(const MatrixProblem& problem, std::int64_t i) {
    std::vector<std::string> cells;
    cells.push_back(fw::CStr(i));
    // The eigenvalue goes through Str, not through a mask like the other numeric cells.
    cells.push_back(fw::Str(problem.eigenValues(i)));
    cells.push_back(fw::Format(problem.eigenVectors(1, i), kCosineMask));
    cells.push_back(fw::Format(problem.eigenVectors(2, i), kCosineMask));
    if (problem.order == 3) {
        cells.push_back(fw::Format(problem.eigenVectors(3, i), kCosineMask));
        // Trend and plunge are held in radians and are converted only here, for display.
        cells.push_back(fw::Format(problem.trend(i) * kDegreesPerRadian, kAngleMask));
        cells.push_back(fw::Format(problem.plunge(i) * kDegreesPerRadian, kAngleMask));
    }
    return cells;
}

std::string ReportMatrixPart(const FieldText& fieldText) {
    const std::string tab = fw::Chr(9);
    std::string report = Line("Matrix as entered:");
    report += Line("");
    // Always three rows of three fields, 3*row+column, so row index 1 reads fields 4, 5 and 6;
    // every value is preceded by a Tab, so each line starts with one.
    for (int row = 0; row < 3; ++row) {
        std::string line;
        for (int column = 1; column <= 3; ++column)
            line += tab + fieldText(3 * row + column);
        report += Line(line);
    }
    report += Line("");
    return report;
}

std::string ReportInvariantsPart(double firstInvariant, const Invariants& invariants, std::int64_t order) {
    const std::string tab = fw::Chr(9);
    // The first invariant is the trace taken from the matrix as typed, before the solver overwrote
    // it.
    std::string report = Line("1st invariant = " + tab + fw::Str(firstInvariant));
    report += Line("2nd invariant = " + tab + fw::Str(invariants.second));
    if (order == 3)
        report += Line("3rd invariant = " + tab + fw::Str(invariants.third));
    report += Line("(to normalize the eigenvalues to 1, divide each by the 1st invariant)");
    return report;
}

} // namespace analysis
