// A list of records keyed by their square's index: the stash tracker's
// piles of a level. It answers as the ordered map it stands in for (find,
// erase, [], iteration in key order over (key, record) pairs), but the
// records lie side by side in blocks that hold many, and the key order is
// one array of pointers to them, so reading a level's thousands of records
// makes a few blocks, not a tree node each. A list reserved for the records
// a file says it holds takes one block for them all; an empty list, or one
// moved from, holds no block at all.
//
// As in a map, a record stays where it is while others come and go: a
// reference to one is valid until that record is erased or the list is
// assigned or cleared.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "travel/pooled_block_allocator.h"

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
    // The blocks change hands; the list moved from is left empty.
    square_keyed_list(square_keyed_list&& other) noexcept
        : _newest(other._newest), _order(std::move(other._order)), _free(std::move(other._free))
    {
        other.forget();
    }
    square_keyed_list& operator=(const square_keyed_list& other)
    {
        if (this != &other)
        {
            clear();
            copy_from(other);
        }
        return *this;
    }
    square_keyed_list& operator=(square_keyed_list&& other) noexcept
    {
        if (this != &other)
        {
            clear();
            _newest = other._newest;
            _order = std::move(other._order);
            _free = std::move(other._free);
            other.forget();
        }
        return *this;
    }
    ~square_keyed_list() { release_blocks(); }

    iterator begin() { return iterator(_order.begin()); }
    iterator end() { return iterator(_order.end()); }
    const_iterator begin() const { return const_iterator(_order.begin()); }
    const_iterator end() const { return const_iterator(_order.end()); }
    size_t size() const { return _order.size(); }
    bool empty() const { return _order.empty(); }
    void clear()
    {
        release_blocks();
        _order.clear();
        _free.clear();
    }
    // Room for `count` more records: in the key order, and slots for them
    // in the slots freed for reuse and one block (a new one leaves what the
    // last one had left unused).
    void reserve(size_t count)
    {
        _order.reserve(_order.size() + count);
        const size_t room = _free.size() + (_newest ? _newest->room() : 0);
        if (room < count)
            add_block(count - _free.size());
    }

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

    // The record at the key made blank (a default record, made when
    // missing), for the caller to fill in place. A key past every other
    // goes at the end without a search: records read in key order take it.
    Record& put_blank(int key)
    {
        // A key past every other, into a block with room and no freed slot
        // to reuse: the common case of a read, kept small to be inlined.
        if ((_order.empty() || _order.back()->first < key) && _free.empty() && _newest
            && _newest->room() != 0 && _order.size() < _order.capacity())
        {
            value_type* slot = _newest->make(std::piecewise_construct, std::forward_as_tuple(key),
                                             std::forward_as_tuple());
            _order.push_back(slot);
            return slot->second;
        }
        return put_blank_anywhere(key);
    }

private:
    Record& __attribute__((noinline)) put_blank_anywhere(int key)
    {
        if (_order.empty() || _order.back()->first < key)
        {
            _order.push_back(blank_slot(key));
            return _order.back()->second;
        }
        const auto it = lower_bound(key);
        if (it != _order.end() && (*it)->first == key)
        {
            (*it)->second = Record();
            return (*it)->second;
        }
        return (*_order.insert(it, blank_slot(key)))->second;
    }

public:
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

    // A block is one pooled allocation (pooled_block_allocator.h): its head,
    // then raw room for its slots, constructed in order from the front; the
    // slots made stay made (a freed one holds a blank record) until the
    // block goes. The blocks form a chain from the newest, the only one with
    // room taken from. A block has room for at least the slots asked for,
    // and takes all its class's room.
    struct block
    {
        block* older;
        size_t capacity;
        size_t made;
        size_t bytes; // as asked of the pools

        static constexpr size_t SLOTS_AT =
            (sizeof(block*) + 3 * sizeof(size_t) + alignof(value_type) - 1)
            & ~(alignof(value_type) - 1);
        static_assert(alignof(value_type) <= pooled_block_detail::byte_pools::ALIGN,
                      "the slots lie at an ordinary allocation's alignment");

        value_type* slots()
        {
            return reinterpret_cast<value_type*>(reinterpret_cast<unsigned char*>(this) + SLOTS_AT);
        }
        size_t room() const { return capacity - made; }

        static block* make_block(size_t capacity, block* older)
        {
            using pools = pooled_block_detail::byte_pools;
            const size_t bytes = pools::room_for(SLOTS_AT + capacity * sizeof(value_type));
            void* raw = pools::take(bytes);
            return ::new (raw) block{older, (bytes - SLOTS_AT) / sizeof(value_type), 0, bytes};
        }
        // Destroys the slots made and frees the block.
        static void free_block(block* at)
        {
            std::destroy(at->slots(), at->slots() + at->made);
            const size_t bytes = at->bytes;
            at->~block();
            pooled_block_detail::byte_pools::give(at, bytes);
        }

        template <typename... Args>
        value_type* make(Args&&... args)
        {
            value_type* slot = ::new (static_cast<void*>(slots() + made))
                value_type(std::forward<Args>(args)...);
            ++made;
            return slot;
        }
    };

    // A block grown one record at a time holds this many.
    static constexpr size_t BLOCK_SLOTS = 16;

    void add_block(size_t capacity)
    {
        _newest = block::make_block(std::max(capacity, BLOCK_SLOTS), _newest);
    }

    template <typename... Args>
    value_type* make_slot(Args&&... args)
    {
        if (!_newest || _newest->room() == 0)
            add_block(BLOCK_SLOTS);
        return _newest->make(std::forward<Args>(args)...);
    }

    value_type* new_slot(int key, Record&& record)
    {
        if (_free.empty())
            return make_slot(key, std::move(record));
        value_type* slot = _free.back();
        _free.pop_back();
        slot->first = key;
        slot->second = std::move(record);
        return slot;
    }

    // A slot holding a default record: a freed slot holds one already.
    value_type* blank_slot(int key)
    {
        if (_free.empty())
            return make_slot(std::piecewise_construct, std::forward_as_tuple(key),
                             std::forward_as_tuple());
        value_type* slot = _free.back();
        _free.pop_back();
        slot->first = key;
        return slot;
    }

    void copy_from(const square_keyed_list& other)
    {
        if (other._order.empty())
            return;
        _order.reserve(other.size());
        add_block(other.size());
        for (const value_type* entry : other._order)
            _order.push_back(make_slot(*entry));
    }

    void release_blocks()
    {
        while (_newest)
        {
            block* older = _newest->older;
            block::free_block(_newest);
            _newest = older;
        }
    }

    // After the blocks changed hands: an empty list.
    void forget()
    {
        _newest = nullptr;
        _order.clear();
        _free.clear();
    }

    // The records, which never move while they are kept: a block is never
    // reallocated, and a list moved hands over only the chain's head.
    block* _newest = nullptr;
    // The records in key order.
    order_list _order;
    // Slots of erased records, for reuse.
    std::vector<value_type*> _free;
};
