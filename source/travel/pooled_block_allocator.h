// An allocator for the short lists of the stash tracker's piles, thousands
// of which a restore reads, nearly all of a few items. A block for up to
// POOLED_MOST elements comes from a list of free blocks of its size class
// (room for 1, 2, 4, 8 or 16), cut from slabs of many that are kept for the
// rest of the program; a larger block goes to the ordinary allocator. A
// restore's piles thus take a few slabs instead of a heap block each, and a
// block freed is taken again by the next list of its class. The record
// blocks of square_keyed_list come from pools of byte classes the same way.
//
// The allocator has no state of its own: every instance shares the blocks
// of its element's size, so lists move, swap and copy as with the ordinary
// allocator. The free lists have no lock: the stash tracker's lists are
// made, changed and freed on the game's thread alone (the program's other
// threads render fonts, decode images, close released files and read a
// restore's side files ahead into byte buffers, and touch no item list), so
// a list of this allocator must never be made or freed on another thread.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>

namespace pooled_block_detail
{
// The size classes: class c holds blocks of 1 << c elements.
constexpr size_t CLASSES = 5;
constexpr size_t POOLED_MOST = size_t(1) << (CLASSES - 1);

// The class of a block of `count` elements (1..POOLED_MOST).
constexpr size_t class_of(size_t count)
{
    size_t c = 0;
    while ((size_t(1) << c) < count)
        ++c;
    return c;
}

// The free blocks of one block size and alignment, and the slabs they come
// from.
class block_pool
{
public:
    void* take(size_t block_size, size_t align)
    {
        if (!_free)
            add_slab(block_size, align);
        free_block* block = _free;
        _free = block->next;
        return block;
    }

    void give(void* at)
    {
        free_block* block = static_cast<free_block*>(at);
        block->next = _free;
        _free = block;
    }

private:
    struct free_block
    {
        free_block* next;
    };
    // A slab holds about this many bytes, and at least a few blocks.
    static constexpr size_t SLAB_BYTES = 32 * 1024;
    static constexpr size_t SLAB_LEAST_BLOCKS = 8;

    // The slab's blocks go on the free list, the first at its head.
    void add_slab(size_t block_size, size_t align)
    {
        const size_t blocks = std::max(SLAB_LEAST_BLOCKS, SLAB_BYTES / block_size);
        unsigned char* slab = static_cast<unsigned char*>(
            ::operator new(block_size * blocks, std::align_val_t(align)));
        for (size_t i = blocks; i-- > 0;)
        {
            free_block* block = reinterpret_cast<free_block*>(slab + i * block_size);
            block->next = _free;
            _free = block;
        }
    }

    free_block* _free = nullptr;
};

// The pools of every class for one element size and alignment. Made once
// and never destroyed: a list freed while the program ends (a global
// record's) still finds them.
template <size_t Size, size_t Align>
class class_pools
{
public:
    static class_pools& get()
    {
        static class_pools* pools = new class_pools;
        return *pools;
    }

    void* take(size_t c) { return _pools[c].take(block_size(c), BLOCK_ALIGN); }
    void give(size_t c, void* at) { _pools[c].give(at); }

private:
    static constexpr size_t BLOCK_ALIGN = Align > alignof(void*) ? Align : alignof(void*);
    // Every block holds a free list's link, and keeps the element's
    // alignment from a slab's start.
    static constexpr size_t block_size(size_t c)
    {
        const size_t bytes = Size << c;
        const size_t least = bytes > sizeof(void*) ? bytes : sizeof(void*);
        return (least + BLOCK_ALIGN - 1) & ~(BLOCK_ALIGN - 1);
    }

    block_pool _pools[CLASSES];
};
// Raw blocks of 256 bytes to 64 KiB in power-of-two classes, for lists that
// keep many records in one block (square_keyed_list's, a level's records):
// a block of a class is taken again by the next list that asks for one, as
// the element pools' are; a larger block goes to the ordinary allocator.
// The blocks keep an ordinary allocation's alignment. As the element
// pools, they have no lock: only the game's thread takes or gives one.
class byte_pools
{
    static constexpr size_t LEAST_SHIFT = 8;
    static constexpr size_t BYTE_CLASSES = 9;

public:
    static constexpr size_t ALIGN = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
    static constexpr size_t MOST_BYTES = size_t(1) << (LEAST_SHIFT + BYTE_CLASSES - 1);

    // The bytes a block asked for `bytes` has: its class's, or `bytes` past
    // the pooled sizes.
    static constexpr size_t room_for(size_t bytes)
    {
        return bytes > MOST_BYTES ? bytes : size_t(1) << (LEAST_SHIFT + class_of_bytes(bytes));
    }
    // A block of room_for(bytes) bytes, given back with the same `bytes`.
    static void* take(size_t bytes)
    {
        if (bytes > MOST_BYTES)
            return ::operator new(bytes);
        const size_t c = class_of_bytes(bytes);
        return get()._pools[c].take(size_t(1) << (LEAST_SHIFT + c), ALIGN);
    }
    static void give(void* at, size_t bytes)
    {
        if (bytes > MOST_BYTES)
            ::operator delete(at);
        else
            get()._pools[class_of_bytes(bytes)].give(at);
    }

private:
    static constexpr size_t class_of_bytes(size_t bytes)
    {
        size_t c = 0;
        while ((size_t(1) << (LEAST_SHIFT + c)) < bytes)
            ++c;
        return c;
    }
    // Made once and never destroyed, as the element pools are.
    static byte_pools& get()
    {
        static byte_pools* pools = new byte_pools;
        return *pools;
    }

    block_pool _pools[BYTE_CLASSES];
};
} // namespace pooled_block_detail

template <typename T>
class pooled_block_allocator
{
public:
    using value_type = T;

    // The most elements of a pooled block.
    static constexpr size_t POOLED_MOST = pooled_block_detail::POOLED_MOST;

    pooled_block_allocator() = default;
    template <typename U>
    pooled_block_allocator(const pooled_block_allocator<U>&)
    {
    }

    // The elements a block asked for `count` has room for: its class's
    // whole block, or `count` past the pooled sizes.
    static constexpr size_t room_for(size_t count)
    {
        return count == 0 || count > POOLED_MOST ? count
                                                 : size_t(1) << pooled_block_detail::class_of(count);
    }

    T* allocate(size_t count)
    {
        if (count != 0 && count <= POOLED_MOST)
            return static_cast<T*>(pools().take(pooled_block_detail::class_of(count)));
        return std::allocator<T>().allocate(count);
    }
    void deallocate(T* at, size_t count)
    {
        if (count != 0 && count <= POOLED_MOST)
            pools().give(pooled_block_detail::class_of(count), at);
        else
            std::allocator<T>().deallocate(at, count);
    }

    template <typename U>
    bool operator==(const pooled_block_allocator<U>&) const
    {
        return true;
    }
    template <typename U>
    bool operator!=(const pooled_block_allocator<U>&) const
    {
        return false;
    }

private:
    static pooled_block_detail::class_pools<sizeof(T), alignof(T)>& pools()
    {
        return pooled_block_detail::class_pools<sizeof(T), alignof(T)>::get();
    }
};
