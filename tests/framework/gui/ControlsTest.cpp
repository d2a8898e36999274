/*
 * Tests of the framework's window controls (lists, text fields, text areas, group boxes, labels
 * and buttons), checked through the Qt widgets behind them. Each test uses the OpenWindowTest
 * fixture, adds controls by name, applies a property record to each, drives them with QTest mouse
 * and key events, and reads the widget state: model cells, header section sizes, fonts, focus and
 * drawn pixels. Focus changes and resizes take effect through the event loop, so tests wait on
 * them with qWaitFor before checking. The fixture helpers below give each test the same parts list
 * and the same way of reading a list's model.
 */
#include "WindowFixtures.h"

#include "framework/core/Exceptions.h"
#include "framework/core/Text.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <vector>

namespace {

// A made-up parts list: seven headings, of which five show at first.
const std::string kHeadings = "No.\tPart\tΔx\tΔy\tΔz\tBin\tNote";

// Fixture helpers: Add makes and configures a control, PartsList gives the shared
// five-of-seven-column list, and the static readers reach into a list's QTableView and its model.
class ControlsTest : public OpenWindowTest {
protected:
    // NewControl makes the control under the given name, then SetProperties applies the serialized
    // record to it; the record is empty unless the caller passes one.
    template <class C> std::shared_ptr<C> Add(const std::string& name, const std::string& record = {}) {
        auto control = NewControl<C>(name);
        fw::SetProperties(*control, record);
        return control;
    }
    // A 470-wide list that shows five columns, with seven ColumnWidths entries and seven
    // tab-separated headings, so two headings and widths are held for columns not yet shown. The
    // widths text mixes entries with and without a blank after the comma, so both forms are read.
    std::shared_ptr<fw::Listbox> PartsList() {
        return Add<fw::Listbox>("Listbox1",
                                fw::PropertyRecord()
                                    .Integer("Left", 10)
                                    .Integer("Top", 40)
                                    .Integer("Width", 470)
                                    .Integer("Height", 120)
                                    .Integer("ColumnCount", 5)
                                    .Text("ColumnWidths", "8%,15.33%, 15.33%, 15.33%, 15.33%, 15.33%, 15.33%")
                                    .Boolean("HasHeading", true)
                                    .Text("InitialValue", kHeadings)
                                    .Bytes());
    }
    // qobject_cast gives null if the native widget is not a QTableView; the tests dereference the
    // result without checking, so they need every Listbox to be backed by one.
    static QTableView* View(const fw::Listbox& list) {
        return qobject_cast<QTableView*>(list.NativeWidget());
    }
    // Reads the model's default role for the cell, the text the view draws, not the control's own
    // storage.
    static std::string Shown(const QAbstractItemModel& model, int row, int column) {
        return model.data(model.index(row, column)).toString().toStdString();
    }
    // The horizontal header's text for the column, as the view shows it above that column.
    static std::string ShownHeading(const QAbstractItemModel& model, int column) {
        return model.headerData(column, Qt::Horizontal).toString().toStdString();
    }
};

// The model reference is taken once and read after every ColumnCount change, so the view must keep
// the same model object while the list is widened and narrowed.
TEST_F(ControlsTest, AListKeepsCellsBeyondItsShownColumnsAndShowsThemWhenWidened) {
    auto list = PartsList();
    const QAbstractItemModel& model = *View(*list)->model();
    ASSERT_EQ(model.columnCount(), 5);
    EXPECT_EQ(ShownHeading(model, 4), "Δz");
    EXPECT_TRUE(View(*list)->horizontalHeader()->isVisible());

    // The first row gets two values and the second none; the cells not given read back as "".
    list->AddRow(fw::Array<std::string>{"1", "3.5"});
    list->AddRow(fw::Array<std::string>());
    ASSERT_EQ(list->ListCount(), 2);
    // Columns 5 and 6 are past the five shown, yet writes to them are kept and read back.
    list->Cell(0, 5, "123.5");
    list->Cell(0, 6, "12.25");
    EXPECT_EQ(list->Cell(0, 5), "123.5");
    EXPECT_EQ(list->Cell(1, 6), "");
    EXPECT_EQ(Shown(model, 0, 1), "3.5");

    // Widening to seven shows the stored cells and the seventh heading taken from InitialValue.
    list->ColumnCount(7);
    ASSERT_EQ(model.columnCount(), 7);
    EXPECT_EQ(Shown(model, 0, 5), "123.5");
    EXPECT_EQ(Shown(model, 0, 6), "12.25");
    EXPECT_EQ(ShownHeading(model, 6), "Note");

    // Heading and cell changes made while column 6 is hidden show once the list is widened again.
    list->ColumnCount(5);
    list->Heading(6, "Note (°)");
    list->Cell(1, 6, "7");
    list->ColumnCount(7);
    EXPECT_EQ(Shown(model, 0, 6), "12.25");
    EXPECT_EQ(Shown(model, 1, 6), "7");
    EXPECT_EQ(ShownHeading(model, 6), "Note (°)");

    list->HeaderType(6, 1);
    EXPECT_EQ(list->HeaderType(6), 1);
    // Column 9 is past every column and gives header type 0, while row 2 past the two rows throws
    // both on read and on write.
    EXPECT_EQ(list->HeaderType(9), 0);
    EXPECT_THROW(list->Cell(2, 0), fw::OutOfBoundsException);
    EXPECT_THROW(list->Cell(2, 0, "x"), fw::OutOfBoundsException) << "only rows that exist";
    EXPECT_THROW(list->Cell(0, -1), fw::OutOfBoundsException);
    EXPECT_THROW(list->ColumnCount(-1), fw::OutOfBoundsException);
}

// The percentages are of the shown columns' total, so five shown columns of seven still fill the list;
// each width is rounded to the nearest point.
TEST_F(ControlsTest, ColumnWidthsArePercentagesOfTheListsWidth) {
    auto list = PartsList();
    QTableView* view = View(*list);
    const QHeaderView* header = view->horizontalHeader();
    const auto widths = [&] {
        std::vector<int> shown;
        for (int column = 0; column < header->count(); ++column)
            shown.push_back(header->sectionSize(column));
        return shown;
    };
    // The viewport width is the base of the width arithmetic below, so it is checked before any
    // width is compared.
    ASSERT_EQ(view->viewport()->width(), 468);
    // Of 8 + 4 × 15.33 = 69.32: 54.01 and 103.50 (just below one half).
    EXPECT_EQ(widths(), (std::vector<int>{54, 103, 103, 103, 103}));
    list->ColumnCount(7);
    // Of 99.98: 37.45 and 71.76.
    EXPECT_EQ(widths(), (std::vector<int>{37, 72, 72, 72, 72, 72, 72}));
    list->Width(682);
    // The resize goes through the event loop, so the test waits until the viewport is 680 wide and
    // column 1 has grown past its old 72.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return view->viewport()->width() == 680 && header->sectionSize(1) > 72; }));
    // Of 99.98 again, on 680 points: 54.41 and 104.26.
    EXPECT_EQ(widths(), (std::vector<int>{54, 104, 104, 104, 104, 104, 104}));
}

// Widths set by code, past what a record may hold, are held to its bounds: the columns' sum cannot
// overflow, and what is left for the shares is nothing.
TEST_F(ControlsTest, ColumnWidthsBeyondTheirBoundsAreHeldToThem) {
    auto list = PartsList();
    QTableView* view = View(*list);
    QHeaderView* header = view->horizontalHeader();
    ASSERT_GT(view->viewport()->width(), 400);
    // Two widths past the bound, a "*" share, a negative width and 250%. With the first two at
    // 32767 each, the share and the -7 end at 0, and the 250% column takes the viewport's full
    // width.
    list->SetPropertyValue("ColumnWidths",
                           fw::PropertyValue(std::string("2000000000,2000000000, *,-7, 250%")));
    ASSERT_EQ(header->count(), 5);
    EXPECT_EQ(header->sectionSize(0), 32767);
    EXPECT_EQ(header->sectionSize(1), 32767);
    EXPECT_EQ(header->sectionSize(2), 0) << "a share of nothing";
    EXPECT_EQ(header->sectionSize(3), 0);
    EXPECT_EQ(header->sectionSize(4), view->viewport()->width()) << "the whole list";

    // 256 widths of 9,000,000 sum to 2,304,000,000, past the 2,147,483,647 a 32-bit int holds, so
    // this checks that summing the widths does not overflow.
    std::string many;
    for (int column = 0; column < 256; ++column)
        many += "9000000,";
    list->SetPropertyValue("ColumnWidths", fw::PropertyValue(many));
    // Each of the 256 columns is held to 32767, the first and the last alike.
    list->ColumnCount(256);
    ASSERT_EQ(header->count(), 256);
    EXPECT_EQ(header->sectionSize(0), 32767);
    EXPECT_EQ(header->sectionSize(255), 32767);
}

TEST_F(ControlsTest, RowsAreSelectableAndGiveTheirTextForCopy) {
    auto list = PartsList();
    // Three rows with a Greek letter in column 1, so the copied text is checked with non-ASCII
    // cells.
    for (const std::string first : {"1", "2", "3"})
        list->AddRow(fw::Array<std::string>{first, "λ" + first});
    QTableView* view = View(*list);
    // Clicks land in the centre of a row's column 1, a cell every row has text in.
    auto rowCentre = [&](int row) { return view->visualRect(view->model()->index(row, 1)).center(); };
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowCentre(0));
    // A plain click on row 0, then a Ctrl-click on row 2, gives a two-row selection that skips row
    // 1.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(2));
    const std::string eol = fw::EndOfLine();
    // Each selected row gives its five shown cells joined by tabs, then a line ending. The three
    // empty cells make the three trailing tabs.
    EXPECT_EQ(list->SelectedRowsText(), "1\tλ1\t\t\t" + eol + "3\tλ3\t\t\t" + eol);
}

