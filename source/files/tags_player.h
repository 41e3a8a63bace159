// Tag 1 of the player file: the player record without the pack and the item
// knowledge, then what the dungeon scripts keep across saves and the stamp
// of the build that wrote it. Also the text form of the character's birth
// time, which the score entries use as well.
#pragma once

#include <ctime>
#include <string>

class tag_writer;
class tag_reader;

// Writes the body of tag 1 from `you`. Counts the real time played since the
// last update, at most 300 seconds, unless the real time is -1.
void write_player_tag(tag_writer& th);
// Reads the body into `you`; files of minor version 15 lack the Zot gate
// flag. Every count, enumeration, index and position is checked as it is
// read: a value out of range marks the reader damaged and the rest of the
// body is not read.
void read_player_tag(tag_reader& th, int minor_version);

// "%4d%02d%02d%02d%02d%02d%s" of the local time: year, month counted from 0,
// day, hour, minute, second, then "D" in daylight saving time or "S"; the
// empty text for a time of 0 or less.
std::string format_save_date(time_t when);
// The time that a format_save_date text stands for; 0 for the empty text.
time_t parse_save_date(const char* text);
// The number that the first n characters form as decimal digits, each taken
// as its code minus the code of '0'; nothing is checked.
int decimal_digits_value(const char* text, int n);

// Whether the player's place fits the dungeon just read: a level of the
// Dungeon kind lies within its branch's depth range.
bool player_place_is_sound();

// Installs the body writer and reader of tag 1 (also done at start-up).
void register_player_tag();
