// The counting runs of the item generation statistics command, which
// appends them to "items.stat" (the command is declared in
// wizard_items.h); tests run them on a few seeds.
#pragma once

#include <cstdint>
#include <cstdio>

struct item_record;

// Every random artefact seed the wizard may ask for.
constexpr uint32_t RANDART_SEEDS = 16777215;

// Rolls the properties of seeds 0 .. seeds - 1 on a copy of the item made a
// fresh random artefact, stopping early at a waiting key, and writes their
// statistics to the file. False, writing nothing, when the item cannot be
// a random artefact.
bool write_randart_stats(const item_record& item, std::FILE* file, uint32_t seeds);
