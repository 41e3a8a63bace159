// Making ghost records: the ghost of the dead character, a random
// Pandemonium lord, and the list of ghosts that a level's bones file keeps.
#include "files/ghost_make.h"

#include <algorithm>

#include "dungeon_rules/transit.h"
#include "files/ghost.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/randname.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_queries.h"
#include "player/player_resists.h"
#include "player/skills2.h"
#include "world/env.h"
#include "world/place.h"

REVISION("$Rev: 10500 $");

// Spell ids, each list closed by 0.
const int ghost_attack_spells[] = {
    43,  // crystal spear
    46,  // fire storm
    123, // ice storm
    42,  // bolt of draining
    110, // agony
    113, // disintegrate
    14,  // lightning bolt
    66,  // sticky flame
    49,  // mystic blast
    15,  // bolt of magma
    122, // ice bolt
    12,  // bolt of fire
    13,  // bolt of cold
    6,   // fireball
    8,   // delayed fireball
    28,  // venom bolt
    92,  // bolt of iron
    93,  // earth missile
    22,  // throw flame
    23,  // throw frost
    55,  // pain
    80,  // sting
    95,  // shock
    150, // sandblast
    5,   // magic dart
    135, // ensorcelled hibernation
    146, // corona
    0,
};

const int ghost_support_spells[] = {
    120, // symbol of torment
    86,  // summon greater demon
    51,  // summon horrible things
    60,  // summon wraiths
    84,  // summon demon
    85,  // demonic horde
    18,  // haste
    159, // summon ugly thing
    67,  // summon ice beast
    54,  // animate dead
    21,  // invisibility
    40,  // summon scorpions
    69,  // call imp
    38,  // summon small mammals
    24,  // controlled blink
    48,  // blink
    0,
};

const int ghost_disabling_spells[] = {
    110, // agony
    78,  // banishment
    25,  // freezing cloud
    72,  // dispel undead
    19,  // paralyse
    20,  // confuse
    26,  // mephitic cloud
    17,  // slow
    16,  // polymorph other
    30,  // teleport other
    11,  // dig
    146, // corona
    0,
};

int ghost_spell_substitute(int spell)
{
    switch (spell)
    {
    case SPELL_DEMONIC_HORDE:
        return SPELL_CALL_IMP;
    case SPELL_DELAYED_FIREBALL:
        return SPELL_FIREBALL;
    case SPELL_CONTROLLED_BLINK:
        return SPELL_BLINK;
    case SPELL_AGONY:
        return SPELL_SYMBOL_OF_TORMENT;
    case SPELL_PETRIFY:
        return SPELL_PARALYSE;
    default:
        return spell;
    }
}

// The first spell of the list that the player knows, other than `except`;
// 0 when there is none.
static int first_known_spell(const int* list, int except = -1)
{
    for (; *list; ++list)
        if (*list != except && player_has_spell(*list))
            return *list;
    return 0;
}

static void choose_player_ghost_spells(ghost_record& ghost)
{
    FixedVector<int, NUM_GHOST_SPELL_SLOTS>& s = ghost.spells;
    s[0] = first_known_spell(ghost_attack_spells);
    s[1] = first_known_spell(ghost_attack_spells, s[0]);
    s[2] = first_known_spell(ghost_support_spells);
    s[3] = first_known_spell(ghost_disabling_spells, SPELL_DIG);
    if (s[3] == 0)
        s[3] = s[0];
    s[4] = first_known_spell(ghost_disabling_spells, s[3]);
    if (s[4] == 0)
        s[4] = first_known_spell(ghost_attack_spells, s[3]);
    if (player_has_spell(SPELL_DIG))
        s[4] = SPELL_DIG;

    s[5] = 0;
    if (player_has_spell(SPELL_CONTROLLED_BLINK) || player_has_spell(SPELL_BLINK))
        s[5] = SPELL_CONTROLLED_BLINK;
    if (player_has_spell(SPELL_TELEPORT_SELF))
        s[5] = SPELL_TELEPORT_SELF;

    for (int& spell : s)
        spell = ghost_spell_substitute(spell);
}

// The damage of the player's attack, in 16-bit steps with truncating
// division; sets the brand of a wielded weapon.
static int16_t player_ghost_damage(ghost_record& ghost)
{
    int16_t damage = 4;
    ghost.brand = SPWPN_NORMAL;
    const item_record* weapon = you.weapon(0);
    if (weapon && (weapon->base_type == OBJ_WEAPONS || weapon->base_type == OBJ_STAVES))
    {
        damage = static_cast<int16_t>(item_property_value(*weapon, 0));
        damage = static_cast<int16_t>(damage * (you.skills[weapon_skill(*weapon)] + 25));
        damage = static_cast<int16_t>(damage / 25);
        if (weapon->base_type == OBJ_WEAPONS)
        {
            ghost.brand = weapon_brand_of(*weapon);
            if (ghost.brand == SPWPN_HOLY_WRATH)
                ghost.brand = SPWPN_NORMAL;
        }
    }
    else if (!weapon)
    {
        if (you.species == SP_TROLL)
            damage = static_cast<int16_t>(damage + you.experience_level);
        damage = static_cast<int16_t>(damage + you.skills[SK_UNARMED_COMBAT]);
    }
    damage = static_cast<int16_t>(damage * (you.skills[SK_FIGHTING] + 30));
    damage = static_cast<int16_t>(damage / 30);
    damage = static_cast<int16_t>(damage + you.stat_str / 4);
    return std::min<int16_t>(damage, 50);
}

