// Writes a canvas as an 8-bit RGBA PNG through libpng.
#pragma once

#include "canvas.h"

#include <string>

bool write_png(const std::string& path, const Canvas& img);
