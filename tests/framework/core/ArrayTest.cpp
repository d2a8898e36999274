/*
 * Checks fw::Array and fw::Array2D, arrays whose indices run from 0 up to an inclusive upper bound
 * in each dimension, and the fw exception classes. A bound of n gives n + 1 elements starting at
 * their default value, a bound of −1 gives none, and a bound below −1 raises OutOfBoundsException.
 * Redim keeps each remaining element at its index, and Insert shifts later elements up. Each bad
 * index tried raises OutOfBoundsException naming the index and bounds, and leaves the elements
 * unchanged. The exception tests check each class's name and message through the RuntimeException
 * base.
 */
#include "framework/core/Array.h"
#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using fw::Array;
using fw::Array2D;
using fw::OutOfBoundsException;

TEST(Array, IndicesRunFromZeroToTheUpperBound) {
    Array<double> a(3);
    EXPECT_EQ(a.UBound(), 3);
    EXPECT_EQ(a(3), 0.0);
    a(3) = 7.5;
    EXPECT_EQ(a(3), 7.5);
    EXPECT_THROW(a(4), OutOfBoundsException);
    EXPECT_THROW(a(-1), OutOfBoundsException);
    const Array<double>& constant = a;
    EXPECT_THROW(constant(4), OutOfBoundsException);

    // A bound of −1 makes an empty array: UBound reports −1 and even index 0 is outside.
    const Array<std::string> empty(-1);
    EXPECT_EQ(empty.UBound(), -1);
    EXPECT_THROW(empty(0), OutOfBoundsException);
    EXPECT_THROW(Array<double>(-2), OutOfBoundsException);
}

TEST(Array, RedimKeepsTheElementsInside) {
    Array<std::string> a(3);
    for (std::int64_t i = 0; i <= 3; ++i)
        a(i) = std::to_string(i);
    a.Redim(2);
    EXPECT_EQ(a.Items(), (std::vector<std::string>{"0", "1", "2"}));
    // Growing again adds default elements, empty strings here, after the kept ones.
    a.Redim(4);
    EXPECT_EQ(a.Items(), (std::vector<std::string>{"0", "1", "2", "", ""}));
    EXPECT_THROW(a(5), OutOfBoundsException);
    a.Redim(-1);
    EXPECT_EQ(a.UBound(), -1);
    EXPECT_THROW(a.Redim(-2), OutOfBoundsException);
}

