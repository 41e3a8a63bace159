// The bytes the running thread asks of operator new while a count is open:
// a test that an operation's work grows with its input alone decides it by
// what the operation allocates, not by how long the machine took.
#pragma once

#include <cstddef>

class allocation_count
{
public:
    allocation_count();
    ~allocation_count();
    allocation_count(const allocation_count&) = delete;
    allocation_count& operator=(const allocation_count&) = delete;

    // The bytes allocated on this thread since the count was opened.
    size_t bytes() const { return bytes_; }

private:
    size_t bytes_ = 0;
    size_t* outer_ = nullptr; // the count this one stands inside, if any
};
