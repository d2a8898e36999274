// A long session and a long value: what the user sees after many runs, a value of tens of thousands of
// digits in the report, the report area's wrapping around it, and the caret along it.

#include "GoldenReports.h"
#include "Window1Fixture.h"
#include "ui/FileTypes1.h"

#include <QMainWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>

namespace {

using golden::kDiagonal;
using golden::kDiagonalReport;
using golden::kSavedHeader;
using golden::kSavedRule;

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
    // The lines the block holding `text` shows, as laid out now.
    QStringList ShownLines(const std::string& text) const {
        const QTextBlock block = Edit()->document()->find(QString::fromStdString(text)).block();
        EXPECT_TRUE(block.isValid()) << text;
        QStringList lines;
        if (!block.isValid())
            return lines;
        if (auto* plain = qobject_cast<QPlainTextDocumentLayout*>(Edit()->document()->documentLayout()))
            plain->ensureBlockLayout(block);
        const QTextLayout* layout = block.layout();
        for (int n = 0; n < layout->lineCount(); ++n)
            lines << block.text().mid(layout->lineAt(n).textStart(), layout->lineAt(n).textLength());
        return lines;
    }
    // 20,000 digits after "0.", grouped in threes by separator.
    static std::string GroupedValue(const std::string& separator) {
        std::string value = "0.123";
        for (int group = 1; group < 6667; ++group)
            value += separator + "456";
        return value;
    }
    // Calculate with value as the first entry of a diagonal matrix (3, 2, 1 below it).
    void CalculateWithFirstEntry(const std::string& value) {
        const char* const others[9] = {"", "0", "0", "0", "2", "0", "0", "0", "1"};
        for (int n = 2; n <= 9; ++n)
            Field(n)->Text(others[n - 1]);
        Field(1)->Text(value);
        Click(FieldWidget(1));
        Press(Qt::Key_Return);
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
    // The notes are 20 units ("Notes: é σ € " 13, the emoji 2, " end" and the line end 5), each
    // report 171: the fortieth starts at 20 + 39 × 171.
    EXPECT_EQ(TopLine(), std::make_pair(6689, std::string("Matrix as entered:")));
    EXPECT_EQ(Edit()->textCursor().position(), 20) << "the caret stays after the notes";
    EXPECT_FALSE(Edit()->textCursor().hasSelection());

    std::string reports;
    for (int run = 1; run <= 40; ++run)
        reports += kDiagonalReport;
    ASSERT_EQ(window->TextArea1()->Text(), notes + reports);
    const std::string saved = SaveTextTo(dir_.filePath("session.txt").toStdString());
    const std::string tail = Lines({"3\t1\t0\t0\t1", "\t\t\t\t", kSavedRule, ""}) + notes + reports;
    ASSERT_GE(saved.size(), tail.size());
    EXPECT_EQ(saved.substr(0, kSavedHeader.size() + 1), kSavedHeader + "\n");
    EXPECT_TRUE(saved.substr(saved.size() - tail.size()) == tail) << "the table's end, the rule and the area";
    // Header 38, per run three rows of 10 and a blank row of 5, rule 49, empty line 1, notes 26, and
    // the reports: 38 + 40 × 35 + 49 + 1 + 26 + 40 × 171 bytes.
    EXPECT_EQ(saved.size(), 8354u);
}

// A value longer than any line, grouped in threes by narrow no-break spaces as many locales write
// long numbers, in the report: it shows whole on its line, reached with the horizontal scroll bar, and
// while it is there no line of the area is wrapped. Once it is gone, ordinary wrapping returns.
TEST_F(LongSessionTest, ALongValueShowsWholeAndWrappingReturnsOnceItIsGone) {
    const std::string value = GroupedValue("\xE2\x80\xAF"); // U+202F
    CalculateWithFirstEntry(value);

    const std::string line = "\t" + value + "\t0\t0";
    const std::string report = window->TextArea1()->Text();
    EXPECT_NE(report.find(Lines({"Matrix as entered:", "", line, "\t0\t2\t0"})), std::string::npos);
    EXPECT_EQ(TopLine(), std::make_pair(0, std::string("Matrix as entered:")));
    const QStringList shown = ShownLines(value);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].toStdString() == line) << "the value shows whole on its line";
    EXPECT_GT(Edit()->horizontalScrollBar()->maximum(), 0);

    const std::string sentence = "Ordinary notes wrap at the blanks between their words, unless a value "
                                 "too long for any line stands in the area beside them.";
    const std::string word(200, 'w');
    window->TextArea1()->AppendText(sentence + "\n" + word + "\n");
    EXPECT_EQ(ShownLines(sentence).size(), 1);
    EXPECT_EQ(ShownLines(word).size(), 1);

    // The window made wider meanwhile, then the long value deleted by the user's keys: a sentence wraps
    // at its blanks, at the area's new width, and a word wider than the area breaks anywhere.
    const int narrower = Edit()->viewport()->width();
    QMainWindow* native = window->NativeWindow();
    native->resize(native->width() + 200, native->height());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Edit()->viewport()->width() > narrower + 150; }));
    Click(Edit());
    Press(Qt::Key_A, Qt::ControlModifier);
    Press(Qt::Key_Delete);
    ASSERT_EQ(window->TextArea1()->Text(), "");
    window->TextArea1()->AppendText(sentence + "\n" + word + "\n");
    const QStringList wrapped = ShownLines(sentence);
    ASSERT_GT(wrapped.size(), 1);
    for (qsizetype n = 0; n + 1 < wrapped.size(); ++n)
        EXPECT_TRUE(wrapped[n].endsWith(u' ')) << wrapped[n].toStdString();
    EXPECT_EQ(wrapped.join(QString()).toStdString(), sentence);
    EXPECT_GT(Edit()->fontMetrics().horizontalAdvance(wrapped[0]), narrower) << "wrapped at the new width";
    EXPECT_GT(ShownLines(word).size(), 1) << "a word wider than the area breaks anywhere";

    // A long value set as the area's whole text shows whole on its line too.
    window->TextArea1()->Text(word + "\n" + value);
    EXPECT_EQ(ShownLines(value).size(), 1);
    EXPECT_EQ(ShownLines(word).size(), 1);
}

