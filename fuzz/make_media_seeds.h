// The seeds of the readers of pictures, sounds, fonts and compiled text
// stores, written into the corpus folder `dir` (make_media_seeds.cc).
#pragma once

#include <string>

void write_media_seeds(const std::string& dir);