// Pixels of the area drawn in a selection colour of the style, active or inactive.
int HighlightedPixels(const QPlainTextEdit& edit) {
    const QPalette style = QApplication::palette(&edit);
    const QRgb active = style.color(QPalette::Active, QPalette::Highlight).rgb();
    const QRgb inactive = style.color(QPalette::Inactive, QPalette::Highlight).rgb();
    const QImage shot = edit.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (const QRgb pixel = shot.pixel(x, y); pixel == active || pixel == inactive)
                ++count;
    return count;
}

TEST_F(ControlsTest, HideSelectionDrawsTheSelectionOnlyWhileTheAreaHasTheFocus) {
    // The field at Top 150 is the second control the focus moves to.
    auto field = Add<fw::TextField>("TextField1", fw::PropertyRecord().Integer("Top", 150).Bytes());
    for (const bool hide : {true, false}) {
        SCOPED_TRACE(hide ? "HideSelection True" : "HideSelection False");
        const std::string name = hide ? "TextArea1" : "TextArea2";
        auto area = Add<fw::TextArea>(name, fw::PropertyRecord().Boolean("HideSelection", hide).Bytes());
        // The text area's native widget is a QPlainTextEdit here; the pixel count and the
        // selection checks read it directly.
        auto* edit = qobject_cast<QPlainTextEdit*>(area->NativeWidget());
        area->Text("Matrix as entered:\nmy notes");
        area->SetFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return area->HasFocus(); }));
        // Ctrl+A selects everything; Qt's selectedText gives the line break as U+2029, as the next
        // line expects.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        ASSERT_EQ(edit->textCursor().selectedText(), QString("Matrix as entered:\u2029my notes"));
        EXPECT_GT(HighlightedPixels(*edit), 0) << "drawn while the area has the focus";

        // Clicking the field takes the focus from the area while the area's selection stays in
        // place.
        QTest::mouseClick(field->NativeWidget(), Qt::LeftButton);
        ASSERT_TRUE(field->HasFocus());
        if (hide)
            EXPECT_EQ(HighlightedPixels(*edit), 0) << "drawn while another control has the focus";
        else
            EXPECT_GT(HighlightedPixels(*edit), 0) << "hidden without HideSelection";

        // The selection is kept, and drawn again with the focus back.
        area->SetFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return area->HasFocus(); }));
        EXPECT_EQ(edit->textCursor().selectedText(), QString("Matrix as entered:\u2029my notes"));
        EXPECT_GT(HighlightedPixels(*edit), 0);
        // Both areas are made with no Left or Top, so the first is hidden before the second is
        // made in the same place.
        area->Visible(false);
    }
}

