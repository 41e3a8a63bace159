#include "game/wanderer_kit.h"

#include <iterator>

#include "foundation/stuff.h"
#include "foundation/version.h"
#include "game/character_setup.h"
#include "items/itemprop.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/skills2.h"

REVISION("$Rev: 10340 $");

// The lists are drawn from by position, so their order and their repeats
// decide the odds. Each later list takes the earlier one whole at its end.
static const int LIST_1[] = {SK_DARTS,          SK_THROWING,    SK_ARMOUR,    SK_DODGING,
                             SK_STEALTH,        SK_STABBING,    SK_SHIELDS,   SK_TRAPS_DOORS,
                             SK_UNARMED_COMBAT, SK_INVOCATIONS, SK_EVOCATIONS};
static const int LIST_2[] = {SK_FIGHTING,    SK_SHORT_BLADES,   SK_AXES,        SK_MACES_FLAILS,
                             SK_POLEARMS,    SK_DARTS,          SK_THROWING,    SK_ARMOUR,
                             SK_DODGING,     SK_STEALTH,        SK_STABBING,    SK_SHIELDS,
                             SK_TRAPS_DOORS, SK_UNARMED_COMBAT, SK_INVOCATIONS, SK_EVOCATIONS};
static const int LIST_3[] = {SK_SLINGS,       SK_BOWS,           SK_CROSSBOWS,    SK_SPELLCASTING,
                             SK_CONJURATIONS, SK_ENCHANTMENTS,   SK_FIRE_MAGIC,   SK_ICE_MAGIC,
                             SK_AIR_MAGIC,    SK_EARTH_MAGIC,    SK_FIGHTING,     SK_SHORT_BLADES,
                             SK_LONG_BLADES,  SK_AXES,           SK_MACES_FLAILS, SK_POLEARMS,
                             SK_STAVES,       SK_DARTS,          SK_THROWING,     SK_ARMOUR,
                             SK_DODGING,      SK_STEALTH,        SK_STABBING,     SK_SHIELDS,
                             SK_TRAPS_DOORS,  SK_UNARMED_COMBAT, SK_INVOCATIONS,  SK_EVOCATIONS};
static const int LIST_4[] = {
    SK_SUMMONINGS,   SK_NECROMANCY,     SK_TRANSLOCATIONS, SK_TRANSMUTATIONS, SK_DIVINATIONS,
    SK_POISON_MAGIC, SK_SLINGS,         SK_BOWS,           SK_CROSSBOWS,      SK_SPELLCASTING,
    SK_CONJURATIONS, SK_ENCHANTMENTS,   SK_FIRE_MAGIC,     SK_ICE_MAGIC,      SK_AIR_MAGIC,
    SK_EARTH_MAGIC,  SK_FIGHTING,       SK_SHORT_BLADES,   SK_LONG_BLADES,    SK_AXES,
    SK_MACES_FLAILS, SK_POLEARMS,       SK_STAVES,         SK_DARTS,          SK_THROWING,
    SK_ARMOUR,       SK_DODGING,        SK_STEALTH,        SK_STABBING,       SK_SHIELDS,
    SK_TRAPS_DOORS,  SK_UNARMED_COMBAT, SK_INVOCATIONS,    SK_EVOCATIONS};
static_assert(std::size(LIST_1) == 11 && std::size(LIST_2) == 16 && std::size(LIST_3) == 28
              && std::size(LIST_4) == 34);

// A refused draw is drawn again; a broken generator gives up after this
// many draws rather than hang character creation.
static const int MAX_DRAWS = 10000;

// Spellcasting and every later skill, Invocations and Evocations included.
static bool is_magic_skill(int sk) { return sk > 24; }

template <size_t N> static int draw_from(const int (&list)[N])
{
    return list[random2(static_cast<int>(N))];
}

