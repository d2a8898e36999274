// The text area: its text in and out, where appended text goes and where it shows.

#include "WindowFixtures.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include <string>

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
    // How many lines the paragraph holding UTF-16 position `at` shows on, as laid out now.
    static int ShownLineCount(const QPlainTextEdit& edit, int at) {
        const QTextBlock block = edit.document()->findBlock(at);
        if (auto* layout = qobject_cast<QPlainTextDocumentLayout*>(edit.document()->documentLayout()))
            layout->ensureBlockLayout(block);
        return block.layout()->lineCount();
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

// The area's text in UTF-8, from Text and from WriteText alike: a character at each edge of the one-,
// two-, three- and four-byte forms by its own bytes, the characters that Qt's plain text would change
// as they are, a paragraph break as a line end, and half of a surrogate pair, which is no character,
// as U+FFFD. What goes in is UTF-16, as the area holds it.
TEST_F(TextAreaTest, TheTextGoesOutInUtf8CharacterForCharacter) {
    struct Case {
        const char* what;
        std::u16string units;
        std::string bytes;
    };
    const Case cases[] = {
        {"U+007F, U+0080", {u'<', 0x7F, 0x80, u'>'}, "<\x7F\xC2\x80>"},
        {"U+07FF, U+0800", {u'<', 0x7FF, 0x800, u'>'}, "<\xDF\xBF\xE0\xA0\x80>"},
        {"U+FFFF, U+10000, U+10FFFF",
         {u'<', 0xFFFF, 0xD800, 0xDC00, 0xDBFF, 0xDFFF, u'>'},
         "<\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF>"},
        {"a high half, a low half, a low before a high",
         {u'<', 0xD83D, u'>', 0xDE00, u'>', 0xDE00, 0xD83D, u'>'},
         "<\xEF\xBF\xBD>\xEF\xBF\xBD>\xEF\xBF\xBD\xEF\xBF\xBD>"},
        {"U+00A0, U+202F, U+2028, U+200B, U+FEFF, U+2060, Tab",
         {u'<', 0xA0, 0x202F, 0x2028, 0x200B, 0xFEFF, 0x2060, u'\t', u'>'},
         "<\xC2\xA0\xE2\x80\xAF\xE2\x80\xA8\xE2\x80\x8B\xEF\xBB\xBF\xE2\x81\xA0\t>"},
        {"paragraphs", {u'a', 0x2029, 0x2029, u'b'}, "a\n\nb"},
    };
    auto area = Area();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Edit(*area)->setPlainText(QStringView(c.units).toString());
        EXPECT_EQ(area->Text(), c.bytes);
        std::string written;
        area->WriteText([&](const std::string& piece) { written += piece; });
        EXPECT_EQ(written, c.bytes);
    }
}

// Digits that no line may be broken in, grouped by characters that join: the run shows whole on one
// line (reached with the horizontal scroll bar), where Qt's wrapping at word boundaries would take time
// that grows with the square of its length. Grouped by blanks, the same digits wrap at the blanks.
TEST_F(TextAreaTest, DigitsGroupedByJoiningCharactersShowOnOneLine) {
    struct Case {
        const char* what;
        char16_t separator;
        bool oneLine;
    };
    const Case cases[] = {
        {"U+00A0", 0xA0, true},   {"U+202F", 0x202F, true}, {"U+2007", 0x2007, true},
        {"U+2060", 0x2060, true}, {"U+FEFF", 0xFEFF, true}, {"a blank", u' ', false},
    };
    auto area = Area(fw::PropertyRecord().Boolean("ScrollBarHorizontal", true).Bytes());
    QPlainTextEdit* edit = Edit(*area);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 3,000 groups of three digits: 11,999 characters, beyond the 10,000 of a long run.
        QString digits = QStringLiteral("123");
        for (int group = 1; group < 3000; ++group)
            digits += QChar(c.separator) + QStringLiteral("456");
        edit->setPlainText(QString());
        area->AppendText(("Value:\n" + digits).toStdString());
        const int lines = ShownLineCount(*edit, 7);
        if (c.oneLine) {
            EXPECT_EQ(lines, 1);
            EXPECT_GT(edit->horizontalScrollBar()->maximum(), 0);
        } else {
            EXPECT_GT(lines, 20) << "wrapped at the blanks";
            EXPECT_EQ(edit->horizontalScrollBar()->maximum(), 0);
        }
    }
}

// A blank typed into a long run is looked at as a deletion is: once no run is long, lines wrap again,
// and while another paragraph still holds one they do not.
TEST_F(TextAreaTest, ABlankTypedIntoALongRunBringsWrappingBackOnceNoneIsLeft) {
    auto area = Area(fw::PropertyRecord().Boolean("ScrollBarHorizontal", true).Bytes());
    QPlainTextEdit* edit = Edit(*area);
    const std::string run(15000, '7');
    area->Text(run + "\n" + run);
    area->SetFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return area->HasFocus(); }));
    ASSERT_EQ(ShownLineCount(*edit, 0), 1);
    ASSERT_EQ(ShownLineCount(*edit, 15001), 1);
    const auto typeBlankAt = [&](int at) {
        QTextCursor caret(edit->document());
        caret.setPosition(at);
        edit->setTextCursor(caret);
        QTest::keyClick(edit, Qt::Key_Space);
    };
    typeBlankAt(7500);
    EXPECT_EQ(ShownLineCount(*edit, 0), 1) << "the second paragraph still holds a long run";
    typeBlankAt(15002 + 7500);
    EXPECT_GT(ShownLineCount(*edit, 0), 1);
    EXPECT_GT(ShownLineCount(*edit, 15002), 1);
    EXPECT_EQ(edit->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(area->Text(), std::string(7500, '7') + " " + std::string(7500, '7') + "\n" +
                                std::string(7500, '7') + " " + std::string(7500, '7'));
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
