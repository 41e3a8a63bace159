// The summoning cards: monsters converted by the Crusade, and creatures of
// the card's kind placed next to the player (animals, a demon, a dancing
// weapon, small flyers, skeletons, ugly things, and the strongest native of
// the terrain around him for Summoning).
#include "item_rules/card_effects_summoning.h"

#include "items/card_effects_groups.h"

#include <algorithm>

#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/card_effects.h"
#include "items/decks.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "levelgen/mon_create.h"
#include "levelgen/mon_pick.h"
#include "levelgen/mon_place.h"
#include "magic/spl-summon.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/mon_messages.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/mon_resists.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/player.h"
#include "player/player_resists.h"
#include "religion/followers.h"
#include "world/env.h"
#include "world/los.h"

// Brings creatures to the player's side or against him. The dispatcher works out the creature
// type, whether it is friendly and how long it stays, and nearly all placements made here go
// through one shared request builder. Failure is reported once: either the placement prints the
// puff of smoke or the wrapper does, never both. The Crusade differs, as it places nothing and
// changes monsters already on the level. Code that goes on to change a summoned creature must
// first check the index for -1.
REVISION("$Rev: 10540 $");

// At level 1 or 2 the test stops early and no random number is drawn.
bool card_summon_is_friendly(int level) { return level > 0 || !one_chance_in(4); }

// The short abjuration of the weaker summons.
static int _short_abjuration(int power) { return std::min(power / 50 + 1, 6); }

// Builds the whole placement request around the player's square. The foe is the player's for
// friendly and hostile creatures alike; only the behaviour tells them apart. The creature's power
// follows the depth of the level, not the power of the card.
int card_summon(int type, bool friendly, int abjuration, bool puff_from_placement)
{
    placement_request request;
    request.type = type;
    request.base_type = MONS_PROGRAM_BUG;
    request.behaviour = friendly ? BEH_FRIENDLY : BEH_HOSTILE;
    request.abj = abjuration;
    request.summon_type = 0;
    request.pos = you.pos();
    request.foe = MHITYOU;
    request.power = you.your_level;
    request.proximity = PROXIMITY_ANYWHERE;
    request.level_type = you.level_type;
    return create_monster_near(request, puff_from_placement);
}

// A summon whose failure the card reports itself.
static int _summon_or_puff(int type, bool friendly, int abjuration)
{
    // The placement is told to keep quiet, so that the message below is not printed twice.
    const int index = card_summon(type, friendly, abjuration, false);
    if (index == -1)
        mpr("You see a puff of smoke.");
    return index;
}

// Decides who can be converted at all, before any roll is made. The monster array also holds empty
// slots, so the test for being alive comes first and keeps the others off them.
static bool _crusade_candidate(const monsters& mon)
{
    return mon.alive() && grid_distance(mon.pos(), you.pos()) <= 8
           && sees_target_index(you, mon.monster_index()) && !monster_is_friendly(mon)
           && !has_enchantment(mon, ENCH_CHARM) && monster_holiness(mon) == MH_NATURAL
           && !mons_type_unique(mon.type) && !monster_magic_immune(mon)
           && !monster_offends_god(mon, nullptr, nullptr, nullptr, nullptr);
}

static void _crusade_card(int power, int rarity)
{
    const int level = card_power_level(power, rarity);
    if (level >= 1)
        for (monsters& mon : menv)
        {
            // Hit dice set the resistance. A monster with 5 hit dice needs a roll above 175; with
            // power 200 the rolls 176 to 199 do it, 24 chances in 200. With power 176 or less it
            // can never be converted.
            if (!_crusade_candidate(mon) || mon.hit_dice * 35 >= random2(power))
                continue;
            monster_message(mon, " is converted.");
            // Lasting friendship comes one time in four at level 1 and one in three at level 2;
            // otherwise the monster is only charmed.
            if (one_chance_in(5 - level))
            {
                mon.attitude = ATT_FRIENDLY;
                const bool good_god = god_is_good(you.religion);
                const bool orc_for_beogh = you.religion == GOD_BEOGH && mons_type_is_orc(mon.type)
                                           && !monster_is_summoned(mon)
                                           && !monster_is_shapeshifter(mon);
                if (good_god || orc_for_beogh)
                {
                    // The old god is cleared before the monster is marked as a gift of the new
                    // one.
                    mon.god = GOD_NO_GOD;
                    mark_god_gift(mon, good_god ? GOD_SHINING_ONE : GOD_BEOGH);
                }
            }
            else
                add_enchantment(mon, monster_enchantment(ENCH_CHARM, 0, KC_OTHER));
        }
    // Runs at every level; at level 0 it is the whole effect of the card.
    abjure_monster(quarter_of(power));
}