// `raises` draws from the list, each adding a level to a skill not yet
// above level 1 (and, with `magic_once`, to a magic skill only at level 0).
template <size_t N> static void raise_from(const int (&list)[N], int raises, bool magic_once)
{
    for (int draws = 0; raises > 0 && draws < MAX_DRAWS; ++draws)
    {
        const int sk = draw_from(list);
        if (you.skills[sk] > 1 || (magic_once && is_magic_skill(sk) && you.skills[sk] != 0))
            continue;
        ++you.skills[sk];
        --raises;
    }
}

// Moves the levels of a skill the character cannot use to an untrained
// skill of list 4.
static void move_skill_levels(int from)
{
    for (int draws = 0; draws < MAX_DRAWS; ++draws)
    {
        const int sk = draw_from(LIST_4);
        if (you.skills[sk] == 0)
        {
            you.skills[sk] = you.skills[from];
            you.skills[from] = 0;
            return;
        }
    }
}

// The best of the weapon skills (Short Blades to Staves), ties broken at
// random; Fighting when none is trained. `trained` counts those above 0.
static int best_weapon_skill(int& trained)
{
    int best = SK_FIGHTING;
    int best_level = 0;
    int ties = 0;
    trained = 0;
    for (int sk = SK_SHORT_BLADES; sk <= SK_STAVES; ++sk)
    {
        const int level = you.skills[sk];
        if (level == 0)
            continue;
        ++trained;
        if (level > best_level)
        {
            best = sk;
            best_level = level;
            ties = 1;
        }
        else if (level == best_level && one_chance_in(++ties))
            best = sk;
    }
    return best;
}

static int wanderer_potion()
{
    const bool other_undead = you.is_undead != US_LIVING && you.is_undead != US_SEMI_UNDEAD;
    const int r = random2(other_undead ? 7 : 8);
    if (r <= 2)
        return POT_HEALING;
    if (r <= 4)
        return POT_HEAL_WOUNDS;
    if (r == 5)
        return POT_SPEED;
    if (r == 6)
        return POT_MIGHT;
    return POT_BERSERK_RAGE;
}

void give_wanderer_kit()
{
    raise_from(LIST_1, 2, false);
    raise_from(LIST_2, 3, false);
    raise_from(LIST_3, 3, true);
    raise_from(LIST_4, 2, true);
    give_wanderer_equipment();
}

void give_wanderer_equipment()
{
    if (you.species == SP_DEMIGOD && you.skills[SK_INVOCATIONS] > 0)
        move_skill_levels(SK_INVOCATIONS);
    if (you.skills[SK_ARMOUR] > 0 && !player_can_wear_armour_kind(EQ_BODY_ARMOUR, false))
        move_skill_levels(SK_ARMOUR);

    int trained = 0;
    const int best = best_weapon_skill(trained);

    make_starting_item(2, EQ_BODY_ARMOUR, OBJ_ARMOUR, ARM_ROBE, -1, 1, 0, 0);
    if (you.is_undead != US_FULLY_UNDEAD)
        make_starting_item(3, -1, OBJ_POTIONS, wanderer_potion(), -1, 1, 0, 0);

    item_record& potion = you.inv[3];
    if (you.skills[SK_FIGHTING] == 0 && trained <= 2)
    {
        make_weapon_for_skill(0, best);
        make_random_secondary_armour(5);
    }
    else if (you.skills[SK_ARMOUR] > 0)
    {
        you.inv[2].sub_type = ARM_RING_MAIL;
        potion.quantity = 0;
        make_weapon_for_skill(0, best);
    }
    else if (you.skills[SK_SHIELDS] > 0 && best != SK_STAVES)
    {
        make_starting_item(4, EQ_SHIELD, OBJ_ARMOUR, ARM_SHIELD, ARM_BUCKLER, 1, 0, 0);
        potion.quantity = 0;
        make_weapon_for_skill(0, best);
    }
    else
    {
        make_random_secondary_armour(5);
        if (make_weapon_for_skill(0, best))
            potion.quantity = 0;
    }

    you.equip[EQ_WEAPON] = 0;
    you.equip[EQ_BODY_ARMOUR] = 2;
}
