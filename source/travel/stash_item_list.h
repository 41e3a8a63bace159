// The items of one remembered pile: a list that answers as the std::vector
// it stands in for (iterators are pointers, and what invalidates them there
// invalidates them here), with room for one item inside the list itself.
// Nearly every pile holds one item, so a level's records, which lie side by
// side in a few blocks, hold their items with them: reading a pile makes no
// block of its own, and a pile of more items takes one block of its size
// class from pooled_block_allocator.
//
// Growth copies an item whose move may throw (as std::vector does), so a
// failed growth leaves the list as it was. Moving a list hands its block
// over; the inline item is moved into the new list. A list moved from is
// empty.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "travel/pooled_block_allocator.h"

template <typename T>
class pile_list
{
public:
    using value_type = T;
    using size_type = size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using pointer = T*;
    using const_pointer = const T*;
    using iterator = T*;
    using const_iterator = const T*;

    pile_list() noexcept {}
    pile_list(std::initializer_list<T> items) { append_copies(items.begin(), items.end()); }
    pile_list(const pile_list& other) { append_copies(other.begin(), other.end()); }
    pile_list(pile_list&& other) noexcept(std::is_nothrow_move_constructible_v<T>)
    {
        take_from(other);
    }
    pile_list& operator=(const pile_list& other)
    {
        if (this != &other)
        {
            clear();
            append_copies(other.begin(), other.end());
        }
        return *this;
    }
    pile_list& operator=(pile_list&& other) noexcept(std::is_nothrow_move_constructible_v<T>)
    {
        if (this != &other)
        {
            release();
            take_from(other);
        }
        return *this;
    }
    pile_list& operator=(std::initializer_list<T> items)
    {
        clear();
        append_copies(items.begin(), items.end());
        return *this;
    }
    ~pile_list() { release(); }

    T* data() { return _heap ? _heap : inline_item(); }
    const T* data() const { return _heap ? _heap : inline_item(); }
    iterator begin() { return data(); }
    iterator end() { return data() + _size; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + _size; }
    size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    size_t capacity() const { return _capacity; }

    T& operator[](size_t i) { return data()[i]; }
    const T& operator[](size_t i) const { return data()[i]; }
    T& front() { return data()[0]; }
    const T& front() const { return data()[0]; }
    T& back() { return data()[_size - 1]; }
    const T& back() const { return data()[_size - 1]; }

    // Room for `count` items in all; the room taken stays until the list
    // is freed or moved from.
    void reserve(size_t count)
    {
        if (count > _capacity)
            move_to_block(count);
    }

    // The item made at the end. An argument that is an item of the list
    // stays valid while the list grows: the new item is made first.
    template <typename... Args>
    T& emplace_back(Args&&... args)
    {
        if (_size < _capacity)
        {
            T* made = ::new (static_cast<void*>(data() + _size)) T(std::forward<Args>(args)...);
            ++_size;
            return *made;
        }
        T made(std::forward<Args>(args)...);
        move_to_block(static_cast<size_t>(_capacity) * 2);
        T* at = ::new (static_cast<void*>(data() + _size)) T(std::move(made));
        ++_size;
        return *at;
    }
    // The item made at the end by its default constructor alone, not
    // zeroed whole first as emplace_back() would (value-initialising it):
    // for an item whose every member has its default, such as a record
    // about to be read in place.
    T& make_back()
    {
        if (_size == _capacity)
            move_to_block(static_cast<size_t>(_capacity) * 2);
        T* made = ::new (static_cast<void*>(data() + _size)) T;
        ++_size;
        return *made;
    }
    void push_back(const T& item) { emplace_back(item); }
    void push_back(T&& item) { emplace_back(std::move(item)); }

    // A copy of the item before `at`; the position of the copy.
    iterator insert(const_iterator at, const T& item)
    {
        const size_t index = static_cast<size_t>(at - begin());
        if (index == _size)
        {
            emplace_back(item);
            return begin() + index;
        }
        T copy(item);
        emplace_back(std::move(back()));
        T* items = data();
        std::move_backward(items + index, items + _size - 2, items + _size - 1);
        items[index] = std::move(copy);
        return items + index;
    }

    // The position after the item erased.
    iterator erase(const_iterator at)
    {
        const size_t index = static_cast<size_t>(at - begin());
        T* items = data();
        std::move(items + index + 1, items + _size, items + index);
        pop_back();
        return data() + index;
    }

    void pop_back()
    {
        --_size;
        std::destroy_at(data() + _size);
    }

    // Every item gone; the room stays.
    void clear()
    {
        std::destroy(begin(), end());
        _size = 0;
    }

    void swap(pile_list& other)
    {
        if (_heap && other._heap)
        {
            std::swap(_heap, other._heap);
            std::swap(_size, other._size);
            std::swap(_capacity, other._capacity);
            return;
        }
        pile_list was(std::move(other));
        other = std::move(*this);
        *this = std::move(was);
    }

private:
    using allocator = pooled_block_allocator<T>;

    T* inline_item() { return std::launder(reinterpret_cast<T*>(_inline)); }
    const T* inline_item() const { return std::launder(reinterpret_cast<const T*>(_inline)); }

    template <typename It>
    void append_copies(It first, It last)
    {
        reserve(_size + static_cast<size_t>(std::distance(first, last)));
        for (; first != last; ++first)
        {
            ::new (static_cast<void*>(data() + _size)) T(*first);
            ++_size;
        }
    }

    // The items moved (or copied, when their move may throw) into a block
    // with room for `count`; the old room let go of.
    void move_to_block(size_t count)
    {
        const size_t room = allocator::room_for(count);
        T* block = allocator().allocate(room);
        T* items = data();
        size_t made = 0;
        try
        {
            for (; made < _size; ++made)
                ::new (static_cast<void*>(block + made)) T(std::move_if_noexcept(items[made]));
        }
        catch (...)
        {
            std::destroy(block, block + made);
            allocator().deallocate(block, room);
            throw;
        }
        std::destroy(items, items + _size);
        if (_heap)
            allocator().deallocate(_heap, _capacity);
        _heap = block;
        _capacity = static_cast<uint32_t>(room);
    }

    // Into an empty list holding no block: the other's block, or its inline
    // item moved.
    void take_from(pile_list& other)
    {
        if (other._heap)
        {
            _heap = other._heap;
            _size = other._size;
            _capacity = other._capacity;
            other._heap = nullptr;
            other._size = 0;
            other._capacity = 1;
        }
        else if (other._size != 0)
        {
            ::new (static_cast<void*>(inline_item())) T(std::move(*other.inline_item()));
            _size = 1;
            other.pop_back();
        }
    }

    // Empty, holding no block.
    void release()
    {
        clear();
        if (_heap)
        {
            allocator().deallocate(_heap, _capacity);
            _heap = nullptr;
            _capacity = 1;
        }
    }

    alignas(T) unsigned char _inline[sizeof(T)];
    // The items when they are more than the list itself holds.
    T* _heap = nullptr;
    uint32_t _size = 0;
    uint32_t _capacity = 1;
};