TEST_F(ControlsTest, ATabGoesIntoATextAreaThatAcceptsTabs) {
    // The area is made with AcceptTabs on, and the field below it is where Tab leads once
    // AcceptTabs is off.
    auto area = Add<fw::TextArea>("TextArea1", fw::PropertyRecord().Boolean("AcceptTabs", true).Bytes());
    auto field = Add<fw::TextField>("TextField1", fw::PropertyRecord().Integer("Top", 120).Bytes());
    area->SetFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return area->HasFocus(); }));
    QTest::keyClicks(area->NativeWidget(), "a");
    QTest::keyClick(area->NativeWidget(), Qt::Key_Tab);
    QTest::keyClicks(area->NativeWidget(), "b");
    // The Tab key went into the text as a character, and the focus stayed on the area.
    EXPECT_EQ(area->Text(), "a\tb");
    EXPECT_TRUE(area->HasFocus());

    // With AcceptTabs off, Tab moves the focus to the field and the text is left as it was.
    area->SetPropertyValue("AcceptTabs", false);
    QTest::keyClick(area->NativeWidget(), Qt::Key_Tab);
    EXPECT_EQ(area->Text(), "a\tb");
    EXPECT_TRUE(field->HasFocus());
}

TEST_F(ControlsTest, AControlInAGroupBoxLiesInsideItAtWindowCoordinates) {
    auto group = Add<fw::GroupBox>("GroupBox1", fw::PropertyRecord()
                                                    .Integer("Left", 30)
                                                    .Integer("Top", 60)
                                                    .Integer("Width", 300)
                                                    .Integer("Height", 120)
                                                    .Text("Caption", "Offsets")
                                                    .Boolean("Bold", true)
                                                    .Bytes());
    // Left and Top are given in window coordinates even though the field's parent is GroupBox1;
    // the checks below show it at exactly those window coordinates.
    auto field = Add<fw::TextField>("TextField1", fw::PropertyRecord()
                                                      .Integer("Left", 45)
                                                      .Integer("Top", 90)
                                                      .Integer("Width", 95)
                                                      .Integer("Height", 24)
                                                      .Text("InitialParent", "GroupBox1")
                                                      .Bytes());
    auto* box = qobject_cast<QGroupBox*>(group->NativeWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title(), "Offsets");
    EXPECT_EQ(field->NativeWidget()->parentWidget(), box);
    EXPECT_TRUE(field->NativeWidget()->isVisible());
    EXPECT_EQ(ShownRect(*window, *field), QRect(45, 90, 95, 24));
    EXPECT_EQ(field->Left(), 45);
    EXPECT_EQ(field->Top(), 90);
    EXPECT_TRUE(box->font().bold());
    EXPECT_FALSE(field->NativeWidget()->font().bold()) << "the group's bold caption is not its fields' font";

    // Moving the group 10 to the right moves its field with it, so the field's window Left goes
    // from 45 to 55.
    group->Left(40);
    EXPECT_EQ(field->Left(), 55);
    EXPECT_EQ(ShownRect(*window, *field), QRect(55, 90, 95, 24));
    field->Top(100);
    EXPECT_EQ(ShownRect(*window, *field), QRect(55, 100, 95, 24));

    // A parent name that matches no control raises a RuntimeException.
    EXPECT_THROW(field->InitialParent("GroupBox9"), fw::RuntimeException);
}

