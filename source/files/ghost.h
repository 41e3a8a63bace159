// The ghost record: what a player ghost or a Pandemonium lord is made of
// instead of a species row (the character's name, level, defences, attack
// and spells). A monster of either kind owns a copy; the record is saved
// inside the monster's own record in level files.
//
// Interim: only the record and its disk form; making a ghost from the dead
// character, random Pandemonium lords, the bones-file validation and the
// ghosts tag are still to come.
#pragma once

#include <string>

#include "foundation/FixVec.h"
#include "monsters/species.h" // monster_resist_def

class tag_writer;
class tag_reader;

constexpr int NUM_GHOST_SPELL_SLOTS = 6;
// The name keeps at most this many bytes less one on disk.
constexpr int GHOST_NAME_LIMIT = 20;

struct ghost_record
{
    std::string name;
    int species = 100; // 100: unknown
    int job = 100;     // 100: unknown
    int religion = 0;
    int top_skill = 0;
    int16_t top_skill_level = 0;
    int16_t experience_level = 0;
    int16_t max_hit_points = 0;
    int16_t evasion = 0;
    int16_t armour_class = 0;
    int16_t damage = 0;
    int16_t speed = 10;
    bool sees_invisible = false;
    int brand = 0;
    monster_resist_def resistances;
    bool casts_spells = false;
    bool shifting_colour = false;
    int flight = 0;
    FixedVector<int, NUM_GHOST_SPELL_SLOTS> spells;

    ghost_record();
    // Every field but the spells back to its default.
    void reset();
};

// Six spell slots as six shorts, slot 0 first: the form of both the monster
// and the ghost records.
void marshall_spells(tag_writer& th, const FixedVector<int, NUM_GHOST_SPELL_SLOTS>& spells);
void unmarshall_spells(tag_reader& th, FixedVector<int, NUM_GHOST_SPELL_SLOTS>& spells);

void marshall_ghost(tag_writer& th, const ghost_record& ghost);
// A new record, starting from the defaults.
ghost_record unmarshall_ghost(tag_reader& th, int minor_version);

// Fills the record with a random Pandemonium lord: name, speed, hit points,
// defences, flight, brand and spells.
// Interim: the random names and spell sets are still to come; a lord of
// random strength named "Pandemonium lord", without spells.
void random_demon_lord(ghost_record& ghost);