// On the line of a long value grouped by no-break spaces, End and typing take the view sideways with
// the caret: what the user types shows where it goes, and Home takes the view back.
TEST_F(LongSessionTest, TheViewFollowsTheCaretAlongALongValue) {
    const std::string value = GroupedValue("\xC2\xA0"); // U+00A0
    CalculateWithFirstEntry(value);
    QPlainTextEdit* edit = Edit();
    const QScrollBar* sideways = edit->horizontalScrollBar();
    // The caret shows inside the view, at the place of the character it stands before.
    const auto expectCaretShown = [&](const char* where) {
        SCOPED_TRACE(where);
        const QRect caret = edit->cursorRect();
        EXPECT_TRUE(edit->viewport()->rect().contains(caret.center()));
        EXPECT_EQ(edit->cursorForPosition(caret.center()).position(), edit->textCursor().position());
    };

    Click(edit);
    Press(Qt::Key_Home, Qt::ControlModifier);
    Press(Qt::Key_Down);
    Press(Qt::Key_Down); // the value's line
    Press(Qt::Key_End);
    EXPECT_GT(sideways->value(), 0);
    expectCaretShown("at the end of the value's line");
    Type("42");
    EXPECT_NE(window->TextArea1()->Text().find("\t" + value + "\t0\t042\n"), std::string::npos);
    EXPECT_EQ(sideways->value(), sideways->maximum());
    expectCaretShown("after what was typed");
    Press(Qt::Key_Home);
    EXPECT_EQ(sideways->value(), 0);
    expectCaretShown("at the start of the line");
}

} // namespace
