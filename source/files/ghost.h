// The ghost record: what a player ghost or a Pandemonium lord is made of
// instead of a species row (the character's name, level, defences, attack
// and spells). A monster of either kind owns a copy; the record is saved
// inside the monster's own record in level files. Also the records of a
// bones file (`ghost_records`, tag 7), their validation, and the making of
// a ghost from the dead character and of a random Pandemonium lord, and the
// line that names the character a ghost was made from.
#pragma once

#include <string>
#include <vector>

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

// The records being written to or just read from a bones file.
extern std::vector<ghost_record> ghost_records;

// Tag 7: a short count, then every record of ghost_records.
void write_ghost_tag(tag_writer& th);
// A count outside 1..10 reads nothing and leaves ghost_records as it was;
// otherwise the records are appended. A record the game could not have
// written (see ghost_record_is_sound) marks the reader damaged.
void read_ghost_tag(tag_reader& th, int minor_version);
// Installs the bodies of tag 7 in the tag dispatch.
void register_ghost_tag();

// Whether every value of a record read from a file lies in its field's
// range, so that the record is safe to build a monster from. The bones
// rules of ghosts_are_valid are stricter.
bool ghost_record_is_sound(const ghost_record& ghost);

// The spells a ghost prefers for attack, support and disabling, in order of
// preference, each closed by 0.
extern const int ghost_attack_spells[];
extern const int ghost_support_spells[];
extern const int ghost_disabling_spells[];
// The spell a ghost casts in place of the spell.
int ghost_spell_substitute(int spell);
// A spell a player ghost or a demon lord can be given (or no spell): the
// bones and level readers refuse records holding any other, since a
// monster cannot cast every spell the player can.
bool ghost_may_cast(int spell);

// Fills the record from the player: name, defences, speed, attack, species,
// job, god, best skill, level and spells.
void ghost_from_player(ghost_record& ghost);

// Fills a freshly constructed record with a random Pandemonium lord: name,
// hit points, defences, resistances, attack, flight, level and spells.
void random_demon_lord(ghost_record& ghost);

// How many ghosts besides the dead character's own the current level's
// bones file may take.
int bones_extra_ghost_count();
// The records to store in the bones file of the current level: the
// player's own ghost unless undead, then the player ghosts of the level and
// of the followers waiting for it, at most one more than the extra count.
std::vector<ghost_record> bones_ghost_list();
// Whether every record of ghost_records may become a monster; an empty
// list is valid.
bool ghosts_are_valid();

// One line about the character the ghost record was made from: name, title,
// a word for its experience level, species, job and god ("Blork the
// Grappler, an experienced Hill Orc Fighter of Makhleb"). `concise` writes
// the two-letter species and job codes together instead ("... experienced
// HOFi of Makhleb"). A species or job the record leaves unknown is left out.
std::string ghost_character_line(const ghost_record& ghost, bool concise);
