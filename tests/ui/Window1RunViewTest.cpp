// Where the table and the report area stand after a run, in panes the user has resized with the
// splitter and with notes that hold more than ASCII.

#include "GoldenReports.h"
#include "Window1Fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextBlock>

namespace {

using golden::kDiagonal;
const std::string kAssumingTwoByTwo =
    "Assuming a 2x2 matrix is being entered because entries are missing for a 3x3 matrix";

class RunViewTest : public Window1Fixture {
protected:
    // The splitter's grip dragged by dy with real mouse events on the content area.
    void DragSplitterBy(int dy) const {
        QWidget* content = window->ContentArea();
        const int x = 100, y = static_cast<int>(window->Separator1()->Top());
        QTest::mousePress(content, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
        QTest::mouseMove(content, QPoint(x, y + dy));
        QTest::mouseRelease(content, Qt::LeftButton, Qt::NoModifier, QPoint(x, y + dy));
    }
    // The row at the top of the table, and its first cell as shown.
    std::pair<int, std::string> TopRow() const {
        const auto* view = qobject_cast<const QTableView*>(window->Listbox1()->NativeWidget());
        const QModelIndex index = view->indexAt(QPoint(1, 1));
        return {index.row(), index.data().toString().toStdString()};
    }
    // The block at the top of the report area: its position in the area's characters and its text.
    std::pair<int, std::string> TopLine() const {
        const auto* edit = qobject_cast<const QPlainTextEdit*>(window->TextArea1()->NativeWidget());
        const QTextBlock block = edit->cursorForPosition(QPoint(1, 1)).block();
        return {block.position(), block.text().toStdString()};
    }
};

// In a table lower than one run, the first row of the run shows at the top, not its last.
TEST_F(RunViewTest, ALowTableShowsEachRunsFirstRow) {
    DragSplitterBy(-40);
    ASSERT_EQ(window->Listbox1()->Height(), 51);

    TypeUpperTriangle(kDiagonal);
    Press(Qt::Key_Return);
    EXPECT_EQ(TopRow(), std::make_pair(0, std::string("1")));

    // A 2x2 run after the 3x3 one: rows 4 and 5, then its blank row.
    ASSERT_EQ(Focused(), FieldWidget(9));
    Press(Qt::Key_Backspace);
    Press(Qt::Key_Return);
    ASSERT_EQ(services->messages, std::vector<std::string>{kAssumingTwoByTwo});
    ASSERT_EQ(window->Listbox1()->ListCount(), 7);
    EXPECT_EQ(TopRow(), std::make_pair(4, std::string("1")));
}

// The report's start is counted in characters: each "σ" of the notes is one character and two bytes.
TEST_F(RunViewTest, NotesWithNonAsciiTextShowTheStartOfTheReport) {
    Click(window->TextArea1()->NativeWidget());
    for (int line = 0; line < 3; ++line) {
        // Keys that type a sigma, as a Greek keyboard sends them.
        for (int i = 0; i < 10; ++i)
            QTest::sendKeyEvent(QTest::Click, Focused(), Qt::Key_unknown, QStringLiteral("σ"),
                                Qt::NoModifier);
        Press(Qt::Key_Return);
    }
    ASSERT_EQ(ReportArea(), "σσσσσσσσσσ\nσσσσσσσσσσ\nσσσσσσσσσσ\n");
    Click(FieldWidget(1));
    TypeUpperTriangle(kDiagonal);
    Press(Qt::Key_Return);
    EXPECT_EQ(TopLine(), std::make_pair(33, std::string("Matrix as entered:")));
}

// Notes that end in a long paragraph with no line end: the report continues that paragraph's last
// shown line, and that line comes to the top, not the paragraph's first.
TEST_F(RunViewTest, AReportAfterALongParagraphShowsTheLineItBeginsOn) {
    std::string notes;
    for (int word = 0; word < 80; ++word)
        notes += "word" + std::to_string(word) + " ";
    const int reportAt = 10 * 6 + 70 * 7; // "word0 " to "word9 ", then "word10 " to "word79 "
    auto* edit = qobject_cast<QPlainTextEdit*>(window->TextArea1()->NativeWidget());
    Click(edit);
    QGuiApplication::clipboard()->setText(QString::fromStdString(notes));
    Press(Qt::Key_V, Qt::ControlModifier);
    // Where the report's first character shows, from the top of the area's view.
    const auto reportTop = [&] {
        QTextCursor report(edit->document());
        report.setPosition(reportAt);
        return edit->cursorRect(report).top();
    };
    const int lineSpacing = edit->fontMetrics().lineSpacing();
    ASSERT_GT(reportTop(), 2 * lineSpacing) << "the paragraph wraps";

    Click(FieldWidget(1));
    TypeUpperTriangle(kDiagonal);
    Press(Qt::Key_Return);
    ASSERT_EQ(ReportArea().substr(notes.size(), 18), "Matrix as entered:");
    EXPECT_GE(reportTop(), 0);
    EXPECT_LT(reportTop(), lineSpacing) << "the report's first line is the top one";
}

} // namespace
