// The splitter between the results table and the report area, driven by real mouse events on the
// window's content area.

#include "Window1Fixture.h"

#include <QMouseEvent>

#include <vector>

namespace {

struct Panes {
    std::int64_t tableHeight, areaTop, areaHeight, gripTop;
    friend bool operator==(const Panes&, const Panes&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Panes& p) {
        return out << "{table height " << p.tableHeight << ", area top " << p.areaTop << ", area height "
                   << p.areaHeight << ", grip top " << p.gripTop << "}";
    }
};

// The design's panes moved by dy: the table's top and the area's bottom stay.
Panes MovedBy(std::int64_t dy) {
    return {91 + dy, 374 + dy, 130 - dy, 366 + dy};
}

class SplitterTest : public Window1Fixture {
protected:
    QWidget* Content() const { return window->ContentArea(); }
    // A move with no button held, delivered to the content area wherever the pointer is.
    void MoveTo(int x, int y) const {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), Content()->mapToGlobal(QPointF(x, y)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Content(), &move);
    }
    void PressAt(int x, int y) const {
        QTest::mousePress(Content(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    }
    void DragTo(int x, int y) const { QTest::mouseMove(Content(), QPoint(x, y)); }
    void ReleaseAt(int x, int y) const {
        QTest::mouseRelease(Content(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    }
    Panes Current() const {
        return {window->Listbox1()->Height(), window->TextArea1()->Top(), window->TextArea1()->Height(),
                window->Separator1()->Top()};
    }
};

TEST_F(SplitterTest, CursorShowsTheSplitterOnlyInsideTheBandAcrossTheTable) {
    struct Move {
        int x, y;
        bool inBand;
    };
    // Alternating, so that every move has to change the cursor.
    const Move moves[] = {{21, 362, true},  {20, 366, false},  {501, 370, true}, {502, 366, false},
                          {100, 366, true}, {100, 361, false}, {100, 362, true}, {100, 371, false}};
    for (const Move& move : moves) {
        MoveTo(move.x, move.y);
        EXPECT_EQ(window->MouseCursor(),
                  move.inBand ? fw::MouseCursor::SplitterNorthSouth : fw::MouseCursor::StandardPointer)
            << "(" << move.x << ", " << move.y << ")";
        EXPECT_EQ(Content()->cursor().shape(), move.inBand ? Qt::SplitVCursor : Qt::ArrowCursor);
    }
    EXPECT_FALSE(window->splitDrag()) << "moving starts no drag";
}

TEST_F(SplitterTest, APressStartsADragOnlyInsideTheBandsHeightRightOfTheTablesLeftEdge) {
    struct Press {
        int x, y;
        bool starts;
    };
    // Right of the table, at the band's height, a press starts a drag although the cursor is the pointer.
    const Press presses[] = {{510, 366, true}, {20, 366, false}, {100, 371, false}, {100, 362, true}};
    for (const Press& press : presses) {
        SCOPED_TRACE(testing::Message() << "(" << press.x << ", " << press.y << ")");
        const Panes before = Current();
        PressAt(press.x, press.y);
        EXPECT_EQ(window->splitDrag(), press.starts);
        DragTo(press.x, press.y + 10);
        ReleaseAt(press.x, press.y + 10);
        EXPECT_FALSE(window->splitDrag());
        if (press.starts) {
            EXPECT_EQ(Current().tableHeight, before.tableHeight + 10);
            // Back to the design for the next press.
            const int grip = static_cast<int>(window->Separator1()->Top());
            PressAt(press.x, grip);
            DragTo(press.x, grip - 10);
            ReleaseAt(press.x, grip - 10);
        }
        EXPECT_EQ(Current(), MovedBy(0));
    }
}

struct DragCase {
    const char* name;
    std::vector<int> steps; // dy of each drag event after the press
    std::int64_t applied;   // the dy whose layout stands at the end
};

void PrintTo(const DragCase& c, std::ostream* out) {
    *out << c.name;
}

const DragCase kDragCases[] = {
    {"Down30", {30}, 30},
    {"AreaDownTo51", {79}, 79},
    {"AreaBelow51Ignored", {80}, 0},
    {"TableDownTo51", {-40}, -40},
    {"TableBelow51Ignored", {-41}, 0},
    {"IgnoredStepIsNotClamped", {30, 100}, 30},
    {"StepBackAfterIgnoredOne", {30, 100, 50}, 50},
    {"NothingAccumulates", {10, 20, 30, -5}, -5},
};

class SplitterDrag : public SplitterTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(SplitterDrag, EachStepMovesBothPanesFromTheGeometryAtThePress) {
    PressAt(100, 366);
    for (int dy : GetParam().steps)
        DragTo(100, 366 + dy);
    EXPECT_EQ(Current(), MovedBy(GetParam().applied));
    ReleaseAt(100, 366);
    EXPECT_EQ(Current(), MovedBy(GetParam().applied)) << "the release moves nothing";
}

INSTANTIATE_TEST_SUITE_P(Window1, SplitterDrag, ::testing::ValuesIn(kDragCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SplitterTest, NoDragAfterTheRelease) {
    PressAt(100, 366);
    DragTo(100, 396);
    ReleaseAt(100, 396);
    DragTo(100, 420);
    PressAt(20, 396); // outside the band: left of the table
    DragTo(20, 440);
    ReleaseAt(20, 440);
    EXPECT_EQ(Current(), MovedBy(30));
}

TEST_F(SplitterTest, ADragFromAnAreaBelowTheLeastHeightWaitsUntilItIsHighEnough) {
    PressAt(100, 366);
    DragTo(100, 366 + 79);
    ReleaseAt(100, 445);
    // A smaller window: the area, the only pane locked to the bottom, takes the change.
    window->Height(500);
    QApplication::processEvents();
    ASSERT_EQ(window->TextArea1()->Height(), 51 - 24);
    ASSERT_EQ(window->Separator1()->Top(), 445);

    PressAt(100, 445);
    DragTo(100, 445 - 23);
    EXPECT_EQ(window->TextArea1()->Height(), 27) << "still lower than 51 after the step: ignored";
    DragTo(100, 445 - 24);
    EXPECT_EQ(window->TextArea1()->Height(), 51);
    EXPECT_EQ(window->TextArea1()->Top(), 453 - 24);
    ReleaseAt(100, 421);
}

} // namespace
