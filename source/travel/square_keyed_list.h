// A list of records keyed by their square's index: the stash tracker's
// piles of a level. It answers as the ordered map it stands in for (find,
// erase, [], iteration in key order over (key, record) pairs), but the
// records lie side by side in blocks that hold many, and the key order is
// one array of pointers to them, so reading a level's thousands of records
// makes a few blocks, not a tree node each.
//
// As in a map, a record stays where it is while others come and go: a
// reference to one is valid until that record is erased or the list is
// assigned or cleared.
#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <iterator>
#include <utility>
#include <vector>

template <typename Record>
class square_keyed_list
{
public:
    using value_type = std::pair<int, Record>;

private:
    using order_list = std::vector<value_type*>;

    template <typename Value, typename Base>
    class basic_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Value;
        using difference_type = std::ptrdiff_t;
        using pointer = Value*;
        using reference = Value&;

        basic_iterator() = default;
        explicit basic_iterator(Base at) : _at(at) {}
        // A list's iterator passes for its const iterator.
        template <typename OtherValue, typename OtherBase>
        basic_iterator(const basic_iterator<OtherValue, OtherBase>& other) : _at(other.base())
        {
        }

        reference operator*() const { return **_at; }
        pointer operator->() const { return *_at; }
        basic_iterator& operator++()
        {
            ++_at;
            return *this;
        }
        basic_iterator operator++(int)
        {
            basic_iterator was = *this;
            ++_at;
            return was;
        }
        bool operator==(const basic_iterator& other) const { return _at == other._at; }
        bool operator!=(const basic_iterator& other) const { return _at != other._at; }
        Base base() const { return _at; }

    private:
        Base _at{};
    };

public:
    using iterator = basic_iterator<value_type, typename order_list::iterator>;
    using const_iterator = basic_iterator<const value_type, typename order_list::const_iterator>;

    square_keyed_list() = default;
    square_keyed_list(const square_keyed_list& other) { copy_from(other); }
    square_keyed_list(square_keyed_list&&) = default;
    square_keyed_list& operator=(const square_keyed_list& other)
    {
        if (this != &other)
        {
            clear();
            copy_from(other);
        }
        return *this;
    }
    square_keyed_list& operator=(square_keyed_list&&) = default;

    iterator begin() { return iterator(_order.begin()); }
    iterator end() { return iterator(_order.end()); }
    const_iterator begin() const { return const_iterator(_order.begin()); }
    const_iterator end() const { return const_iterator(_order.end()); }
    size_t size() const { return _order.size(); }
    bool empty() const { return _order.empty(); }
    void clear()
    {
        _order.clear();
        _free.clear();
        _slots.clear();
    }
    // Room in the key order for `count` records.
    void reserve(size_t count) { _order.reserve(count); }

    iterator find(int key)
    {
        const auto it = lower_bound(key);
        return iterator(it != _order.end() && (*it)->first == key ? it : _order.end());
    }
    const_iterator find(int key) const
    {
        const auto it = lower_bound(key);
        return const_iterator(it != _order.end() && (*it)->first == key ? it : _order.end());
    }

    // The record at the key, made (default) when missing.
    Record& operator[](int key)
    {
        const auto it = lower_bound(key);
        if (it != _order.end() && (*it)->first == key)
            return (*it)->second;
        return (*_order.insert(it, new_slot(key, Record())))->second;
    }

    // Puts the record at the key, over one there. A key past every other
    // goes at the end without a search: records read in key order take it.
    Record& insert_or_assign(int key, Record&& record)
    {
        if (_order.empty() || _order.back()->first < key)
        {
            _order.push_back(new_slot(key, std::move(record)));
            return _order.back()->second;
        }
        const auto it = lower_bound(key);
        if (it != _order.end() && (*it)->first == key)
        {
            (*it)->second = std::move(record);
            return (*it)->second;
        }
        return (*_order.insert(it, new_slot(key, std::move(record))))->second;
    }

    // The number erased (0 or 1).
    size_t erase(int key)
    {
        const auto it = lower_bound(key);
        if (it == _order.end() || (*it)->first != key)
            return 0;
        erase(iterator(it));
        return 1;
    }
    // The entry after the one erased.
    iterator erase(iterator at)
    {
        value_type* slot = *at.base();
        // The slot's record lets go of what it holds, and the slot waits
        // for the next record.
        slot->second = Record();
        _free.push_back(slot);
        // A const position into the order, whatever the caller's
        // iterator's base was.
        const auto offset = at.base() - _order.begin();
        return iterator(_order.erase(_order.begin() + offset));
    }

    // Erases every entry whose record passes `test`, keeping the order.
    template <typename Test>
    void erase_if(Test test)
    {
        auto kept = _order.begin();
        for (auto it = _order.begin(); it != _order.end(); ++it)
        {
            if (test(static_cast<const Record&>((*it)->second)))
            {
                (*it)->second = Record();
                _free.push_back(*it);
            }
            else
                *kept++ = *it;
        }
        _order.erase(kept, _order.end());
    }

private:
    typename order_list::iterator lower_bound(int key)
    {
        return std::lower_bound(_order.begin(), _order.end(), key,
                                [](const value_type* entry, int k) { return entry->first < k; });
    }
    typename order_list::const_iterator lower_bound(int key) const
    {
        return std::lower_bound(_order.begin(), _order.end(), key,
                                [](const value_type* entry, int k) { return entry->first < k; });
    }

    value_type* new_slot(int key, Record&& record)
    {
        if (_free.empty())
            return &_slots.emplace_back(key, std::move(record));
        value_type* slot = _free.back();
        _free.pop_back();
        slot->first = key;
        slot->second = std::move(record);
        return slot;
    }

    void copy_from(const square_keyed_list& other)
    {
        _order.reserve(other.size());
        for (const value_type* entry : other._order)
            _order.push_back(&_slots.emplace_back(*entry));
    }

    // The records, which never move while they are kept: a deque grows by
    // whole blocks and leaves its elements where they are.
    std::deque<value_type> _slots;
    // The records in key order.
    order_list _order;
    // Slots of erased records, for reuse.
    std::vector<value_type*> _free;
};