void ghost_from_player(ghost_record& ghost)
{
    ghost.name = you.your_name;
    ghost.max_hit_points = static_cast<int16_t>(std::min(you.hp_max, 400));
    ghost.evasion = static_cast<int16_t>(player_evasion());
    ghost.armour_class = static_cast<int16_t>(player_armour_total());
    ghost.evasion = std::min<int16_t>(ghost.evasion, 60);
    ghost.sees_invisible = player_see_invisible(true) != 0;
    ghost.resistances.fire = static_cast<int16_t>(player_res_fire(true, true, true));
    ghost.resistances.cold = static_cast<int16_t>(player_res_cold(true, true, true));
    ghost.resistances.elec = static_cast<int16_t>(player_res_electricity(true, true, true));

    int speed = you.species == SP_NAGA ? 8 : 10;
    if (const int fast = you.mutations[MUT_FAST])
        speed += fast + 1;
    if (player_equip_ego_count(EQ_BOOTS, SPARM_RUNNING))
        speed += 2;
    ghost.speed = static_cast<int16_t>(std::max(6, std::min(speed, 13)));

    ghost.damage = player_ghost_damage(ghost);

    ghost.species = you.species;
    ghost.job = you.job;
    ghost.religion = god_is_good(you.religion) ? GOD_NO_GOD : you.religion;
    ghost.top_skill = highest_skill(SK_FIGHTING, 39, 99);
    ghost.top_skill_level = you.skills[ghost.top_skill];
    ghost.experience_level = static_cast<int16_t>(you.experience_level);

    choose_player_ghost_spells(ghost);
}

// Fire and cold resistance of a lord: none (or rarely a weakness) one time
// in three, else one or two levels.
static int16_t random_lord_resist()
{
    if (one_chance_in(3))
        return one_chance_in(10) ? -1 : 0;
    return static_cast<int16_t>(random_range(1, 2));
}

// Brands that a lord's attack never has.
static bool acceptable_lord_brand(int brand)
{
    switch (brand)
    {
    case SPWPN_HOLY_WRATH:
    case 8: // protection
    case 12:
    case 13:
        return false;
    case 5: // orc slaying
        return you.monster_species() == 14;
    case 6: // dragon slaying
        return you.monster_species() == 312;
    default:
        return true;
    }
}

// The rarer spells only demon lords are given, by the slot they go to.
static const int lord_first_slot_spells[] = {175, 46, 123, 187, 182};
static const int lord_second_slot_spells[] = {179, 49, 83};
static const int lord_third_slot_spells[] = {36, 175};
static const int lord_summoning_spells[] = {86, 84};

static void choose_lord_spells(ghost_record& ghost)
{
    FixedVector<int, NUM_GHOST_SPELL_SLOTS>& s = ghost.spells;
    // The draws of random2 take entries up to the closing 0 of each list.
    if (coinflip())
        s[0] = ghost_attack_spells[random2(28)];
    if (coinflip())
        s[1] = ghost_attack_spells[random2(28)];
    if (!one_chance_in(4))
        s[2] = ghost_support_spells[random2(17)];
    if (coinflip())
    {
        s[3] = ghost_disabling_spells[random2(13)];
        if (s[3] == SPELL_DIG)
            s[3] = 0;
    }
    if (coinflip())
        s[4] = ghost_disabling_spells[random2(13)];
    if (coinflip())
        s[5] = SPELL_BLINK;
    if (coinflip())
        s[5] = SPELL_TELEPORT_SELF;

    for (int& spell : s)
        spell = ghost_spell_substitute(spell);

    // Rarer spells that only lords cast; later draws override earlier ones.
    for (const int spell : lord_first_slot_spells)
        if (one_chance_in(25))
            s[0] = spell;
    for (const int spell : lord_second_slot_spells)
        if (one_chance_in(25))
            s[1] = spell;
    for (const int spell : lord_third_slot_spells)
        if (one_chance_in(25))
            s[2] = spell;
    for (const int spell : lord_summoning_spells)
        if (one_chance_in(12))
            s[2] = spell;
    for (const int spell : lord_summoning_spells)
        if (one_chance_in(20))
            s[3] = spell;
    if (s[3] == 0)
        s[3] = SPELL_SUMMON_DEMON;
    if (one_chance_in(15))
        s[4] = SPELL_DIG;
}