TEST(Array, InsertShiftsTheFollowingElements) {
    Array<std::string> a{"b", "d"};
    // Trace: b, d becomes a, b, d, then a, b, c, d, and then index 4, one past the bound of 3,
    // appends e.
    a.Insert(0, "a");
    a.Insert(2, "c");
    a.Insert(4, "e"); // one past the end appends
    EXPECT_EQ(a.Items(), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    // With the bound now 4, index 5 would append, so 6 is the first index too far; the failed
    // inserts leave the bound at 4.
    EXPECT_THROW(a.Insert(6, "x"), OutOfBoundsException);
    EXPECT_THROW(a.Insert(-1, "x"), OutOfBoundsException);
    EXPECT_EQ(a.UBound(), 4);
}

TEST(Array2D, BoundsAreCheckedPerDimension) {
    // Bounds 3 and 2 give rows 0 to 3 and columns 0 to 2, each checked on its own.
    Array2D<double> m(3, 2);
    EXPECT_EQ(m.UBound(1), 3);
    EXPECT_EQ(m.UBound(2), 2);
    m(3, 2) = 1.0;
    EXPECT_EQ(m(3, 2), 1.0);
    // (0, 3) lies inside the storage, where (1, 0) is kept, but outside the columns.
    EXPECT_THROW(m(0, 3), OutOfBoundsException);
    EXPECT_THROW(m(4, 0), OutOfBoundsException);
    EXPECT_THROW(m(-1, 0), OutOfBoundsException);
    EXPECT_THROW(m(0, -1), OutOfBoundsException);
    EXPECT_THROW(m.Redim(-2, 0), OutOfBoundsException);
}

TEST(Array2D, RedimKeepsEachElementAtItsIndex) {
    Array2D<double> m(3, 3);
    for (std::int64_t i = 0; i <= 3; ++i)
        for (std::int64_t j = 0; j <= 3; ++j)
            m(i, j) = 10.0 * static_cast<double>(i) + static_cast<double>(j);
    // The 2x2 fallback: rows and columns shrink together, and with a changed row length each kept
    // element must stay at its (i, j).
    m.Redim(2, 2);
    for (std::int64_t i = 0; i <= 2; ++i)
        for (std::int64_t j = 0; j <= 2; ++j)
            EXPECT_EQ(m(i, j), 10.0 * static_cast<double>(i) + static_cast<double>(j));
    EXPECT_THROW(m(3, 0), OutOfBoundsException);
    // Growing to (3, 4) keeps (2, 1) at 21 and fills the new row and columns with 0.0.
    m.Redim(3, 4);
    EXPECT_EQ(m(2, 1), 21.0);
    EXPECT_EQ(m(2, 4), 0.0);
    EXPECT_EQ(m(3, 0), 0.0);
}

// The message of a bad index, or "no exception"; any other exception type fails the test.
template <class Access> std::string OutOfBoundsMessage(Access access) {
    try {
        access();
    } catch (const OutOfBoundsException& e) {
        return e.Message();
    }
    return "no exception";
}

TEST(Array, BadIndexRaisesOutOfBoundsNamingIndexAndBounds) {
    Array<double> a(3);
    const Array<double>& constant = a;
    const Array<std::string> empty(-1);
    Array2D<double> m(3, 2);
    const Array2D<double>& constantM = m;
    // Messages read "index i outside 0..u" for one dimension, and "index (i, j) outside (r, c)"
    // with the two upper bounds for two. Const access and a negative bound such as −1 rows are
    // reported the same way.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { a(4) = 1.0; }, "index 4 outside 0..3"},
        {[&] { a(-1) = 1.0; }, "index -1 outside 0..3"},
        {[&] { (void)constant(-7); }, "index -7 outside 0..3"},
        {[&] { (void)empty(0); }, "index 0 outside 0..-1"},
        {[&] { m(0, 3) = 1.0; }, "index (0, 3) outside (3, 2)"},
        {[&] { m(4, 0) = 1.0; }, "index (4, 0) outside (3, 2)"},
        {[&] { m(-1, 2) = 1.0; }, "index (-1, 2) outside (3, 2)"},
        {[&] { (void)constantM(2, -12); }, "index (2, -12) outside (3, 2)"},
        {[&] { (void)Array2D<double>(-1, 4)(0, 0); }, "index (0, 0) outside (-1, 4)"},
    };
    for (const auto& [access, message] : cases)
        EXPECT_EQ(OutOfBoundsMessage(access), message);
    EXPECT_EQ(a.Items(), (std::vector<double>{0, 0, 0, 0})) << "a bad index writes nothing";
    // An index at the very bounds, (3, 2), is accepted and the write lands.
    EXPECT_EQ(OutOfBoundsMessage([&] { m(3, 2) = 5.0; }), "no exception");
    EXPECT_EQ(m(3, 2), 5.0);
}

TEST(Exceptions, NameTheirClassAndCarryTheMessage) {
    // Each exception is held through a RuntimeException pointer, so ClassName must give the
    // derived class's own name.
    const std::vector<std::pair<std::unique_ptr<fw::RuntimeException>, std::string>> cases = [] {
        std::vector<std::pair<std::unique_ptr<fw::RuntimeException>, std::string>> v;
        v.emplace_back(std::make_unique<fw::RuntimeException>("m0"), "RuntimeException");
        v.emplace_back(std::make_unique<fw::NilObjectException>("m1"), "NilObjectException");
        v.emplace_back(std::make_unique<fw::OutOfBoundsException>("m2"), "OutOfBoundsException");
        v.emplace_back(std::make_unique<fw::IllegalCastException>("m3"), "IllegalCastException");
        v.emplace_back(std::make_unique<fw::IOException>("m4"), "IOException");
        return v;
    }();
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const fw::RuntimeException& e = *cases[k].first;
        EXPECT_STREQ(e.ClassName(), cases[k].second.c_str());
        // This builds m0 to m4, matching the order in which the exceptions were constructed.
        EXPECT_EQ(e.Message(), std::string("m").append(std::to_string(k)));
    }
}

TEST(Exceptions, AreCaughtAsRuntimeExceptionWithTheirClass) {
    try {
        Array<double> a(1);
        a(2) = 0.0;
        FAIL() << "no exception";
    } catch (const fw::RuntimeException& e) {
        EXPECT_STREQ(e.ClassName(), "OutOfBoundsException");
        EXPECT_EQ(e.Message(), "index 2 outside 0..1");
    }
    try {
        std::shared_ptr<int> nothing;
        // NotNil with an empty shared_ptr throws NilObjectException, whose message puts nil before
        // the given name.
        fw::NotNil(nothing, "window");
        FAIL() << "no exception";
    } catch (const fw::RuntimeException& e) {
        EXPECT_STREQ(e.ClassName(), "NilObjectException");
        EXPECT_EQ(e.Message(), "nil window");
    }
    const auto present = std::make_shared<int>(4);
    // With a non-null pointer NotNil hands back a pointer to the same object.
    EXPECT_EQ(fw::NotNil(present).get(), present.get());
}

} // namespace