TEST_F(ControlsTest, ALabelShowsItsTextAsDesigned) {
    // TextAlign 1 draws the text centred and TextAlign 2 draws it right-aligned, as the checks on
    // the two labels show.
    auto title = Add<fw::Label>("Title", fw::PropertyRecord()
                                             .Boolean("Multiline", false)
                                             .Text("Text", "Sketch")
                                             .Integer("TextAlign", 1)
                                             .Boolean("Bold", true)
                                             .Single("TextSize", 20)
                                             .Bytes());
    auto description = Add<fw::Label>("Notes", fw::PropertyRecord()
                                                   .Integer("Top", 40)
                                                   .Integer("Width", 300)
                                                   .Boolean("Multiline", true)
                                                   .Text("Text", "Notes on a sketch,  two blanks")
                                                   .Integer("TextAlign", 2)
                                                   .Bytes());
    auto* big = qobject_cast<QLabel*>(title->NativeWidget());
    auto* wrapped = qobject_cast<QLabel*>(description->NativeWidget());
    EXPECT_EQ(big->text(), "Sketch");
    EXPECT_TRUE(big->font().bold());
    // TextSize is set as a pixel size, so 20 in the design is 20 pixels on screen.
    EXPECT_EQ(big->font().pixelSize(), 20) << "a design's points are screen pixels";
    EXPECT_TRUE(big->alignment() & Qt::AlignHCenter);
    EXPECT_FALSE(big->wordWrap());
    EXPECT_EQ(wrapped->text(), "Notes on a sketch,  two blanks");
    EXPECT_TRUE(wrapped->wordWrap());
    EXPECT_TRUE(wrapped->alignment() & Qt::AlignRight);
    EXPECT_FALSE(wrapped->font().bold());
    // With no TextSize given, the label keeps the application's font size for a QLabel.
    EXPECT_EQ(wrapped->font().pointSizeF(), QApplication::font(wrapped).pointSizeF()) << "TextSize 0";
}

