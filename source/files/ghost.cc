#include "files/ghost.h"

#include "files/tags.h"
#include "foundation/stuff.h"
#include "foundation/version.h"

REVISION("$Rev: 10491 $");

ghost_record::ghost_record() : spells(0) { reset(); }

void ghost_record::reset()
{
    name.clear();
    species = 100;
    job = 100;
    religion = 0;
    top_skill = 0;
    top_skill_level = 0;
    experience_level = 0;
    max_hit_points = 0;
    evasion = 0;
    armour_class = 0;
    damage = 0;
    speed = 10;
    sees_invisible = false;
    brand = 0;
    resistances.clear();
    casts_spells = false;
    shifting_colour = false;
    flight = 0;
}

// The twelve values of the resistance record in their order: eight levels,
// the sticky-flame flag and the three spare levels.
static void marshall_resists(tag_writer& th, const monster_resist_def& r)
{
    const int levels[] = {r.elec, r.poison, r.fire, r.steam, r.cold, r.hellfire, r.rot, r.acid};
    for (const int level : levels)
        marshall_byte(th, level);
    marshall_byte(th, r.sticky_flame);
    for (const int16_t level : r.extra_levels)
        marshall_byte(th, level);
}

static monster_resist_def unmarshall_resists(tag_reader& th)
{
    monster_resist_def r;
    int16_t* levels[] = {&r.elec, &r.poison,   &r.fire, &r.steam,
                         &r.cold, &r.hellfire, &r.rot,  &r.acid};
    for (int16_t* level : levels)
        *level = unmarshall_byte(th);
    r.sticky_flame = unmarshall_byte(th) != 0;
    for (int16_t& level : r.extra_levels)
        level = unmarshall_byte(th);
    return r;
}

void marshall_spells(tag_writer& th, const FixedVector<int, NUM_GHOST_SPELL_SLOTS>& spells)
{
    for (const int spell : spells)
        marshall_short(th, spell);
}

void unmarshall_spells(tag_reader& th, FixedVector<int, NUM_GHOST_SPELL_SLOTS>& spells)
{
    for (int& spell : spells)
        spell = unmarshall_short(th);
}

void marshall_ghost(tag_writer& th, const ghost_record& ghost)
{
    marshall_string16(th, ghost.name, GHOST_NAME_LIMIT);
    marshall_short(th, ghost.species);
    marshall_short(th, ghost.job);
    marshall_byte(th, ghost.religion);
    marshall_short(th, ghost.top_skill);
    marshall_short(th, ghost.top_skill_level);
    marshall_short(th, ghost.experience_level);
    marshall_short(th, ghost.max_hit_points);
    marshall_short(th, ghost.evasion);
    marshall_short(th, ghost.armour_class);
    marshall_short(th, ghost.damage);
    marshall_short(th, ghost.speed);
    marshall_byte(th, ghost.sees_invisible);
    marshall_short(th, ghost.brand);
    marshall_resists(th, ghost.resistances);
    marshall_byte(th, ghost.casts_spells);
    marshall_byte(th, ghost.shifting_colour);
    marshall_short(th, ghost.flight);
    marshall_spells(th, ghost.spells);
}

ghost_record unmarshall_ghost(tag_reader& th, int)
{
    ghost_record ghost;
    ghost.name = unmarshall_string16(th, GHOST_NAME_LIMIT);
    ghost.species = unmarshall_short(th);
    ghost.job = unmarshall_short(th);
    ghost.religion = unmarshall_byte(th);
    ghost.top_skill = unmarshall_short(th);
    ghost.top_skill_level = unmarshall_short(th);
    ghost.experience_level = unmarshall_short(th);
    ghost.max_hit_points = unmarshall_short(th);
    ghost.evasion = unmarshall_short(th);
    ghost.armour_class = unmarshall_short(th);
    ghost.damage = unmarshall_short(th);
    ghost.speed = unmarshall_short(th);
    ghost.sees_invisible = unmarshall_byte(th) != 0;
    ghost.brand = unmarshall_short(th);
    ghost.resistances = unmarshall_resists(th);
    ghost.casts_spells = unmarshall_byte(th) != 0;
    ghost.shifting_colour = unmarshall_byte(th) != 0;
    ghost.flight = unmarshall_short(th);
    unmarshall_spells(th, ghost.spells);
    return ghost;
}

void random_demon_lord(ghost_record& ghost)
{
    // Interim: see the header.
    ghost.reset();
    ghost.name = "Pandemonium lord";
    ghost.experience_level = static_cast<int16_t>(10 + random2(8));
    ghost.max_hit_points = static_cast<int16_t>(100 + random2(100));
    ghost.armour_class = static_cast<int16_t>(random2(31));
    ghost.evasion = static_cast<int16_t>(random2(31));
    ghost.damage = static_cast<int16_t>(20 + random2(20));
    ghost.speed = static_cast<int16_t>(10 + random2(10));
    ghost.flight = one_chance_in(3) ? 1 : 0;
}
