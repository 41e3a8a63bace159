// The test programs' operator new and delete: malloc and free, as the
// library's own are, with the bytes of each allocation added to the count
// open on the thread (allocation_count.h). Linked into a test program with
// the first test that opens a count.
#include "allocation_count.h"

#include <cstdlib>
#include <new>

namespace
{
thread_local size_t* open_count = nullptr;

void* counted_allocation(size_t size)
{
    if (open_count)
        *open_count += size;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
} // namespace

allocation_count::allocation_count() : outer_(open_count)
{
    open_count = &bytes_;
}

allocation_count::~allocation_count()
{
    open_count = outer_;
    if (outer_)
        *outer_ += bytes_;
}

void* operator new(size_t size)
{
    return counted_allocation(size);
}

void* operator new[](size_t size)
{
    return counted_allocation(size);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, size_t) noexcept
{
    std::free(p);
}