bool ghost_may_cast(int spell)
{
    if (spell == SPELL_NO_SPELL || spell == SPELL_SUMMON_DEMON || spell == SPELL_DIG
        || spell == SPELL_BLINK || spell == SPELL_TELEPORT_SELF)
    {
        return true;
    }
    for (const int* list : {ghost_attack_spells, ghost_support_spells, ghost_disabling_spells})
        for (const int* given = list; *given != 0; ++given)
            if (ghost_spell_substitute(*given) == spell)
                return true;
    for (const int given : lord_first_slot_spells)
        if (given == spell)
            return true;
    for (const int given : lord_second_slot_spells)
        if (given == spell)
            return true;
    for (const int given : lord_third_slot_spells)
        if (given == spell)
            return true;
    for (const int given : lord_summoning_spells)
        if (given == spell)
            return true;
    return false;
}

void random_demon_lord(ghost_record& ghost)
{
    ghost.name = make_random_name(random_u32(), false);
    ghost.max_hit_points = static_cast<int16_t>(roll_dice(3, 50) + 100);
    ghost.evasion = static_cast<int16_t>(random2(20) + 5);
    ghost.armour_class = static_cast<int16_t>(random2(20) + 5);
    ghost.sees_invisible = !one_chance_in(10);

    ghost.resistances.fire = random_lord_resist();
    ghost.resistances.cold = random_lord_resist();
    ghost.resistances.elec = one_chance_in(3) ? 1 : 0;

    ghost.damage = static_cast<int16_t>(roll_dice(2, 20) + 20);

    ghost.brand = SPWPN_NORMAL;
    if (!one_chance_in(3))
    {
        // 0 is always acceptable, so this ends; the bound only guards
        // against a broken generator.
        for (int tries = 0; tries < 10000; ++tries)
        {
            ghost.brand = random2(19);
            if (acceptable_lord_brand(ghost.brand))
                break;
            ghost.brand = SPWPN_NORMAL;
        }
    }

    ghost.casts_spells = !one_chance_in(10);
    if (one_chance_in(3))
        ghost.flight = 0;
    else if (one_chance_in(5))
        ghost.flight = 1;
    else
        ghost.flight = 2;
    ghost.experience_level = static_cast<int16_t>(roll_dice(2, 10) + 10);
    ghost.shifting_colour = one_chance_in(10);

    for (int& spell : ghost.spells)
        spell = 0;
    if (ghost.casts_spells)
        choose_lord_spells(ghost);
}

int bones_extra_ghost_count()
{
    const int depth = you.your_level + 1;
    const int branch_depth = player_branch_depth();
    const int branch = you.branch;

    if (you.level_type == LEVEL_ABYSS || you.level_type == LEVEL_PANDEMONIUM)
        return 9;
    if (you.level_type == LEVEL_DUNGEON
        && (branch == BRANCH_CRYPT || branch == BRANCH_TOMB || branch == BRANCH_REALM_OF_ZOT
            || player_in_hell_branch()))
    {
        return 9;
    }
    if (depth > 22)
        return 9;

    const bool mines_or_lair = branch == BRANCH_LAIR || branch == BRANCH_ORCISH_MINES;
    if (branch == BRANCH_ECUMENICAL_TEMPLE || (branch == BRANCH_MAIN_DUNGEON && depth <= 8)
        || (mines_or_lair && branch_depth < 2))
    {
        return 0;
    }
    if (mines_or_lair || (branch == BRANCH_MAIN_DUNGEON && depth <= 14))
        return 1;
    const int second = x_in_y_chance(depth, 20) ? 1 : 0;
    const int third = x_in_y_chance(depth, 40) ? 1 : 0;
    return 1 + second + third;
}

// Appends the ghost records of the level's living player ghosts, at most
// `wanted` of them; returns how many were added.
static int add_level_ghosts(std::vector<ghost_record>& list, int wanted)
{
    int added = 0;
    for (const monsters& m : menv)
    {
        if (added >= wanted)
            break;
        if (m.type == MONS_PLAYER_GHOST && m.alive() && m.ghost)
        {
            list.push_back(*m.ghost);
            ++added;
        }
    }
    return added;
}

static void add_follower_ghosts(std::vector<ghost_record>& list, int wanted)
{
    const m_transit_list* followers = get_level_followers(current_level_id());
    if (!followers)
        return;
    int added = 0;
    for (const follower& f : *followers)
    {
        if (added >= wanted)
            break;
        if (f.mons.type == MONS_PLAYER_GHOST && f.mons.ghost)
        {
            list.push_back(*f.mons.ghost);
            ++added;
        }
    }
}

std::vector<ghost_record> bones_ghost_list()
{
    std::vector<ghost_record> list;
    if (you.is_undead == US_LIVING)
    {
        ghost_record own;
        ghost_from_player(own);
        list.push_back(own);
    }
    const int wanted = bones_extra_ghost_count() + 1 - static_cast<int>(list.size());
    const int found = add_level_ghosts(list, wanted);
    if (found < wanted)
        add_follower_ghosts(list, wanted - found);
    return list;
}
