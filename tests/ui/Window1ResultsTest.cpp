// What the user sees after Calculate, cell for cell, and what Save Text then writes, byte for byte.
// The matrices are typed into the real window; every expected text is written out, worked out apart
// from Quarvel's own code, and the matrices are chosen so that a wrong mask, digit count or constant
// changes at least one of them.

#include "GoldenDesigns.h"
#include "GoldenReports.h"
#include "Window1Fixture.h"
#include "ui/FileTypes1.h"

#include <QAbstractItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include <vector>

namespace {

#ifdef _WIN32
const std::string kEol = "\r\n";
#else
const std::string kEol = "\n";
#endif

const std::string kFallback =
    "Assuming a 2x2 matrix is being entered because entries are missing for a 3x3 matrix";

// Columns #, Eigenvalue, cos(α), cos(β), cos(γ), Trend, Plunge.
using Row = std::array<std::string, 7>;

struct ResultCase {
    const char* name;
    std::array<std::string, 6> upperTriangle; // a11 a12 a13 a22 a23 a33; "" leaves a field empty
    bool altDown;
    std::vector<Row> rows; // the run's eigenpair rows; the blank row follows them
    std::vector<std::string> report;
};

void PrintTo(const ResultCase& c, std::ostream* out) {
    *out << c.name;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + kEol;
    return text;
}

const std::string kNormalize = "(to normalize the eigenvalues to 1, divide each by the 1st invariant)";

// A stress state in MPa, nothing aligned with the axes. The largest axis comes out of the solver
// pointing up and is shown flipped; its trend in degrees is 188.445 and a few 1e-11, just above the
// boundary with 57.2957795131 degrees per radian and just below it with 180/π, which would show "188.44".
const std::array<std::string, 6> kStress{"29.3", "4.9", "-13.7", "-13.0", "-7.8", "-24.0"};
const std::vector<Row> kStressRows{
    {"1", "33.5636808761339", "-0.95841", "-0.1423", "0.24738", "188.45", "014.32"},
    {"2", "-11.3932353939778", "0.22103", "-0.91844", "0.32805", "283.53", "019.15"},
    {"3", "-29.8704454821561", "0.18052", "0.36909", "0.91169", "063.94", "065.74"},
};
// The fields hold the texts as typed ("-13.0"); the trace (29.3 + -13.0) + -24.0 is -7.699999999999999.
const std::vector<std::string> kStressReport{
    "Matrix as entered:",          "",        "\t29.3\t4.9\t-13.7",     "\t4.9\t-13.0\t-7.8",
    "\t-13.7\t-7.8\t-24.0",        "",        "1st invariant = \t-7.7", "2nd invariant = \t1044.64",
    "3rd invariant = \t11422.426", kNormalize};

const std::array<std::string, 6> kTwoByTwo{"12.5", "-4.3", "", "7.25", "", ""};
const std::vector<Row> kTwoByTwoRows{
    {"1", "14.9129187170894", "0.87208", "-0.48936", "", "", ""},
    {"2", "4.83708128291057", "0.48936", "0.87208", "", "", ""},
};
const std::vector<std::string> kTwoByTwoReport{
    "Matrix as entered:",
    "",
    "\t12.5\t-4.3\t",
    "\t-4.3\t7.25\t",
    "\t\t\t",
    "",
    "1st invariant = \t19.75",
    "2nd invariant = \t-72.135",
    kNormalize,
};

const ResultCase kResultCases[] = {
    {"StressWithAlt", kStress, true, kStressRows, kStressReport},
    // Five columns show, and the trend and plunge cells are written all the same.
    {"StressWithoutAlt", kStress, false, kStressRows, kStressReport},
    {"TwoByTwoWithAlt", kTwoByTwo, true, kTwoByTwoRows, kTwoByTwoReport},
    // One rotation squares θ = -13.957839700481935, which glibc's pow(θ, 2.0) rounds one unit below θ·θ.
    // With that square the y component of axis 2 comes out as +3e-20 instead of -7e-18: its small
    // negative arc tangent gains a full turn, the positive one does not, and "360" would read "000".
    {"ThetaSquaredExactly",
     {"3", "2", "0", "5", "-8", "3"},
     true,
     {
         {"1", "12.3066238629181", "-0.16084", "-0.74846", "0.64338", "257.87", "040.04"},
         {"2", "3", "0.97014", "0", "0.24254", "360", "014.04"},
         {"3", "-4.30662386291807", "-0.18153", "0.66318", "0.72611", "105.31", "046.56"},
     },
     {"Matrix as entered:", "", "\t3\t2\t0", "\t2\t5\t-8", "\t0\t-8\t3", "", "1st invariant = \t11",
      "2nd invariant = \t29", "3rd invariant = \t-159", kNormalize}},
    // Axis 3 is flipped into the lower hemisphere; its y component is then -5e-17, a negative number
    // that rounds to zero and shows without a minus.
    {"TinyNegativeAfterTheFlip",
     {"-5", "3", "2", "7", "3", "-5"},
     true,
     {
         {"1", "8.557438524302", "0.24367", "0.93875", "0.24367", "075.45", "014.1"},
         {"2", "-4.557438524302", "0.66379", "-0.34461", "0.66379", "332.56", "041.59"},
         {"3", "-7", "-0.70711", "0", "0.70711", "180", "045"},
     },
     {"Matrix as entered:", "", "\t-5\t3\t2", "\t3\t7\t3", "\t2\t3\t-5", "", "1st invariant = \t-3",
      "2nd invariant = \t67", "3rd invariant = \t273", kNormalize}},
    // Axes in the east-west plane. Axis 1 is flipped: its x component 0 becomes -0, still shown "0",
    // and its trend is the fixed due west value; axis 2 is due east, axis 3 due north.
    {"EastWestAxesAndANegativeZero",
     {"1", "0", "0", "3", "-1", "2"},
     true,
     {
         {"1", "3.61803398874989", "0", "-0.85065", "0.52573", "270", "031.72"},
         {"2", "1.38196601125011", "0", "0.52573", "0.85065", "090", "058.28"},
         {"3", "1", "1", "0", "0", "000", "000"},
     },
     {"Matrix as entered:", "", "\t1\t0\t0", "\t0\t3\t-1", "\t0\t-1\t2", "", "1st invariant = \t6",
      "2nd invariant = \t-10", "3rd invariant = \t5", kNormalize}},
    // A strain tensor: small numbers, whose eigenvalues and invariants need more decimals than a
    // direction cosine shows, and some of them the exponent form.
    {"Strain",
     {"0.000125", "-0.000034", "0.000021", "0.000087", "0.000012", "-0.000046"},
     true,
     {
         {"1", "0.000145727474679417", "0.86928", "-0.49008", "0.06454", "330.59", "003.7"},
         {"2", "7.07581047723686e-05", "0.47379", "0.86329", "0.17394", "061.24", "010.02"},
         {"3", "-5.04855794517851e-05", "-0.14096", "-0.12063", "0.98264", "220.55", "079.31"},
     },
     {"Matrix as entered:", "", "\t0.000125\t-0.000034\t0.000021", "\t-0.000034\t0.000087\t0.000012",
      "\t0.000021\t0.000012\t-0.000046", "", "1st invariant = \t0.000166",
      "2nd invariant = \t6.17999999999999e-10", "3rd invariant = \t-5.20577e-13", kNormalize}},
};

class ResultsTest : public Window1Fixture {
protected:
    // Types the upper triangle from TextField1 on as a user would, each field's old text replaced: Tab
    // selects the next field's text and the mirroring selects the next diagonal entry; an empty entry
    // deletes what the field holds.
    void Enter(const std::array<std::string, 6>& upperTriangle) {
        Click(FieldWidget(1));
        Press(Qt::Key_A, Qt::ControlModifier);
        for (std::size_t i = 0; i < upperTriangle.size(); ++i) {
            if (upperTriangle[i].empty())
                Press(Qt::Key_Backspace);
            else
                Type(upperTriangle[i]);
            if (i + 1 < upperTriangle.size())
                Press(Qt::Key_Tab);
        }
    }
    void Calculate(const std::array<std::string, 6>& upperTriangle, bool altDown) {
        services->altDown = altDown;
        Enter(upperTriangle);
        Press(Qt::Key_Return);
    }

