#include "analysis/MatrixEntry.h"
#include "analysis/PrincipalAxes.h"
#include "analysis/ResultsReport.h"
#include "framework/gui/Keyboard.h"
#include "framework/gui/MsgBox.h"
#include "ui/Window1.h"

// Calculate: one run adds a row per eigenpair and a blank row to the table, then appends its report.
void Window1::PushButton1_Action(fw::PushButton&) {
    const std::shared_ptr<fw::Listbox> table = ResultsTable();
    // Seven columns show each axis's trend and plunge, five leave them out. Set before the entry
    // tests, so a run they stop sets it too.
    if (fw::Keyboard::AsyncAltKey()) {
        table->ColumnCount(7);
        table->Heading(5, "Trend");
        table->Heading(6, "Plunge");
    } else {
        table->ColumnCount(5);
    }

    const analysis::FieldText fieldText = [this](int field) { return EntryField(field)->Text(); };
    std::optional<analysis::MatrixProblem> problem =
        analysis::EnterMatrix(fieldText, [](const std::string& message) { fw::MsgBox(message); });
    if (!problem)
        return;
    analysis::SolveMatrix(*problem);
    if (problem->order == 3)
        analysis::OrientPrincipalAxes(problem->eigenVectors, problem->trend, problem->plunge);

    std::string report = analysis::ReportMatrixPart(fieldText);

    const std::int64_t firstRow = table->ListCount();
    for (std::int64_t i = 1; i <= problem->order; ++i) {
        table->AddRow(fw::Array<std::string>());
        const std::vector<std::string> cells = analysis::EigenpairRowCells(*problem, i);
        for (std::size_t column = 0; column < cells.size(); ++column)
            table->Cell(table->ListCount() - 1, static_cast<std::int64_t>(column), cells[column]);
    }
    // Separates this run's rows from the next run's.
    table->AddRow(fw::Array<std::string>());
    // The user sees this run's rows, not the last run's...
    table->ScrollPosition(firstRow);

    const analysis::Invariants invariants = analysis::ComputeInvariants(problem->eigenValues, problem->order);
    report += analysis::ReportInvariantsPart(problem->firstInvariant, invariants, problem->order);

    // After whatever the area holds: earlier reports and the user's own notes.
    const std::shared_ptr<fw::TextArea> area = ReportArea();
    area->AppendText(report);
    // ...and the start of its report; the caret and selection stay where the user left them.
    area->ScrollPosition(area->LineNumOfLastAppend());
}
