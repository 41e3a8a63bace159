// The runtime's own integer source, apart from the game's generator: the
// shuffles of cloud spreading and of a random book's candidate spells draw
// from it, so they never disturb the game's repeatable sequences. Tests seed
// it to make those shuffles repeatable.
#pragma once

#include <cstdint>
#include <utility>

// A non-negative number, up to at least 32767.
int runtime_rand();
// Restarts the source from a seed.
void seed_runtime_rand(uint32_t seed);

// Shuffles the n elements uniformly: each element i from 1 on trades places
// with one of the elements 0..i.
template <typename T> void runtime_shuffle(T* elements, int n)
{
    for (int i = 1; i < n; ++i)
        std::swap(elements[i], elements[runtime_rand() % (i + 1)]);
}