    // The table as its view shows it: the heading row, then every row, the shown cells joined by Tabs.
    std::vector<std::string> ShownTable() const {
        const auto* view = qobject_cast<QTableView*>(window->Listbox1()->NativeWidget());
        if (!view) {
            ADD_FAILURE() << "the results table has no table view";
            return {};
        }
        const QAbstractItemModel* model = view->model();
        QStringList heading;
        for (int column = 0; column < model->columnCount(); ++column)
            heading << model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        std::vector<std::string> lines{heading.join(u'\t').toStdString()};
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(); ++column)
                cells << model->index(row, column).data().toString();
            lines.push_back(cells.join(u'\t').toStdString());
        }
        return lines;
    }

    // Save Text through its shortcut, answered in the save dialog with a file in a fresh folder.
    std::string SaveText() { return SaveTextTo(folder_.filePath("results.txt").toStdString()); }

private:
    QTemporaryDir folder_;
};

// The rows of runs as the view shows them under the headings, with the blank row after each run.
std::vector<std::string> Shown(const std::string& headings, std::size_t columns,
                               std::initializer_list<const std::vector<Row>*> runs) {
    std::vector<std::string> lines{headings};
    for (const std::vector<Row>* rows : runs) {
        for (const Row& row : *rows) {
            std::string line = row[0];
            for (std::size_t column = 1; column < columns; ++column)
                line += "\t" + row[column];
            lines.push_back(line);
        }
        lines.push_back(std::string(columns - 1, '\t'));
    }
    return lines;
}

