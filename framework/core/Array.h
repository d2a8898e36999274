#pragma once

#include "framework/core/Exceptions.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fw {

// Raise the OutOfBoundsException of a bad index, for a one- or a two-dimensional array. Out of line and
// cold, so that the message is built only on failure and the check itself inlines into every access.
[[noreturn]] [[gnu::cold]] [[gnu::noinline]] void ThrowIndexOutside(std::int64_t i, std::int64_t upperBound);
[[noreturn]] [[gnu::cold]] [[gnu::noinline]] void
ThrowIndexOutside(std::int64_t i, std::int64_t j, std::int64_t upperBound1, std::int64_t upperBound2);

// A one-dimensional array made with an upper bound: indices run from 0 to UBound() inclusive, so an
// array made with -1 is empty. Every element access is checked against the bounds.
template <class T> class Array {
public:
    explicit Array(std::int64_t upperBound = -1) { Redim(upperBound); }
    Array(std::initializer_list<T> values) : items_(values) {}

    std::int64_t UBound() const { return static_cast<std::int64_t>(items_.size()) - 1; }

    T& operator()(std::int64_t i) { return items_[Checked(i)]; }
    const T& operator()(std::int64_t i) const { return items_[Checked(i)]; }

    // Grows or shrinks to the new upper bound, keeping the elements that stay inside it.
    void Redim(std::int64_t upperBound) {
        if (upperBound < -1)
            throw OutOfBoundsException("upper bound " + std::to_string(upperBound) + " is below -1");
        items_.resize(static_cast<std::size_t>(upperBound + 1));
    }

    // Inserts before index i; i may be UBound() + 1 to append.
    void Insert(std::int64_t i, T value) {
        if (i < 0 || i > UBound() + 1)
            throw OutOfBoundsException("insert at " + std::to_string(i) + " outside 0.." +
                                       std::to_string(UBound() + 1));
        items_.insert(items_.begin() + i, std::move(value));
    }
    void Append(T value) { items_.push_back(std::move(value)); }

    const std::vector<T>& Items() const { return items_; }

private:
    std::size_t Checked(std::int64_t i) const {
        if (i < 0 || i > UBound()) [[unlikely]]
            ThrowIndexOutside(i, UBound());
        return static_cast<std::size_t>(i);
    }
    std::vector<T> items_;
};

// A two-dimensional array made with two upper bounds; element (i, j) is row i, column j.
template <class T> class Array2D {
public:
    Array2D(std::int64_t upperBound1 = -1, std::int64_t upperBound2 = -1) { Redim(upperBound1, upperBound2); }

    std::int64_t UBound(int dimension) const { return (dimension == 1 ? rows_ : cols_) - 1; }

    T& operator()(std::int64_t i, std::int64_t j) { return items_[Checked(i, j)]; }
    const T& operator()(std::int64_t i, std::int64_t j) const { return items_[Checked(i, j)]; }

    // Shrinks or grows to the new bounds, keeping the elements that stay inside both.
    void Redim(std::int64_t upperBound1, std::int64_t upperBound2) {
        if (upperBound1 < -1 || upperBound2 < -1)
            throw OutOfBoundsException("upper bounds " + std::to_string(upperBound1) + ", " +
                                       std::to_string(upperBound2) + " below -1");
        std::vector<T> resized(static_cast<std::size_t>((upperBound1 + 1) * (upperBound2 + 1)));
        for (std::int64_t i = 0; i <= upperBound1 && i < rows_; ++i)
            for (std::int64_t j = 0; j <= upperBound2 && j < cols_; ++j)
                resized[static_cast<std::size_t>(i * (upperBound2 + 1) + j)] = items_[Index(i, j)];
        items_ = std::move(resized);
        rows_ = upperBound1 + 1;
        cols_ = upperBound2 + 1;
    }

private:
    std::size_t Index(std::int64_t i, std::int64_t j) const {
        return static_cast<std::size_t>(i * cols_ + j);
    }
    std::size_t Checked(std::int64_t i, std::int64_t j) const {
        if (i < 0 || i >= rows_ || j < 0 || j >= cols_) [[unlikely]]
            ThrowIndexOutside(i, j, rows_ - 1, cols_ - 1);
        return Index(i, j);
    }
    std::int64_t rows_ = 0;
    std::int64_t cols_ = 0;
    std::vector<T> items_;
};

} // namespace fw