// A multi-line text that overflows its box at the designed size is drawn smaller instead of cut off,
// and gets its designed size back once the box is large enough. A label drawn on one line and then
// made multi-line is fitted anew.
TEST_F(ControlsTest, AMultiLineLabelShrinksItsTextToFitItsBox) {
    // Twelve repeats of a long word wrap over several lines at a width of 200, enough to overflow
    // a box a little shorter than they need.
    std::string words;
    for (int i = 0; i < 12; ++i)
        words += "eigenvalue ";
    auto label = Add<fw::Label>("Label1", fw::PropertyRecord()
                                              .Integer("Width", 200)
                                              .Integer("Height", 400)
                                              .Boolean("Multiline", true)
                                              .Text("Text", words)
                                              .Single("TextSize", 11)
                                              .Bytes());
    auto* native = qobject_cast<QLabel*>(label->NativeWidget());
    ASSERT_EQ(native->font().pixelSize(), 11);
    // The height the text needs at 11 pixels and the label's width; making the box 8 shorter than
    // this forces the text to shrink.
    const int designedHeight = native->heightForWidth(native->width());
    label->Height(designedHeight - 8);
    EXPECT_LT(native->font().pixelSize(), 11);
    EXPECT_LE(native->heightForWidth(native->width()), native->height());
    label->Height(designedHeight);
    // At the needed height the text goes back to exactly 11 pixels, not to some in-between size.
    EXPECT_EQ(native->font().pixelSize(), 11);

    // On one line no fitting is done; turning Multiline back on fits the text again to the shorter
    // box.
    label->SetPropertyValue("MultiLine", fw::PropertyValue(false));
    label->Height(designedHeight - 8);
    ASSERT_EQ(native->font().pixelSize(), 11) << "one line needs no fitting";
    label->SetPropertyValue("MultiLine", fw::PropertyValue(true));
    EXPECT_LT(native->font().pixelSize(), 11);
    EXPECT_LE(native->heightForWidth(native->width()), native->height());
}