using golden::kFiveHeadings;
using golden::kSevenHeadings;

class CalculateShows : public ResultsTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(CalculateShows, ExactCellsAndReport) {
    const ResultCase& c = GetParam();
    Calculate(c.upperTriangle, c.altDown);

    const bool twoByTwo = c.rows.size() == 2;
    EXPECT_EQ(services->messages,
              twoByTwo ? std::vector<std::string>{kFallback} : std::vector<std::string>{});
    const auto list = window->Listbox1();
    EXPECT_EQ(list->ColumnCount(), c.altDown ? 7 : 5);
    ASSERT_EQ(list->ListCount(), static_cast<std::int64_t>(c.rows.size()) + 1);
    for (std::size_t row = 0; row < c.rows.size(); ++row)
        for (std::size_t column = 0; column < 7; ++column)
            EXPECT_EQ(list->Cell(static_cast<std::int64_t>(row), static_cast<std::int64_t>(column)),
                      c.rows[row][column])
                << "row " << row << ", column " << column;
    for (std::int64_t column = 0; column < 7; ++column)
        EXPECT_EQ(list->Cell(list->ListCount() - 1, column), "") << "the blank row, column " << column;
    EXPECT_EQ(ShownTable(), Shown(c.altDown ? kSevenHeadings : kFiveHeadings, c.altDown ? 7 : 5, {&c.rows}));
    EXPECT_EQ(ReportArea(), Joined(c.report));
}

INSTANTIATE_TEST_SUITE_P(Window1, CalculateShows, ::testing::ValuesIn(kResultCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Only a run with Alt sets the angle headings; a run without leaves whatever they hold.
TEST_F(ResultsTest, ARunWithAltSetsTheAngleHeadingsAgain) {
    const auto list = window->Listbox1();
    list->Heading(5, "azimuth");
    list->Heading(6, "dip");

    Calculate(kStress, false);
    EXPECT_EQ(list->Heading(5), "azimuth");
    EXPECT_EQ(list->Heading(6), "dip");
    EXPECT_EQ(ShownTable().front(), kFiveHeadings);

    services->altDown = true;
    Press(Qt::Key_Return);
    EXPECT_EQ(list->Heading(5), "Trend");
    EXPECT_EQ(list->Heading(6), "Plunge");
    EXPECT_EQ(ShownTable(), Shown(kSevenHeadings, 7, {&kStressRows, &kStressRows}));

    list->Heading(6, "dip");
    services->altDown = false;
    Press(Qt::Key_Return);
    EXPECT_EQ(list->Heading(5), "Trend");
    EXPECT_EQ(list->Heading(6), "dip");
}

class SaveTextWrites : public ResultsTest {
protected:
    void SetUp() override {
        ResultsTest::SetUp();
        FileTypes1::Initialize(); // the file type that start-up registers
    }
};

TEST_F(SaveTextWrites, TheShownColumnsTheRuleAndTheReportsByteForByte) {
    Calculate(kStress, false);
    EXPECT_EQ(SaveText(), golden::kSavedHeader + kEol +                                   //
                              "1\t33.5636808761339\t-0.95841\t-0.1423\t0.24738" + kEol +  //
                              "2\t-11.3932353939778\t0.22103\t-0.91844\t0.32805" + kEol + //
                              "3\t-29.8704454821561\t0.18052\t0.36909\t0.91169" + kEol +  //
                              "\t\t\t\t" + kEol +                                         //
                              golden::kSavedRule + kEol +                                 //
                              kEol + Joined(kStressReport));

    // A 2x2 run with Alt, then a note without a line end: every row now has seven cells, the first
    // run's angles included, and the file ends where the note ends.
    Calculate(kTwoByTwo, true);
    QWidget* area = window->TextArea1()->NativeWidget();
    Click(area);
    QTest::keyClick(area, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(area, "Checked by hand");
    EXPECT_EQ(SaveText(), golden::kSavedHeader + kEol +                                                   //
                              "1\t33.5636808761339\t-0.95841\t-0.1423\t0.24738\t188.45\t014.32" + kEol +  //
                              "2\t-11.3932353939778\t0.22103\t-0.91844\t0.32805\t283.53\t019.15" + kEol + //
                              "3\t-29.8704454821561\t0.18052\t0.36909\t0.91169\t063.94\t065.74" + kEol +  //
                              "\t\t\t\t\t\t" + kEol +                                                     //
                              "1\t14.9129187170894\t0.87208\t-0.48936\t\t\t" + kEol +                     //
                              "2\t4.83708128291057\t0.48936\t0.87208\t\t\t" + kEol +                      //
                              "\t\t\t\t\t\t" + kEol +                                                     //
                              golden::kSavedRule + kEol +                                                 //
                              kEol + Joined(kStressReport) + Joined(kTwoByTwoReport) + "Checked by hand");
}

} // namespace
