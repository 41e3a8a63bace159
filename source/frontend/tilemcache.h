// The monster tile cache: layered figures of monsters (equipped monsters,
// draconians, ghosts, demons), shared by reference-counted entries that the
// foreground tile words name from tile 1309 up.
#pragma once

#include <cstdint>

struct monsters;

// The one way to overwrite a remembered foreground word, so that the counts
// of the entries the old and the new word name stay right.
// Interim: the cache's entries are still to come, so no word names one; the
// new word is stored.
void mcache_assign(uint32_t& word, uint32_t new_word);

// The cache entry that draws the monster, made or shared; 0 when the
// monster's plain tile is enough.
// Interim: the cache's entries are still to come; always 0.
unsigned int mcache_create_for_monster(const monsters& mon);

// Frees the entries that no remembered or view word names any more.
// Interim: there are no entries to free yet.
void mcache_release_unreferenced();