// The expected order follows TabIndex within each parent: TextField1 (0), PushButton1 (1), then
// GroupBox1 (2) gives its fields by their own indexes, Inner0 (0) and Inner1 (1), then Listbox1
// (3), and the fifth Tab wraps back to TextField1.
TEST_F(ControlsTest, TabFollowsTabIndexWithinEachParent) {
    // Made in an order that is neither the tab order nor the order on screen.
    auto group = Add<fw::GroupBox>("GroupBox1", fw::PropertyRecord()
                                                    .Integer("Top", 60)
                                                    .Integer("Width", 300)
                                                    .Integer("Height", 100)
                                                    .Integer("TabIndex", 2)
                                                    .Bytes());
    auto inner1 = Add<fw::TextField>("Inner1", fw::PropertyRecord()
                                                   .Integer("Left", 150)
                                                   .Integer("Top", 80)
                                                   .Integer("TabIndex", 1)
                                                   .Text("InitialParent", "GroupBox1")
                                                   .Bytes());
    auto list =
        Add<fw::Listbox>("Listbox1", fw::PropertyRecord().Integer("Top", 200).Integer("TabIndex", 3).Bytes());
    auto inner0 = Add<fw::TextField>("Inner0", fw::PropertyRecord()
                                                   .Integer("Left", 10)
                                                   .Integer("Top", 80)
                                                   .Integer("TabIndex", 0)
                                                   .Text("InitialParent", "GroupBox1")
                                                   .Bytes());
    auto button = Add<fw::PushButton>("PushButton1",
                                      fw::PropertyRecord().Integer("Top", 30).Integer("TabIndex", 1).Bytes());
    auto first = Add<fw::TextField>("TextField1", fw::PropertyRecord().Integer("TabIndex", 0).Bytes());

    first->SetFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->HasFocus(); }));
    std::vector<std::string> visited;
    // Five Tab presses, each followed by a record of every control that reports the focus, so a
    // press that lands nowhere or on two controls shows up in the list.
    for (int i = 0; i < 5; ++i) {
        // The key goes to the widget that has the focus now, as a user's keystroke would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        for (const auto& control : window->Controls())
            if (control->HasFocus())
                visited.push_back(control->Name());
    }
    EXPECT_EQ(visited,
              (std::vector<std::string>{"PushButton1", "Inner0", "Inner1", "Listbox1", "TextField1"}));
}

// Off the Tab chain, a control is passed over by Tab and still takes the focus by a click.
TEST_F(ControlsTest, AControlOffTheTabChainTakesTheFocusByAClick) {
    auto first = Add<fw::TextField>("TextField1", fw::PropertyRecord().Integer("TabIndex", 0).Bytes());
    // TabIndex 1 puts TextField2 between the other two, but TabStop false takes it off the Tab
    // chain.
    auto skipped = Add<fw::TextField>(
        "TextField2",
        fw::PropertyRecord().Integer("Top", 40).Integer("TabIndex", 1).Boolean("TabStop", false).Bytes());
    auto last = Add<fw::TextField>("TextField3",
                                   fw::PropertyRecord().Integer("Top", 80).Integer("TabIndex", 2).Bytes());
    first->SetFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->HasFocus(); }));
    QTest::keyClick(first->NativeWidget(), Qt::Key_Tab);
    EXPECT_TRUE(last->HasFocus());
    // A click still gives the skipped field the focus, and it takes typed text.
    QTest::mouseClick(skipped->NativeWidget(), Qt::LeftButton);
    EXPECT_TRUE(skipped->HasFocus());
    QTest::keyClicks(skipped->NativeWidget(), "typed");
    EXPECT_EQ(skipped->Text(), "typed");
}

