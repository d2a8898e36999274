/*
 * Checks MirrorOf on the nine fields of a 3×3 grid numbered row by row. Off-diagonal fields pair
 * with their transposed field, and diagonal and out-of-range fields get nothing. Only fields 3 and
 * 6 name a field to focus next.
 */
#include "analysis/EntryMirroring.h"

#include <gtest/gtest.h>

namespace {

using analysis::MirrorOf;

TEST(EntryMirroring, EachOffDiagonalFieldMirrorsToItsTransposedPosition) {
    for (int field = 1; field <= 9; ++field) {
        SCOPED_TRACE(field);
        const int row = (field - 1) / 3;
        const int column = (field - 1) % 3;
        const auto pair = MirrorOf(field);
        if (row == column) {
            EXPECT_FALSE(pair.has_value());
            continue;
        }
        ASSERT_TRUE(pair.has_value());
        EXPECT_EQ(pair->field, field);
        // Field 6 is row 1, column 2 counted from zero, so its mirror is 3·2 + 1 + 1 = 8.
        EXPECT_EQ(pair->mirror, 3 * column + row + 1);
    }
    EXPECT_FALSE(MirrorOf(0).has_value());
    EXPECT_FALSE(MirrorOf(10).has_value());
}

TEST(EntryMirroring, LeavingTheLastUpperFieldOfARowMovesToTheNextDiagonal) {
    EXPECT_EQ(MirrorOf(3)->focusAfter, 5);
    EXPECT_EQ(MirrorOf(6)->focusAfter, 9);
    for (int field : {2, 4, 7, 8}) {
        SCOPED_TRACE(field);
        EXPECT_FALSE(MirrorOf(field)->focusAfter.has_value());
    }
}

} // namespace
