/*
 * Draws and reseeding share one engine, built at first use.
 */
#include "foundation/runtime_rand.h"

#include <random>

#include "foundation/version.h"

REVISION("$Rev: 10531 $");

static std::minstd_rand& runtime_engine()
{
    static std::minstd_rand engine;
    return engine;
}

// The engine yields 1 to 2147483646, never 0.
int runtime_rand() { return static_cast<int>(runtime_engine()() & 0x7fffffff); }

void seed_runtime_rand(uint32_t seed) { runtime_engine().seed(seed); }
