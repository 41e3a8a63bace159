// An allocator for lists that mostly hold one element: the stash tracker's
// piles, thousands of which a restore reads, most of one item each. A block
// for one element comes from a list of free such blocks, cut from slabs of
// many that are kept for the rest of the program; any other size goes to
// the ordinary allocator. A restore's records thus take a few slabs instead
// of a heap block each, and a block freed is taken again by the next record.
//
// The allocator has no state of its own: every instance shares the blocks
// of its element's size, so lists move, swap and copy as with the ordinary
// allocator. The blocks' list has no lock: the stash tracker's lists are
// made, changed and freed on the game's thread alone (the program's other
// threads render fonts, decode images and close released files, and touch
// no item list), so a list of this allocator must never be made or freed
// on another thread.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace single_block_detail
{
// The free blocks of one size and alignment, and the slabs they come from.
// Made once and never destroyed: a list freed while the program ends (a
// global record's) still finds it.
template <size_t Size, size_t Align>
class block_pool
{
public:
    static block_pool& get()
    {
        static block_pool* pool = new block_pool;
        return *pool;
    }

    void* take()
    {
        if (!_free)
            add_slab();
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
    static constexpr size_t BLOCK_ALIGN = Align > alignof(free_block) ? Align : alignof(free_block);
    static constexpr size_t BLOCK_SIZE =
        ((Size > sizeof(free_block) ? Size : sizeof(free_block)) + BLOCK_ALIGN - 1)
        & ~(BLOCK_ALIGN - 1);
    static constexpr size_t SLAB_BLOCKS = 256;

    // The slab's blocks go on the free list, the first at its head.
    void add_slab()
    {
        unsigned char* slab = static_cast<unsigned char*>(
            ::operator new(BLOCK_SIZE * SLAB_BLOCKS, std::align_val_t(BLOCK_ALIGN)));
        for (size_t i = SLAB_BLOCKS; i-- > 0;)
        {
            free_block* block = reinterpret_cast<free_block*>(slab + i * BLOCK_SIZE);
            block->next = _free;
            _free = block;
        }
    }

    free_block* _free = nullptr;
};
} // namespace single_block_detail

template <typename T>
class single_block_allocator
{
public:
    using value_type = T;

    single_block_allocator() = default;
    template <typename U>
    single_block_allocator(const single_block_allocator<U>&)
    {
    }

    T* allocate(size_t count)
    {
        if (count == 1)
            return static_cast<T*>(pool().take());
        return std::allocator<T>().allocate(count);
    }
    void deallocate(T* at, size_t count)
    {
        if (count == 1)
            pool().give(at);
        else
            std::allocator<T>().deallocate(at, count);
    }

    template <typename U>
    bool operator==(const single_block_allocator<U>&) const
    {
        return true;
    }
    template <typename U>
    bool operator!=(const single_block_allocator<U>&) const
    {
        return false;
    }

private:
    static single_block_detail::block_pool<sizeof(T), alignof(T)>& pool()
    {
        return single_block_detail::block_pool<sizeof(T), alignof(T)>::get();
    }
};
