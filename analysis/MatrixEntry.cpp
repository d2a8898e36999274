#include "analysis/MatrixEntry.h"

#include "framework/core/Text.h"

#include <initializer_list>

namespace analysis {

namespace {

// Stops at the first empty field, so the fields after it are not read.
bool AnyEmpty(const FieldText& fieldText, std::initializer_list<int> fields) {
    for (int field : fields)
        if (fieldText(field).empty())
            return true;
    return false;
}

} // namespace

std::optional<MatrixProblem> EnterMatrix(const FieldText& fieldText, const MessageSink& showMessage) {
    MatrixProblem p;
    p.order = 3;

    if (AnyEmpty(fieldText, {1, 2, 4, 5})) {
        showMessage(kNotEnoughEntries);
        return std::nullopt;
    }
    if (AnyEmpty(fieldText, {3, 6, 7, 8, 9})) {
        showMessage(kAssumingTwoByTwo);
        p.order = 2;
        p.matrix.Redim(2, 2);
        p.eigenVectors.Redim(2, 2);
        p.eigenValues.Redim(2);
        p.trend.Redim(2);
        p.plunge.Redim(2);
    }

    p.matrix(1, 1) = fw::CDbl(fieldText(1));
    p.matrix(1, 2) = fw::CDbl(fieldText(2));
    p.matrix(2, 1) = fw::CDbl(fieldText(4));
    p.matrix(2, 2) = fw::CDbl(fieldText(5));
    if (p.order == 3) {
        p.matrix(1, 3) = fw::CDbl(fieldText(3));
        p.matrix(2, 3) = fw::CDbl(fieldText(6));
        p.matrix(3, 1) = fw::CDbl(fieldText(7));
        p.matrix(3, 2) = fw::CDbl(fieldText(8));
        p.matrix(3, 3) = fw::CDbl(fieldText(9));
    }

    // The trace of the matrix as typed, summed as (a11 + a22) + a33; the solver overwrites the matrix.
    p.firstInvariant = p.matrix(1, 1) + p.matrix(2, 2);
    if (p.order == 3)
        p.firstInvariant = p.firstInvariant + p.matrix(3, 3);
    return p;
}

void SolveMatrix(MatrixProblem& p) {
    Module1_GenStructure::Jacobi(p.matrix, p.order, p.eigenValues, p.eigenVectors);
    Module1_GenStructure::Eigsrt(p.eigenValues, p.eigenVectors, p.order);
}

} // namespace analysis
