// A long session: what the user sees after many runs, and what Save Text then writes.

#include "Window1Fixture.h"
#include "ui/FileTypes1.h"

#include <QPlainTextEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBlock>

namespace {

const std::array<std::string, 6> kDiagonal{"3", "0", "0", "2", "0", "1"};
const std::string kDiagonalReport =
    Lines({"Matrix as entered:", "", "\t3\t0\t0", "\t0\t2\t0", "\t0\t0\t1", "", "1st invariant = \t6",
           "2nd invariant = \t-11", "3rd invariant = \t6",
           "(to normalize the eigenvalues to 1, divide each by the 1st invariant)"});
const std::string kHeader = "#\tEigenValue\talpha\tbeta\tgamma\ttrd\tplg";
const std::string kRule = "------------------------------------------------";

class LongSessionTest : public Window1Fixture {
protected:
    void SetUp() override {
        Window1Fixture::SetUp();
        FileTypes1::Initialize(); // the file type that start-up registers
    }
    QPlainTextEdit* Edit() const {
        return qobject_cast<QPlainTextEdit*>(window->TextArea1()->NativeWidget());
    }
    int TopRow() const {
        const auto* view = qobject_cast<const QTableView*>(window->Listbox1()->NativeWidget());
        return view->indexAt(QPoint(1, 1)).row();
    }
    std::pair<int, std::string> TopLine() const {
        const QTextBlock block = Edit()->cursorForPosition(QPoint(1, 1)).block();
        return {block.position(), block.text().toStdString()};
    }
    QTemporaryDir dir_;
};

// Notes with characters of two, three and four bytes (one of them two UTF-16 units), then forty runs:
// the last run's rows and report are at the top, and Save Text writes every character as it stands.
TEST_F(LongSessionTest, AfterManyRunsTheLastRunShowsAndTheNotesSaveByteForByte) {
    const std::string notes = "Notes: \xC3\xA9 \xCF\x83 \xE2\x82\xAC \xF0\x9F\x98\x80 end\n"; // é σ € 😀
    window->TextArea1()->Text(notes);
    Click(Edit());
    Press(Qt::Key_End, Qt::ControlModifier); // the caret after the notes, where the reports go
    Click(FieldWidget(1));
    TypeUpperTriangle(kDiagonal);
    for (int run = 1; run <= 40; ++run)
        Press(Qt::Key_Return);

    EXPECT_EQ(TopRow(), 156) << "the fortieth run's first row";
    const int notesUnits = 20; // "Notes: é σ € " 13, the emoji 2, " end" and the line end 5
    const int reportUnits = 171;
    EXPECT_EQ(TopLine(), std::make_pair(notesUnits + 39 * reportUnits, std::string("Matrix as entered:")));
    EXPECT_EQ(Edit()->textCursor().position(), notesUnits) << "the caret stays after the notes";
    EXPECT_FALSE(Edit()->textCursor().hasSelection());

    std::string reports;
    for (int run = 1; run <= 40; ++run)
        reports += kDiagonalReport;
    ASSERT_EQ(window->TextArea1()->Text(), notes + reports);
    const std::string saved = SaveTextTo(dir_.filePath("session.txt").toStdString());
    const std::string tail = Lines({"3\t1\t0\t0\t1", "\t\t\t\t", kRule, ""}) + notes + reports;
    ASSERT_GE(saved.size(), tail.size());
    EXPECT_EQ(saved.substr(0, kHeader.size() + 1), kHeader + "\n");
    EXPECT_TRUE(saved.substr(saved.size() - tail.size()) == tail) << "the table's end, the rule and the area";
    // Header 38, per run three rows of 10 and a blank row of 5, rule 49, empty line 1, notes 26.
    EXPECT_EQ(saved.size(), 38u + 40 * 35 + 49 + 1 + 26 + 40 * 171);
}

} // namespace
