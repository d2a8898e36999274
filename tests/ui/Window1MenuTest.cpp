// Save Text and Paste Matrix through their shortcuts, and the menu-item accessors.

#include "FileSizeLimit.h"
#include "GoldenReports.h"
#include "Watchdog.h"
#include "Window1Fixture.h"
#include "ui/FileTypes1.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <functional>

namespace {

using golden::kDiagonal;
using golden::kDiagonalReport;
using golden::kSavedHeader;
using golden::kSavedRule;

class Window1MenuTest : public Window1Fixture {
protected:
    void SetUp() override {
        Window1Fixture::SetUp();
        FileTypes1::Initialize(); // the file type that start-up registers
    }
    void Calculate(bool altDown) {
        services->altDown = altDown;
        Click(FieldWidget(1));
        TypeUpperTriangle(kDiagonal);
        Press(Qt::Key_Return);
    }
    // Ctrl+S (Cmd+S on macOS), answered in the save dialog with a file in a fresh folder.
    std::string SaveByShortcut() { return SaveTextTo(dir_.filePath("report.txt").toStdString()); }
    std::string TableLine(std::int64_t row) const {
        const auto list = window->Listbox1();
        std::string line;
        for (std::int64_t column = 0; column < list->ColumnCount(); ++column) {
            if (column > 0)
                line += '\t';
            line += list->Cell(row, column);
        }
        return line;
    }
    QTemporaryDir dir_;
};

TEST_F(Window1MenuTest, SaveTextWritesTheTableARuleAndTheWholeReportArea) {
    Calculate(false);
    const std::string saved = SaveByShortcut();
    ASSERT_EQ(services->saveDialogs.size(), 1u);
    EXPECT_EQ(services->saveDialogs[0].defaultName, "Quarvel output.txt");
    EXPECT_EQ(saved, Lines({kSavedHeader, "1\t3\t1\t0\t0", "2\t2\t0\t1\t0", "3\t1\t0\t0\t1", "\t\t\t\t",
                            kSavedRule, ""}) +
                         kDiagonalReport);
    EXPECT_EQ(window->Listbox1()->ListCount(), 4) << "saving changes nothing";
}

TEST_F(Window1MenuTest, SaveTextOfAnUntouchedWindowHoldsHeaderAndRule) {
    EXPECT_EQ(SaveByShortcut(), Lines({kSavedHeader, kSavedRule}) + fw::EndOfLine());
}

// What the user put into the area is saved as it stands, byte for byte: no-break spaces, a line
// separator and format characters as themselves, a Tab, a character beyond the basic plane. Only a
// paragraph break becomes a line end, and a paragraph separator, typed or pasted, starts a paragraph
// as the area shows it. Notes that end in half of a surrogate pair (a character cut in two by the
// program it was copied from) are saved, the half as U+FFFD.
TEST_F(Window1MenuTest, SaveTextWritesEveryCharacterOfTheNotesAsItself) {
    auto* edit = qobject_cast<QPlainTextEdit*>(window->TextArea1()->NativeWidget());
    Click(edit);
    QGuiApplication::clipboard()->setText(QString::fromUtf8("Note:\xC2\xA0"
                                                            "100\xC2\xA0%\xE2\x80\xA8second line"));
    Press(Qt::Key_V, Qt::ControlModifier);
    Press(Qt::Key_Tab);
    // U+202F, U+200B, U+FEFF, an emoji and U+2029, as keyboards and input methods send them.
    for (const char16_t* typed : {u"\u202F", u"\u200B", u"\uFEFF", u"\U0001F600", u"\u2029"})
        QTest::sendKeyEvent(QTest::Click, Focused(), Qt::Key_unknown, QStringView(typed).toString(),
                            Qt::NoModifier);
    Type("end");
    QGuiApplication::clipboard()->setText(QString::fromUtf8("x\xE2\x80\xA9y") + QChar(0xD83D));
    Press(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(edit->document()->blockCount(), 3);

    const std::string notes =
        "Note:\xC2\xA0"
        "100\xC2\xA0%\xE2\x80\xA8second line\t\xE2\x80\xAF\xE2\x80\x8B\xEF\xBB\xBF\xF0\x9F\x98\x80\n"
        "endx\n"
        "y\xEF\xBF\xBD";
    const testing_support::Watchdog watchdog("Save Text", std::chrono::seconds(10));
    EXPECT_EQ(SaveByShortcut(), Lines({kSavedHeader, kSavedRule, ""}) + notes);
    EXPECT_EQ(window->TextArea1()->Text(), notes);
}

// Long notes go out in pieces: a character of two UTF-16 units across the end of a piece stays whole.
TEST_F(Window1MenuTest, SaveTextKeepsACharacterWholeWhereLongNotesArePartedForWriting) {
    for (const std::size_t before : {16382u, 16383u, 16384u}) {
        const std::string notes = std::string(before, 'a') + "\xF0\x9F\x98\x80"
                                                             "b"; // 😀
        window->TextArea1()->Text(notes);
        EXPECT_TRUE(SaveByShortcut() == Lines({kSavedHeader, kSavedRule, ""}) + notes)
            << before << " units before it";
    }
}

TEST_F(Window1MenuTest, SaveTextWritesAllSevenColumnsAfterARunWithAlt) {
    Calculate(false);
    services->altDown = true;
    Press(Qt::Key_Return); // the same matrix again
    // The first run's angle cells were written while five columns showed.
    const std::vector<std::string> run = {"1\t3\t1\t0\t0\t000\t000", "2\t2\t0\t1\t0\t090\t000",
                                          "3\t1\t0\t0\t1\t090\t090", "\t\t\t\t\t\t"};
    EXPECT_EQ(SaveByShortcut(), Lines({kSavedHeader, run[0], run[1], run[2], run[3], run[0], run[1], run[2],
                                       run[3], kSavedRule, ""}) +
                                    kDiagonalReport + kDiagonalReport);
}

TEST_F(Window1MenuTest, CancellingTheSaveDialogWritesNothing) {
    EXPECT_FALSE(window->FilesaveText_Action());
    Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(services->saveDialogs.size(), 2u) << "the shortcut reaches the handler too";
    EXPECT_TRUE(QDir(dir_.path()).isEmpty());
}

// A full disk while saving: the save fails with the reason, and the old file, the table and the
// notes all stay as they were.
TEST_F(Window1MenuTest, SaveTextThatFailsKeepsTheOldFileAndTheWindowAndSaysWhy) {
    Calculate(false);
    Click(window->TextArea1()->NativeWidget());
    Type("my notes");
    const std::string area = ReportArea();
    const std::string table = TableLine(0) + TableLine(1) + TableLine(2);
    const QString path = dir_.filePath("report.txt");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older report\n");
    }
    services->saveAnswers.push_back(path.toStdString());
    {
        testing_support::FileSizeLimit limit(100);
        Press(Qt::Key_S, Qt::ControlModifier);
    }

    EXPECT_EQ(services->messages,
              std::vector<std::string>{"An exception of class IOException was not handled.\n\n"
                                       "cannot save \"" +
                                       path.toStdString() + "\": File too large"});
    EXPECT_EQ(testing_support::FileContents(path.toStdString()), "an older report\n");
    EXPECT_EQ(
        QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        QStringList{"report.txt"});
    EXPECT_EQ(window->Listbox1()->ListCount(), 4);
    EXPECT_EQ(TableLine(0) + TableLine(1) + TableLine(2), table);
    EXPECT_EQ(ReportArea(), area);
    EXPECT_NE(area.find("my notes"), std::string::npos);
    EXPECT_TRUE(window->NativeWindow()->isVisible());
}

TEST_F(Window1MenuTest, PasteMatrixFillsTheFieldsAsTheyStand) {
    services->clipboard = "1\t2,5\t3\r\n4\t 5\t6\r\n7\t8\t9";
    Press(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(FieldTexts(), "1|2,5|3|4| 5|6|7|8|9");
    EXPECT_TRUE(services->messages.empty());
    EXPECT_EQ(window->Listbox1()->ListCount(), 0) << "pasting does not calculate";
}

TEST_F(Window1MenuTest, PasteMatrixNeitherMirrorsNorMovesTheFocus) {
    QTest::keyClicks(FieldWidget(9), "k");
    services->clipboard = "1,2\n3,4\n";
    EXPECT_TRUE(window->EditPasteMatrix_Action());
    EXPECT_EQ(FieldTexts(), "1|2||3|4||||k");
    EXPECT_EQ(Focused(), FieldWidget(1));
}

TEST_F(Window1MenuTest, PasteMatrixRejectsATextWithoutSeparators) {
    QTest::keyClicks(FieldWidget(1), "k");
    services->clipboard = "1 2 3";
    EXPECT_FALSE(window->EditPasteMatrix_Action());
    Press(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(services->messages,
              std::vector<std::string>(2, "The clipboard does not contain a recognizable matrix!"));
    EXPECT_EQ(FieldTexts(), "k||||||||");
}

TEST_F(Window1MenuTest, MenuItemAccessorsGiveTheBarsEntries) {
    using Accessor = std::function<std::shared_ptr<fw::MenuItem>(const Window1&)>;
    const std::pair<const char*, Accessor> accessors[] = {
        {"WindowMenu", &Window1::WindowMenu},
        {"WindowAboutQuarvel", &Window1::WindowAboutQuarvel},
        {"WindowQuarvel", &Window1::WindowQuarvel},
        {"EditMenu", &Window1::EditMenu},
        {"EditSelectAll", &Window1::EditSelectAll},
        {"EditSeparator2", &Window1::EditSeparator2},
        {"EditClear", &Window1::EditClear},
        {"EditPasteMatrix", &Window1::EditPasteMatrix},
        {"EditPaste", &Window1::EditPaste},
        {"EditCopy", &Window1::EditCopy},
        {"EditCut", &Window1::EditCut},
        {"EditSeparator1", &Window1::EditSeparator1},
        {"EditUndo", &Window1::EditUndo},
        {"FileMenu", &Window1::FileMenu},
        {"FileQuit", &Window1::FileQuit},
        {"FileSaveText", &Window1::FileSaveText},
    };
    const auto bar = window->MenuBar();
    ASSERT_NE(bar, nullptr);
    for (const auto& [name, accessor] : accessors) {
        const auto item = accessor(*window);
        ASSERT_TRUE(item) << name;
        EXPECT_EQ(item->Name(), name);
        EXPECT_EQ(item, bar->Lookup(name)) << name << ": the entry of the window's own bar";
        EXPECT_EQ(accessor(*window), item) << name;
    }
}

} // namespace
