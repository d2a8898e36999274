// Calculate and entry mirroring, typed into the real window as a user would: keys into the focused
// field, Tab through the upper triangle, Return for the default button.

#include "GoldenReports.h"
#include "Window1Fixture.h"

#include <QClipboard>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextBlock>

#include <vector>

namespace {

// Each successful report in the cases below ends with this line, after the two invariant lines.
const std::string kNormalize = "(to normalize the eigenvalues to 1, divide each by the 1st invariant)";
// The cases that expect this message also expect no rows and an empty report area, so the run
// changes nothing.
const std::string kNotEnoughEntries = "There are not enough entries to do a calculation. Nothing was changed";
// The cases that expect this message still run: they get three rows, two eigenpairs and the blank
// row, and a report with the missing entries left empty between tabs.
const std::string kAssumingTwoByTwo =
    "Assuming a 2x2 matrix is being entered because entries are missing for a 3x3 matrix";

using golden::kDiagonal;
using golden::kDiagonalReport;

// One typed upper triangle and what the window must show after Return. Rows and columns are
// Listbox1's counts, and report is the whole report area text.
struct EntryCase {
    const char* name;
    // In the order TypeUpperTriangle tabs through them: a11, a12, a13, a22, a23, a33.
    std::array<std::string, 6> upperTriangle;
    bool altDown;
    std::vector<std::string> messages;
    // Row count after the run; the blank row that closes each run is counted.
    std::int64_t rows;
    std::int64_t columns;
    std::string report;
};

// Gives gtest the case name to print for a failing parameter, instead of a dump of the struct's
// bytes.
void PrintTo(const EntryCase& c, std::ostream* out) {
    *out << c.name;
}

// A full matrix gives three eigenpair rows plus a blank row, with 5 columns without Alt and 7 with
// it. An empty a22 stops the run even when a33 is given. An empty a33 falls back to 2x2: the 1st
// invariant is 3 + 2 = 5 and the 2nd is -6, the negative of 3 × 2.
const EntryCase kEntryCases[] = {
    {"Full3x3", kDiagonal, false, {}, 4, 5, kDiagonalReport},
    {"Full3x3WithAlt", kDiagonal, true, {}, 4, 7, kDiagonalReport},
    {"AllEmpty", {"", "", "", "", "", ""}, false, {kNotEnoughEntries}, 0, 5, ""},
    {"A22EmptyWithAlt", {"3", "0", "0", "", "0", "1"}, true, {kNotEnoughEntries}, 0, 7, ""},
    {"A33Empty",
     {"3", "0", "0", "2", "0", ""},
     false,
     {kAssumingTwoByTwo},
     3,
     5,
     Lines({"Matrix as entered:", "", "\t3\t0\t0", "\t0\t2\t0", "\t0\t0\t", "", "1st invariant = \t5",
            "2nd invariant = \t-6", kNormalize})},
    {"ThirdRowAndColumnEmptyWithAlt",
     {"3", "0", "", "2", "", ""},
     true,
     {kAssumingTwoByTwo},
     3,
     7,
     Lines({"Matrix as entered:", "", "\t3\t0\t", "\t0\t2\t", "\t\t\t", "", "1st invariant = \t5",
            "2nd invariant = \t-6", kNormalize})},
};

class CalculateEntries : public Window1Fixture, public ::testing::WithParamInterface<EntryCase> {};

// Each case starts from the fixture's fresh window, so no earlier run's rows or report carry over.
TEST_P(CalculateEntries, TypedMatrixGivesRowsMessagesAndReport) {
    const EntryCase& c = GetParam();
    // Set before any key, so the run that Return starts sees it.
    services->altDown = c.altDown;
    // An assertion, because every key below goes to whatever has the focus; with the focus
    // elsewhere the case would type into the wrong widget.
    ASSERT_EQ(Focused(), FieldWidget(1)) << "the window opens ready to type the matrix";
    TypeUpperTriangle(c.upperTriangle);
    Press(Qt::Key_Return);

    const auto list = window->Listbox1();
    // Compared whole, so both the count and the order of the messages must match.
    EXPECT_EQ(services->messages, c.messages);
    EXPECT_EQ(list->ListCount(), c.rows);
    EXPECT_EQ(list->ColumnCount(), c.columns);
    EXPECT_EQ(ReportArea(), c.report);
    // Only a seven-column run must carry the trend and plunge headings in columns 5 and 6.
    if (c.columns == 7) {
        EXPECT_EQ(list->Heading(5), "Trend");
        EXPECT_EQ(list->Heading(6), "Plunge");
    }
    // Rows 0 and 1 are the two eigenpairs; row 2 is the blank row and is not checked here.
    if (c.rows == 3) { // a 2x2 run: no direction cosine of z, no trend, no plunge
        for (std::int64_t row = 0; row < 2; ++row)
            for (std::int64_t column = 4; column <= 6; ++column)
                EXPECT_EQ(list->Cell(row, column), "") << row << "," << column;
    }
}

// Names each instantiation after its case, so these names must be unique and valid as test names.
INSTANTIATE_TEST_SUITE_P(Window1, CalculateEntries, ::testing::ValuesIn(kEntryCases),
                         [](const auto& info) { return std::string(info.param.name); });

using CalculateTest = Window1Fixture;

// The unit vectors of the axes: north is horizontal, east gets the fixed trend of an axis without an x
// component, and down is vertical.
TEST_F(CalculateTest, RowsHoldEigenpairsDirectionCosinesTrendAndPlunge) {
    // Alt down gives the seven-column layout checked below.
    services->altDown = true;
    TypeUpperTriangle(kDiagonal);
    Press(Qt::Key_Return);

    const auto list = window->Listbox1();
    // An assertion, because the loop reads four rows by index.
    ASSERT_EQ(list->ListCount(), 4);
    // Columns are the number, the eigenvalue, the x, y and z cosines, trend and plunge. The
    // eigenvalues come in falling order, 3, 2, 1, each with its axis: (0,1,0) gives trend 090 and
    // plunge 000, and (0,0,1) gives 090 and 090.
    const std::string expected[4][7] = {
        {"1", "3", "1", "0", "0", "000", "000"},
        {"2", "2", "0", "1", "0", "090", "000"},
        {"3", "1", "0", "0", "1", "090", "090"},
        {"", "", "", "", "", "", ""}, // the blank row after the run
    };
    for (std::int64_t row = 0; row < 4; ++row)
        for (std::int64_t column = 0; column < 7; ++column)
            EXPECT_EQ(list->Cell(row, column), expected[row][column]) << row << "," << column;
}

TEST_F(CalculateTest, RunsAccumulateAfterTheUsersNotes) {
    // The notes go in first, so the reports must land after them.
    Click(window->TextArea1()->NativeWidget());
    Type("my notes");
    Click(FieldWidget(1));
    services->altDown = true;
    TypeUpperTriangle(kDiagonal);
    Press(Qt::Key_Return);
    // Released before the second Return, so the table's column count follows the last run only.
    services->altDown = false;
    Press(Qt::Key_Return);

    // Notes without a final line end: the first report continues their last line.
    EXPECT_EQ(ReportArea(), "my notes" + kDiagonalReport + kDiagonalReport);
    const auto list = window->Listbox1();
    EXPECT_EQ(list->ColumnCount(), 5) << "a run without Alt goes back to five columns";
    // Each run adds 1, 2, 3 and its blank row: two runs make 8 rows.
    const std::vector<std::string> numbers{"1", "2", "3", "", "1", "2", "3", ""};
    ASSERT_EQ(list->ListCount(), 8);
    for (std::int64_t row = 0; row < 8; ++row)
        EXPECT_EQ(list->Cell(row, 0), numbers[static_cast<std::size_t>(row)]);
}

// The top row the table shows, and the block and its text at the top of the report area.
int TopRow(const fw::Listbox& list) {
    // The row under the viewport's top-left pixel; -1 if no row lies there.
    const auto* view = qobject_cast<const QTableView*>(list.NativeWidget());
    return view->indexAt(QPoint(1, 1)).row();
}
// The block under the viewport's top-left pixel, with its character position in the document.
std::pair<int, std::string> TopLine(const fw::TextArea& area) {
    const auto* edit = qobject_cast<const QPlainTextEdit*>(area.NativeWidget());
    const QTextBlock block = edit->cursorForPosition(QPoint(1, 1)).block();
    return {block.position(), block.text().toStdString()};
}

TEST_F(CalculateTest, EachRunShowsItsFirstRowAndTheStartOfItsReportAndKeepsTheUsersSelection) {
    const auto list = window->Listbox1();
    const auto area = window->TextArea1();
    auto* edit = qobject_cast<QPlainTextEdit*>(area->NativeWidget());
    Click(edit);
    Type("my notes");
    // Return ends the notes line, Up returns to its start, and Shift+End selects it: anchor 0,
    // position 8.
    Press(Qt::Key_Return);
    Press(Qt::Key_Up);
    Press(Qt::Key_End, Qt::ShiftModifier);
    ASSERT_EQ(edit->textCursor().selectedText(), "my notes");

    Click(FieldWidget(1));
    TypeUpperTriangle(kDiagonal);
    Press(Qt::Key_Return);
    const int firstReport = 9; // after "my notes" and its line end
    EXPECT_EQ(TopRow(*list), 0);
    EXPECT_EQ(TopLine(*area), std::make_pair(firstReport, std::string("Matrix as entered:")));

    Press(Qt::Key_Return);
    // The second report starts where the first ends: 9 plus the first report's length.
    const int secondReport = firstReport + static_cast<int>(kDiagonalReport.size());
    // The reports go after the notes' line end even though the selection sits on the notes.
    ASSERT_EQ(area->Text(), "my notes\n" + kDiagonalReport + kDiagonalReport);
    // The first run filled rows 0 to 3, blank row included, so the second starts at row 4.
    EXPECT_EQ(TopRow(*list), 4) << "the second run's first row";
    EXPECT_EQ(list->Cell(4, 0), "1");
    EXPECT_EQ(TopLine(*area), std::make_pair(secondReport, std::string("Matrix as entered:")));

    // The runs scroll both views but leave the user's 0..8 selection as it was.
    EXPECT_EQ(edit->textCursor().anchor(), 0);
    EXPECT_EQ(edit->textCursor().position(), 8);
    EXPECT_EQ(edit->textCursor().selectedText(), "my notes");
}

// The button gives the same report as Return.
TEST_F(CalculateTest, PressingTheButtonCalculates) {
    TypeUpperTriangle(kDiagonal);
    Click(window->PushButton1()->NativeWidget());
    EXPECT_EQ(ReportArea(), kDiagonalReport);
}

TEST_F(CalculateTest, ReportQuotesEntriesAsTyped) {
    // The leading blank and the text "abc" are kept; "abc" as a12 is mirrored into a21.
    TypeUpperTriangle({" 3", "abc", "0", "2", "0", "1"});
    Press(Qt::Key_Return);
    EXPECT_TRUE(services->messages.empty());
    EXPECT_EQ(window->Listbox1()->ListCount(), 4) << "a text that is no number is no failure";
    const std::string report = ReportArea();
    // The report quotes each entry as typed, blank included, on both sides of the diagonal.
    EXPECT_NE(report.find(Lines({"\t 3\tabc\t0", "\tabc\t2\t0"})), std::string::npos) << report;
}

// The entries' LimitText is 0: no limit, however long the pasted value; a positive limit still cuts.
TEST_F(CalculateTest, AnEntryTakesALongPastedValueWhole) {
    // Whole 11-character chunks until 40,000 is reached: 3,637 × 11 = 40,007, then "e-3" makes
    // 40,010 and the typed "5" makes 40,011.
    std::string pasted;
    while (pasted.size() < 40000)
        pasted += "0.123456789";
    pasted += "e-3";
    QGuiApplication::clipboard()->setText(QString::fromStdString(pasted));
    ASSERT_EQ(Focused(), FieldWidget(1));
    Press(Qt::Key_V, Qt::ControlModifier);
    Type("5");
    const std::string text = Field(1)->Text();
    EXPECT_EQ(text.size(), 40011u);
    EXPECT_TRUE(text == pasted + "5") << "the value is changed within";

    // A limit of 5 on field 2: the 9 pasted characters are cut to 5 and the typed "0" is refused,
    // leaving "12345".
    Field(2)->SetPropertyValue("LimitText", std::int64_t{5});
    // Tab takes the focus from field 1 to field 2, where the limit applies.
    Press(Qt::Key_Tab);
    ASSERT_EQ(Focused(), FieldWidget(2));
    QGuiApplication::clipboard()->setText("123456789");
    Press(Qt::Key_V, Qt::ControlModifier);
    Type("0");
    EXPECT_EQ(Field(2)->Text(), "12345");
}

// Mirroring

TEST_F(CalculateTest, TabbingThroughTheUpperTriangleMirrorsAndSelectsTheNextDiagonalEntry) {
    // Old texts in the diagonal fields that the focus jumps to: typing must replace them.
    QTest::keyClicks(FieldWidget(5), "old");
    QTest::keyClicks(FieldWidget(9), "old");
    // Fields go row by row, 1 to 9. The typed a12, a13 and a23 are mirrored into fields 4, 7 and
    // 8, and the "old" texts in fields 5 and 9 are replaced.
    TypeUpperTriangle({"1", "2", "3", "4", "5", "6"});
    EXPECT_EQ(FieldTexts(), "1|2|3|2|4|5|3|5|6");
    // No Tab follows the last entry, so the focus stays in field 9, a33.
    EXPECT_EQ(Focused(), FieldWidget(9));
}

// One click-and-type into a field, then a click elsewhere, with the field texts and focus expected
// after leaving it.
struct LeaveCase {
    const char* name;
    int field; // clicked and typed into
    std::string typed;
    int leaveTo; // entry field clicked next; 0: the report area
    // In FieldTexts form: nine texts joined by '|'.
    std::string fieldTexts;
    int focusField; // 0: the report area
};

void PrintTo(const LeaveCase& c, std::ostream* out) {
    *out << c.name;
}

// Fields 5 and 9 start as "x", field 4 as "q": the focus moves with "x" selected; empty texts copy too.
const LeaveCase kLeaveCases[] = {
    {"TextField3ToArea", 3, "7", 0, "||7|q|x||7||x", 5},
    {"TextField6ToArea", 6, "8", 0, "|||q|x|8||8|x", 9},
    {"TextField6ToField1", 6, "8", 1, "|||q|x|8||8|x", 9},
    {"TextField7ToField1", 7, "9", 1, "||9|q|x||9||x", 1},
    {"TextField8ToArea", 8, " a ", 0, "|||q|x| a || a |x", 0},
    {"TextField2Empty", 2, "", 1, "||||x||||x", 1},
    {"TextField4ToArea", 4, "-1e3", 0, "|q-1e3||q-1e3|x||||x", 0},
    {"DiagonalCopiesNothing", 1, "5", 0, "5|||q|x||||x", 0},
};

class LeavingAField : public Window1Fixture, public ::testing::WithParamInterface<LeaveCase> {};

// Leaving field 3 or 6, the last entry of its row, sends the focus to field 5 or 9 even when field
// 1 was clicked. A lower entry such as field 7 is copied up to field 3 too. An empty field 2
// empties field 4. Diagonal field 1 copies nothing.
TEST_P(LeavingAField, CopiesToTheMirrorAndMovesTheFocusAfterRowEnds) {
    const LeaveCase& c = GetParam();
    // Preset texts, so the cases can show what a mirror overwrites and what the focus jump
    // selects.
    QTest::keyClicks(FieldWidget(4), "q");
    QTest::keyClicks(FieldWidget(5), "x");
    QTest::keyClicks(FieldWidget(9), "x");
    Click(FieldWidget(c.field));
    // End puts the typed text after any preset text, so field 4 becomes "q-1e3" and that text is
    // mirrored to field 2.
    QTest::keyClick(FieldWidget(c.field), Qt::Key_End);
    Type(c.typed);
    QWidget* area = window->TextArea1()->NativeWidget();
    Click(c.leaveTo == 0 ? area : FieldWidget(c.leaveTo));

    EXPECT_EQ(FieldTexts(), c.fieldTexts);
    EXPECT_EQ(Focused(), c.focusField == 0 ? area : FieldWidget(c.focusField));
    // Only a jump to field 5 or 9 selects its "x"; a clicked field or the area is not checked for
    // a selection.
    if (c.focusField == 5 || c.focusField == 9) {
        EXPECT_EQ(Field(c.focusField)->SelectedText(), "x");
    }
}

INSTANTIATE_TEST_SUITE_P(Window1, LeavingAField, ::testing::ValuesIn(kLeaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