// Another window taking the keyboard for a while takes nothing from the control that had it: a field
// raises no LostFocus, and an area that hides its selection away from the focus still shows it.
TEST_F(ControlsTest, AnotherWindowTakingTheKeyboardLeavesTheFocusedControlAsItWas) {
    auto field = Add<fw::TextField>("TextField1", fw::PropertyRecord().Integer("Top", 150).Bytes());
    auto area = Add<fw::TextArea>("TextArea1", fw::PropertyRecord().Boolean("HideSelection", true).Bytes());
    auto* edit = qobject_cast<QPlainTextEdit*>(area->NativeWidget());
    int lost = 0;
    // Counts the field's LostFocus events; the only expected one is when the field gives the focus
    // to the area.
    field->LostFocus.AddHandler([&](fw::TextField&) { ++lost; });
    area->Text("my notes");

    // A second window, built with Constructor, takes the keyboard in between.
    auto other = std::make_shared<fw::Window>();
    other->Constructor();
    // First with the focus in the field, then in the area with everything selected, so both the
    // event count and the drawn selection are checked.
    for (const bool inField : {true, false}) {
        SCOPED_TRACE(inField ? "field" : "area");
        if (inField) {
            field->SetFocus();
            ASSERT_TRUE(QTest::qWaitFor([&] { return field->HasFocus(); }));
        } else {
            area->SetFocus();
            ASSERT_TRUE(QTest::qWaitFor([&] { return area->HasFocus(); }));
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            ASSERT_EQ(edit->textCursor().selectedText(), QString("my notes"));
            ASSERT_EQ(lost, 1) << "the field gave the focus to the area";
        }
        // The count is taken before the other window is activated; activating it and then this
        // window again must leave the count unchanged.
        const int before = lost;
        ShowAndActivate(*other);
        EXPECT_EQ(lost, before);
        if (!inField) {
            EXPECT_GT(HighlightedPixels(*edit), 0) << "the selection shows while another window is active";
        }
        ShowAndActivate(*window);
        EXPECT_EQ(lost, before);
        EXPECT_TRUE(inField ? field->HasFocus() : area->HasFocus());
    }
    other->Close();
}

// A list scrolled past its last row goes as far as it can, and a list of one-row selection keeps one
// row selected. Copy gives the selected rows in the list's order, whatever the order of the clicks.
TEST_F(ControlsTest, AListScrollsAsFarAsItsRowsGoAndCopiesSelectedRowsInOrder) {
    auto list = PartsList();
    for (int row = 1; row <= 30; ++row)
        list->AddRow(fw::Array<std::string>{std::to_string(row), "part " + std::to_string(row)});
    QTableView* view = View(*list);
    // 1000 is past the last scroll position, and the list stops at the furthest one its 30 rows
    // allow.
    list->ScrollPosition(1000);
    // The row one pixel in from the left and two pixels above the bottom edge is the last row
    // shown; row 29 is the thirtieth row.
    const int last = view->indexAt(QPoint(1, view->viewport()->height() - 2)).row();
    EXPECT_EQ(last, 29) << "the last row shows at the bottom";
    EXPECT_GT(list->ScrollPosition(), 0);

    list->ScrollPosition(0);
    auto rowCentre = [&](int row) { return view->visualRect(view->model()->index(row, 1)).center(); };
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowCentre(2));
    // Row 2 is clicked first, then row 0, and the copied text still lists row 0 before row 2.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(0));
    const std::string eol = fw::EndOfLine();
    EXPECT_EQ(list->SelectedRowsText(), "1\tpart 1\t\t\t" + eol + "3\tpart 3\t\t\t" + eol);

    // SelectionType 0 gives one-row selection: the Ctrl-click replaces the earlier row, so only
    // row 0, the last clicked, is copied.
    list->SetPropertyValue("SelectionType", std::int64_t{0});
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowCentre(2));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(0));
    EXPECT_EQ(list->SelectedRowsText(), "1\tpart 1\t\t\t" + eol);
}

// Scrolling to a row moves only up and down: the columns the user scrolled to stay in view.
TEST_F(ControlsTest, ScrollingToARowKeepsTheColumnsInView) {
    // Three 200-wide columns in a 150-wide list, so the list scrolls sideways.
    auto list = Add<fw::Listbox>("Listbox1", fw::PropertyRecord()
                                                 .Integer("Width", 150)
                                                 .Integer("Height", 100)
                                                 .Integer("ColumnCount", 3)
                                                 .Text("ColumnWidths", "200,200,200")
                                                 .Bytes());
    for (int row = 1; row <= 30; ++row)
        list->AddRow(fw::Array<std::string>{std::to_string(row), "a", "b"});
    QTableView* view = View(*list);
    // Scrolling fully to the right puts column 2 at the left edge, as the next check confirms.
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    ASSERT_EQ(view->columnAt(1), 2);
    // Scrolling to row 20 brings it to the top of the view while the horizontal scroll stays where
    // it was.
    list->ScrollPosition(20);
    EXPECT_EQ(view->rowAt(1), 20);
    EXPECT_EQ(view->columnAt(1), 2);
}

} // namespace
