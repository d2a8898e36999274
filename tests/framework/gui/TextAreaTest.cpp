// The text area: its text in and out, where appended text goes and where it shows.

#include "WindowFixtures.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

namespace {

class TextAreaTest : public OpenWindowTest {
protected:
    std::shared_ptr<fw::TextArea> Area(const std::string& record = {}) {
        auto area = NewControl<fw::TextArea>("TextArea1");
        fw::SetProperties(*area, record);
        return area;
    }
    static QPlainTextEdit* Edit(const fw::TextArea& area) {
        return qobject_cast<QPlainTextEdit*>(area.NativeWidget());
    }
    // Where the character at UTF-16 position `at` shows, from the top of the area's view.
    static int Top(const QPlainTextEdit& edit, int at) {
        QTextCursor cursor(edit.document());
        cursor.setPosition(at);
        return edit.cursorRect(cursor).top();
    }
};

TEST_F(TextAreaTest, AppendTextLeavesTheUsersCaretAndSelectionAlone) {
    auto area = Area();
    QPlainTextEdit* edit = Edit(*area);
    area->Text("notes\nmore");
    area->SetFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return area->HasFocus(); }));

    QTextCursor selection(edit->document());
    selection.setPosition(2);
    selection.setPosition(4, QTextCursor::KeepAnchor);
    edit->setTextCursor(selection);
    area->AppendText("Matrix as entered:\n");
    EXPECT_EQ(area->Text(), "notes\nmoreMatrix as entered:\n");
    EXPECT_EQ(edit->textCursor().anchor(), 2);
    EXPECT_EQ(edit->textCursor().position(), 4);

    // A caret at the very end stays where the user left it, before the new text.
    QTextCursor caret(edit->document());
    caret.setPosition(10);
    edit->setTextCursor(caret);
    area->AppendText("1st invariant = \t3\n");
    EXPECT_EQ(edit->textCursor().position(), 10);
    EXPECT_FALSE(edit->textCursor().hasSelection());
    QTest::keyClicks(edit, "!");
    EXPECT_EQ(area->Text(), "notes\nmore!Matrix as entered:\n1st invariant = \t3\n");
}

// The appended text begins on a line as the area shows its lines: after a paragraph that wraps, and
// on the last line of the paragraph that it continues, not on that paragraph's first. Lines typed
// above it since move it down with the text.
TEST_F(TextAreaTest, TheLastAppendBeginsOnTheLineAsShownAndMovesWithTheText) {
    auto area = Area(fw::PropertyRecord().Integer("Height", 80).Bytes());
    QPlainTextEdit* edit = Edit(*area);
    EXPECT_EQ(area->LineNumOfLastAppend(), 0) << "before any";
    // A character of two UTF-16 units first, then a paragraph far too long for the width, with no
    // line end: the report continues its last line.
    std::string notes = "\xF0\x9F\x98\x80 first\n";
    for (int word = 0; word < 40; ++word)
        notes += "word" + std::to_string(word) + " ";
    area->Text(notes);
    std::string report = "Matrix as entered:\n";
    for (int line = 0; line < 30; ++line)
        report += "line " + std::to_string(line) + "\n";
    area->AppendText(report);
    const int reportAt = 9 + 270; // "😀 first" and its line end; the forty words

    ASSERT_GT(Top(*edit, reportAt) - Top(*edit, 9), edit->fontMetrics().lineSpacing()) << "it wraps";

    const std::int64_t line = area->LineNumOfLastAppend();
    area->ScrollPosition(line);
    EXPECT_EQ(area->ScrollPosition(), line);
    EXPECT_GE(Top(*edit, reportAt), 0);
    EXPECT_LT(Top(*edit, reportAt), edit->fontMetrics().lineSpacing()) << "on the top line shown";

    area->SetFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return area->HasFocus(); }));
    QTest::keyClick(edit, Qt::Key_Home, Qt::ControlModifier);
    for (const char* typed : {"a", "b"}) {
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    EXPECT_EQ(area->LineNumOfLastAppend(), line + 2);

    // Past the end: as far as the text allows, its last line showing.
    area->ScrollPosition(10000);
    QTextCursor end(edit->document());
    end.movePosition(QTextCursor::End);
    EXPECT_LT(edit->cursorRect(end).bottom(), edit->viewport()->height());
    EXPECT_GT(area->ScrollPosition(), line);
}

// Text appended below leaves the part of the area the user scrolled to in view.
TEST_F(TextAreaTest, AppendTextLeavesTheViewWhereTheUserScrolledIt) {
    auto area = Area(fw::PropertyRecord().Integer("Height", 80).Bytes());
    QPlainTextEdit* edit = Edit(*area);
    std::string text;
    for (int line = 0; line < 30; ++line)
        text += "line " + std::to_string(line) + "\n";
    area->Text(text);
    area->SetFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return area->HasFocus(); }));
    QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier); // the caret at the very end
    area->ScrollPosition(10);
    area->AppendText("Matrix as entered:\n\n\t3\t0\t0\n");
    EXPECT_EQ(area->ScrollPosition(), 10);
    EXPECT_EQ(edit->cursorForPosition(QPoint(1, 1)).block().text(), "line 10");
}

} // namespace
