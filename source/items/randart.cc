#include "items/randart.h"

#include "foundation/debug.h"

namespace
{
// A plain array, zero before any constructor runs: the player record, built
// during static initialisation, clears it through its reset.
bool unrandart_exist[NO_UNRANDARTS];
} // namespace

bool unrandart_exists(int index)
{
    ASSERT(index >= 0 && index < NO_UNRANDARTS);
    return unrandart_exist[index];
}

void set_unrandart_exist(int index, bool exists)
{
    ASSERT(index >= 0 && index < NO_UNRANDARTS);
    unrandart_exist[index] = exists;
}