// Lets the placement create the dancer with a weapon, then rewrites that weapon in place to suit
// the power level. The stay is 3, 4 or 5 for levels 0, 1 and 2.
static void _dance_card(int power, int rarity)
{
    const int level = card_power_level(power, rarity);
    const bool friendly = card_summon_is_friendly(level);
    const int index = _summon_or_puff(MONS_DANCING_WEAPON, friendly, level + 3);
    if (index == -1)
        return;

    monsters& mon = menv[index];
    const int weapon_index = mon.inv[MSLOT_WEAPON];
    if (weapon_index != NON_ITEM)
    {
        item_record& weapon = mitm[weapon_index];
        // The base type is replaced below, so racial marks made for the old weapon are dropped
        // first.
        weapon.flags &= ~ISFLAG_RACIAL_MASK;
        if (level == 0)
        {
            // The two bonuses are rolled separately: 0 to -3 at level 0, -1 to 2 at level 1 and 2
            // to 5 at level 2.
            weapon.plus = static_cast<int16_t>(-random2(4));
            weapon.plus2 = static_cast<int16_t>(-random2(4));
            weapon.sub_type = static_cast<uint8_t>(coinflip() ? WPN_DAGGER : WPN_CLUB);
            set_item_ego_type(weapon, OBJ_WEAPONS, SPWPN_NORMAL);
        }
        else if (level == 1)
        {
            weapon.plus = static_cast<int16_t>(random2(4) - 1);
            weapon.plus2 = static_cast<int16_t>(random2(4) - 1);
            weapon.sub_type = static_cast<uint8_t>(coinflip() ? WPN_LONG_SWORD : WPN_HAND_AXE);
            // On tails the weapon keeps the brand it was placed with; levels 0 and 2 always set
            // one.
            if (coinflip())
                set_item_ego_type(weapon, OBJ_WEAPONS, coinflip() ? SPWPN_FLAMING : SPWPN_FREEZING);
        }
        else
        {
            weapon.plus = static_cast<int16_t>(random2(4) + 2);
            weapon.plus2 = static_cast<int16_t>(random2(4) + 2);
            weapon.sub_type = static_cast<uint8_t>(coinflip() ? WPN_KATANA : WPN_EXECUTIONERS_AXE);
            set_item_ego_type(weapon, OBJ_WEAPONS, coinflip() ? SPWPN_SPEED : SPWPN_ELECTROCUTION);
        }
    }
    // The card's weapon vanishes with its dancer.
    mon.flags |= MF_HARD_RESET;
}

static void _foxfire_card(int power, int rarity)
{
    static const int kinds[] = {MONS_BUTTERFLY, MONS_BUMBLEBEE,   MONS_INSUBSTANTIAL_WISP,
                                MONS_VAPOUR,    MONS_YELLOW_WASP, MONS_RED_WASP};
    const int level = card_power_level(power, rarity);
    const bool friendly = card_summon_is_friendly(level);
    // The level slides a window of four along the list: entries 0 to 3, 1 to 4 or 2 to 5. A longer
    // window or a higher level would read past the end.
    int type = kinds[level + random2(4)];
    // Allies the player could never see would be no help; the redraws are
    // bounded, and the list always holds visible kinds.
    for (int tries = 0;
         tries < 100 && friendly && mons_type_flag(type, MSF_INVISIBLE) && !player_see_invisible();
         ++tries)
    {
        type = kinds[level + random2(4)];
    }
    // Makes 2, 7 or 12 attempts by level, all of the same kind and the same attitude, since both
    // were settled once above. Each attempt that fails shows its own puff.
    for (int i = 0; i < level * 5 + 2; ++i)
        card_summon(type, friendly, _short_abjuration(power), true);
}

// Samples the neighbouring squares and keeps the type with the most hit dice. More tries, 1, 4 or
// 18 by level, therefore mean a stronger creature on average.
static void _summoning_card(int power, int rarity)
{
    const int level = card_power_level(power, rarity);
    const int tries = level == 2 ? 18 : level == 1 ? 4 : 1;
    int best = NUM_MONSTERS;
    for (int i = 0; i < tries; ++i)
    {
        int dx = 0, dy = 0;
        // Redrawn until the offset is not the player's own square, which leaves the eight
        // neighbours equally likely.
        while (dx == 0 && dy == 0)
        {
            dx = random2(3) - 1;
            dy = random2(3) - 1;
        }
        const coord_def cell = you.pos() + coord_def(dx, dy);
        int type = random_monster_for_cell(cell);
        for (int draw = 0; draw < 100 && mons_type_unique(type); ++draw)
            type = random_monster_for_cell(cell);
        // If 100 redraws still give a unique, this try is given up and the earlier best stands.
        if (mons_type_unique(type))
            continue;
        // NUM_MONSTERS marks that nothing has been found yet and must not be asked for its hit
        // dice, so it is tested first. On a tie the earlier find stays.
        if (best == NUM_MONSTERS || mons_type_hit_dice(best) < mons_type_hit_dice(type))
            best = type;
    }
    if (best == NUM_MONSTERS)
        return;
    _summon_or_puff(best, card_summon_is_friendly(level), 3);
}

void summoning_card_effect(int card, int power, int rarity)
{
    switch (card)
    {
    case CARD_CRUSADE:
        _crusade_card(power, rarity);
        break;
    case CARD_HERD:
        summon_animals(random2(power / 3));
        break;
    case CARD_PENTAGRAM:
        // The demon is always friendly; the power level only picks its class.
        _summon_or_puff(random_demon_of_class(card_power_level(power, rarity)), true,
                        _short_abjuration(power));
        break;
    case CARD_DANCE:
        _dance_card(power, rarity);
        break;
    case CARD_FOXFIRE:
        _foxfire_card(power, rarity);
        break;
    case CARD_BONES:
    {
        const int level = card_power_level(power, rarity);
        static const int kinds[] = {MONS_LARGE_SKELETON, MONS_SKELETAL_WARRIOR,
                                    MONS_SKELETAL_DRAGON};
        // The level is used directly as the index, so it must lie between 0 and 2.
        _summon_or_puff(kinds[level], card_summon_is_friendly(level), _short_abjuration(power));
        break;
    }
    case CARD_REPULSIVENESS:
    {
        const int level = card_power_level(power, rarity);
        const bool friendly = card_summon_is_friendly(level);
        int type = MONS_UGLY_THING;
        // The stronger kind is certain at level 2, comes half the time at level 1 and never at
        // level 0.
        if (level == 2 || (level == 1 && coinflip()))
            type = MONS_VERY_UGLY_THING;
        _summon_or_puff(type, friendly, _short_abjuration(power));
        break;
    }
    case CARD_SUMMONING:
        _summoning_card(power, rarity);
        break;
    default:
        break;
    }
}
