// A long session and a long value: what the user sees after many runs, a value of tens of thousands of
// digits in the report, and the report area's wrapping of ordinary text beside it.

#include "GoldenReports.h"
#include "Window1Fixture.h"
#include "ui/FileTypes1.h"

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

// A value longer than any line, in the report: it stays whole, and the lines around it keep their
// wrapping at word boundaries.
TEST_F(LongSessionTest, ALongValueShowsWholeAndOrdinaryTextStillWrapsAtBlanks) {
    std::string value = "0.";
    while (value.size() < 60000)
        value += "1234567890";
    const char* const others[9] = {"", "0", "0", "0", "2", "0", "0", "0", "1"};
    for (int n = 2; n <= 9; ++n)
        Field(n)->Text(others[n - 1]);
    Field(1)->Text(value);
    Click(FieldWidget(1));
    Press(Qt::Key_Return);

    const std::string line = "\t" + value + "\t0\t0";
    const std::string report = window->TextArea1()->Text();
    EXPECT_NE(report.find(Lines({"Matrix as entered:", "", line, "\t0\t2\t0"})), std::string::npos);
    EXPECT_EQ(TopLine(), std::make_pair(0, std::string("Matrix as entered:")));
    // The value on a line of its own, whole, reached with the horizontal scroll bar.
    const QStringList shown = ShownLines(value);
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0].toStdString(), "\t");
    EXPECT_TRUE(shown[1].toStdString() == value) << "the value shows whole";
    EXPECT_EQ(shown[2].toStdString(), "\t0\t0");
    QTRY_VERIFY(Edit()->horizontalScrollBar()->maximum() > 0);

    // Ordinary notes beside the long value: a long sentence wraps at its blanks, and a word wider
    // than the area goes unbroken while the long value is there, broken as before once it is gone.
    const std::string sentence = "Ordinary notes keep wrapping at the blanks between their words, however "
                                 "long the value above them may be, as they did before.";
    const std::string word(200, 'w');
    window->TextArea1()->AppendText(sentence + "\n" + word + "\n");
    QStringList wrapped = ShownLines(sentence);
    ASSERT_GT(wrapped.size(), 1);
    for (qsizetype n = 0; n + 1 < wrapped.size(); ++n)
        EXPECT_TRUE(wrapped[n].endsWith(u' ')) << wrapped[n].toStdString();
    EXPECT_EQ(wrapped.join(QString()).toStdString(), sentence);
    EXPECT_EQ(ShownLines(word).size(), 1);

    // The long value deleted by the user's keys: a word wider than the area breaks anywhere again.
    Click(Edit());
    Press(Qt::Key_A, Qt::ControlModifier);
    Press(Qt::Key_Delete);
    ASSERT_EQ(window->TextArea1()->Text(), "");
    window->TextArea1()->AppendText(sentence + "\n" + word + "\n");
    wrapped = ShownLines(sentence);
    ASSERT_GT(wrapped.size(), 1);
    for (qsizetype n = 0; n + 1 < wrapped.size(); ++n)
        EXPECT_TRUE(wrapped[n].endsWith(u' ')) << wrapped[n].toStdString();
    EXPECT_GT(ShownLines(word).size(), 1) << "a word wider than the area breaks anywhere";

    // A long value set as the area's whole text is not broken up over a thousand lines either.
    window->TextArea1()->Text(word + "\n" + value);
    const QStringList lines = ShownLines(value);
    EXPECT_LE(lines.size(), 2) << "Qt may break after the \"0.\"";
    EXPECT_TRUE(lines.join(QString()).toStdString() == value);
    EXPECT_EQ(ShownLines(word).size(), 1);
}

} // namespace
