// Fixed-size arrays whose every access is checked: a one-dimensional
// FixedVector and the two-dimensional FixedArray of the map grids. An index is
// good when, read as unsigned, it is below the size, so negatives fail too.
#pragma once

#include <cstddef>

#include "foundation/debug.h"

template <class T, int SIZE> class FixedVector
{
public:
    typedef T value_type;

    FixedVector() : data_() {}

    explicit FixedVector(const T& fill) { init(fill); }

    T& operator[](unsigned long index)
    {
        check_writable(index);
        return data_[index];
    }

    const T& operator[](unsigned long index) const
    {
        check_readable(index);
        return data_[index];
    }

    static constexpr int size() { return SIZE; }

    void init(const T& fill)
    {
        for (int i = 0; i < SIZE; ++i)
            data_[i] = fill;
    }

    T* begin() { return data_; }
    T* end() { return data_ + SIZE; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + SIZE; }

    T* buffer() { return data_; }
    const T* buffer() const { return data_; }

private:
    // Writable and read-only access report from separate lines, so a crash
    // report tells which kind of access went wrong.
    static void check_writable(unsigned long index)
    {
        if (!(index < static_cast<unsigned long>(SIZE)))
            assertion_failed("index < SIZE", __FILE__, __LINE__);
    }

    static void check_readable(unsigned long index)
    {
        if (!(index < static_cast<unsigned long>(SIZE)))
            assertion_failed("index < SIZE", __FILE__, __LINE__);
    }

    T data_[SIZE];
};

// A grid indexed first by column x and then by row y. Both indexes are checked,
// x first. Grids are also indexed by anything with x and y members (coord_def).
template <class T, int WIDTH, int HEIGHT> class FixedArray
{
public:
    typedef FixedVector<T, HEIGHT> Column;

    FixedArray() = default;

    explicit FixedArray(const T& fill) { init(fill); }

    Column& operator[](unsigned long x) { return data_[x]; }
    const Column& operator[](unsigned long x) const { return data_[x]; }

    template <class Indexer> T& operator()(const Indexer& i) { return data_[i.x][i.y]; }
    template <class Indexer> const T& operator()(const Indexer& i) const { return data_[i.x][i.y]; }

    static constexpr int width() { return WIDTH; }
    static constexpr int height() { return HEIGHT; }

    void init(const T& fill)
    {
        for (int x = 0; x < WIDTH; ++x)
            data_[x].init(fill);
    }

private:
    FixedVector<Column, WIDTH> data_;
};
