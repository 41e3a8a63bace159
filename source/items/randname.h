// Invented pronounceable names: scroll labels, artefact, shop and book
// names, demon lords and arena fighters. A name depends on its seed alone,
// so the same seed always gives the same name.
#pragma once

#include <cstdint>
#include <string>

struct item_record;

// all_caps: six letters longer and all in capitals (scroll labels);
// otherwise each word starts with a capital.
std::string make_random_name(uint32_t seed, bool all_caps);

// The label of an unidentified scroll, made from the scroll's own numbers.
std::string scroll_label(const item_record& scroll);
