// The tutorial's record in the save family: the ".tut" side file.
#pragma once

class tag_writer;
class tag_reader;

// The ".tut" side file of the save family, written for every character: the
// marker 9 (32 bits), the tutorial kind (16 bits) and one byte per event 0
// to 79, 1 for pending. Reading rebuilds events_left from the flags; a
// short or damaged file is skipped with a start-up warning and leaves the
// game outside tutorial mode, and any flag byte but 1 reads as shown.
void write_tutorial_chunk(tag_writer& th);
void read_tutorial_chunk(tag_reader& th);
