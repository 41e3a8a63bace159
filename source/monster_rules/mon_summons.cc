/*
 * Turns a monster's summoning spell into creatures placed near it, and lets a summoner weaken or
 * dismiss enemy summons in place of casting. The switch in monster_cast_summon draws the count and
 * the kinds and sets the abjuration degree, mostly from the caster's hit dice. The kinds then
 * reach place_summons as one complete list, which builds a placement request for each. Several
 * spells first ask monster_abjures_instead, which makes a silent trial run of monster_abjuration
 * before the real one, so both runs share abjure_monster_at and differ only by its `actual` flag.
 */
#include "monster_rules/mon_summons.h"

#include <algorithm>
#include <vector>

#include "foundation/message.h"
#include "foundation/message_channel.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/mon_create.h"
#include "levelgen/mon_pick.h"
#include "levelgen/mon_place.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/mon_messages.h"
#include "monsters/enchantments.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "religion/religion.h"
#include "world/map_knowledge.h"

REVISION("$Rev: 10563 $");

int pick_random_wraith()
{
    static const int kinds[] = {MONS_WRAITH, MONS_SHADOW_WRAITH, MONS_FREEZING_WRAITH,
                                MONS_SPECTRAL_WARRIOR};
    // The bound is written by hand: a kind added to the table is not picked until the 4 is raised
    // with it.
    return kinds[random2(4)];
}

int pick_horrible_thing()
{
    return one_chance_in(4) ? MONS_TENTACLED_MONSTROSITY : MONS_LARGE_ABOMINATION;
}

int pick_undead_summon()
{
    static const int kinds[] = {
        MONS_NECROPHAGE,     MONS_GHOUL,          MONS_HUNGRY_GHOST,     MONS_FLAYED_GHOST,
        MONS_SMALL_ZOMBIE,   MONS_SMALL_SKELETON, MONS_SMALL_SIMULACRUM, MONS_FLYING_SKULL,
        MONS_FLAMING_CORPSE, MONS_MUMMY,          MONS_VAMPIRE,          MONS_WIGHT,
        MONS_WRAITH,         MONS_SHADOW_WRAITH,  MONS_FREEZING_WRAITH,  MONS_SPECTRAL_WARRIOR,
        MONS_LARGE_ZOMBIE,   MONS_LARGE_SKELETON, MONS_LARGE_SIMULACRUM, MONS_SHADOW};
    // Stops the build when the table changes size, as a reminder that the bound of random2 below
    // must change too.
    static_assert(sizeof(kinds) / sizeof(kinds[0]) == 20, "twenty undead");
    return kinds[random2(20)];
}

int pick_small_mammal()
{
    // The bat takes a third, and the four rats share the rest, so each rat comes one time in six.
    if (one_chance_in(3))
        return MONS_GIANT_BAT;
    static const int rats[] = {MONS_ORANGE_RAT, MONS_GREEN_RAT, MONS_GREY_RAT, MONS_RAT};
    return rats[random2(4)];
}

bool is_monster_summon_spell(int spell)
{
    // The labels match the cases of monster_cast_summon. A spell listed here without a case there
    // would count as a summoning spell and yet summon nothing.
    switch (spell)
    {
    case SPELL_SUMMON_SMALL_MAMMALS:
    case SPELL_SUMMON_SCORPIONS:
    case SPELL_SUMMON_HORRIBLE_THINGS:
    case SPELL_SUMMON_WRAITHS:
    case SPELL_SUMMON_ICE_BEAST:
    case SPELL_CALL_IMP:
    case SPELL_SUMMON_DEMON:
    case SPELL_SUMMON_GREATER_DEMON:
    case SPELL_SHADOW_CREATURES:
    case SPELL_CONJURE_BALL_LIGHTNING:
    case SPELL_SUMMON_UGLY_THING:
    case SPELL_VAMPIRE_SUMMON:
    case SPELL_RAKSHASA_SUMMON:
    case SPELL_SUMMON_UFETUBUS:
    case SPELL_SUMMON_BEAST:
    case SPELL_SUMMON_UNDEAD:
    case SPELL_SUMMON_DRAKES:
    case SPELL_SUMMON_MUSHROOMS:
    case SPELL_SUMMON_WATER_ELEMENTALS:
        return true;
    default:
        return false;
    }
}

int monster_summon_behaviour(const monsters& mon)
{
    // The first test that matches wins, and a monster that matches none of the three is hostile.
    if (monster_has_friendly_attitude(mon))
        return BEH_FRIENDLY;
    if (monster_is_good_neutral(mon))
        return BEH_GOOD_NEUTRAL;
    if (monster_is_neutral(mon))
        return BEH_NEUTRAL;
    return BEH_HOSTILE;
}

placement_request monster_summon_request(const monsters& caster, int kind, int abj, int spell,
                                         int god)
{
    placement_request request;
    request.type = kind;
    request.base_type = MONS_PROGRAM_BUG;
    request.behaviour = monster_summon_behaviour(caster);
    request.abj = abj;
    request.summon_type = spell;
    request.pos = caster.pos();
    // The summoned creature is asked to start on the foe its caster is fighting.
    request.foe = caster.foe;
    request.flags = 0;
    request.god = god;
    // The power comes from the player's level, not from the caster's hit dice.
    request.power = you.your_level;
    request.proximity = PROXIMITY_ANYWHERE;
    request.level_type = you.level_type;
    request.map_mask = 0;
    return request;
}

// Places each kind with its own request; a failed placement is not tried
// again.
static void place_summons(monsters& caster, int spell, const std::vector<int>& kinds, int abj,
                          int god)
{
    for (const int kind : kinds)
    {
        // A picker gives this kind to say that nothing comes. It is skipped without a replacement,
        // so fewer creatures than the count may arrive.
        if (kind == MONS_PROGRAM_BUG)
            continue;
        create_monster_near(monster_summon_request(caster, kind, abj, spell, god), true);
    }
}

static void place_picked(monsters& caster, int spell, summon_kind_picker pick, int count, int abj,
                         int god)
{
    // The kinds are all drawn before the first creature is placed, so placing one cannot come
    // between two picks.
    std::vector<int> kinds;
    for (int i = 0; i < count; ++i)
        kinds.push_back(pick());
    place_summons(caster, spell, kinds, abj, god);
}

static void place_kind(monsters& caster, int spell, int kind, int count, int abj, int god)
{
    // The vector's size is unsigned, so a negative count would turn into a huge one; it is raised
    // to 0 and places nothing.
    place_summons(caster, spell, std::vector<int>(std::max(count, 0), kind), abj, god);
}

void summon_monsters_for(monsters& caster, bool near, int spell, summon_kind_picker pick, int count,
                         int god)
{
    // The caller has already drawn the count by now, so those random draws are used up even when
    // the caster abjures instead.
    if (monster_abjures_instead(caster, near))
        return;
    place_picked(caster, spell, pick, count, std::min(2 + caster.hit_dice / 5, 6), god);
}

// Drakes, all picked before any comes: a dragon among them calls one
// creature of the true dragons instead of the whole lot.
static std::vector<int> pick_drakes(int count)
{
    std::vector<int> kinds;
    for (int i = 0; i < count; ++i)
    {
        // Each pick is a fresh chance of the dragon, so a larger count makes the single true
        // dragon likelier. Drakes gathered before it are dropped.
        const int kind = random_dragon_type(0);
        if (kind == MONS_DRAGON)
            return {random_dragon_type(2)};
        kinds.push_back(kind);
    }
    return kinds;
}

void monster_cast_summon(monsters& caster, bool near, int spell, int god)
{
    const int hd = caster.hit_dice;
    // With 27 hit dice abj5 is 2 + 5 = 7, cut to 6, while abj10 is 2 + 2 = 4.
    const int abj5 = std::min(2 + hd / 5, 6);
    const int abj10 = std::min(2 + hd / 10, 6);
    switch (spell)
    {
    case SPELL_SUMMON_SMALL_MAMMALS:
        place_picked(caster, spell, pick_small_mammal, 1 + random2(4), 5, god);
        break;
    case SPELL_VAMPIRE_SUMMON:
        // With 12 hit dice this brings 3 + 2 + (0 to 2), so 5 to 7 animals, and the caster never
        // abjures instead.
        place_picked(caster, spell, pick_small_mammal, 3 + hd / 5 + random2(3), 5, god);
        break;
    case SPELL_SUMMON_SCORPIONS:
    {
        if (monster_abjures_instead(caster, near))
            return;
        // The first draw has its own statement because C++ leaves the order of two calls within
        // one sum open, and the order decides which draw gets which random number. With 10 hit
        // dice the total is 1 to 5.
        const int count = 1 + random2(3);
        place_kind(caster, spell, MONS_SCORPION, count + random2(hd / 5 + 1), abj5, god);
        break;
    }
    case SPELL_SUMMON_HORRIBLE_THINGS:
        summon_monsters_for(caster, near, spell, pick_horrible_thing, random_range(3, 5), god);
        break;
    case SPELL_SUMMON_WRAITHS:
        summon_monsters_for(caster, near, spell, pick_random_wraith, random_range(3, 6), god);
        break;
    case SPELL_SUMMON_ICE_BEAST:
        place_kind(caster, spell, MONS_ICE_BEAST, 1, 5, god);
        break;
    case SPELL_CALL_IMP:
    {
        const int count = 1 + random2(3);
        std::vector<int> kinds;
        // The loop counts down so that its bound is drawn once, in the initialiser. In the
        // condition it would be drawn again on every round.
        for (int i = count + random2(hd / 5 + 1); i > 0; --i)
            kinds.push_back(random_demon_of_class(0));
        place_summons(caster, spell, kinds, abj5, god);
        break;
    }
    case SPELL_SUMMON_DEMON:
    case SPELL_SUMMON_GREATER_DEMON:
    {
        if (monster_abjures_instead(caster, near))
            return;
        const bool greater = spell == SPELL_SUMMON_GREATER_DEMON;
        int count = 1;
        // Only the lesser demons get this extra draw. With 20 hit dice the lesser spell brings 1
        // to 4 demons and the greater one 1 to 3.
        if (!greater)
            count += random2(2);
        count += random2(hd / 10 + 1);
        std::vector<int> kinds;
        for (int i = 0; i < count; ++i)
            kinds.push_back(random_demon_of_class(greater ? 2 : 1));
        place_summons(caster, spell, kinds, abj10, god);
        break;
    }
    case SPELL_SHADOW_CREATURES:
    {
        if (monster_abjures_instead(caster, near))
            return;
        const int count = 1 + random2(4);
        // The requests carry RANDOM_MONSTER itself, so which creature comes is not settled here.
        // With 14 hit dice there are 1 to 6 of them.
        place_kind(caster, spell, RANDOM_MONSTER, count + random2(hd / 7 + 1), 5, god);
        break;
    }
    case SPELL_CONJURE_BALL_LIGHTNING:
        // With 12 hit dice this is 2 + (0 to 2), so 2 to 4 balls, at the short degree of 2.
        place_kind(caster, spell, MONS_BALL_LIGHTNING, 2 + random2(hd / 4), 2, god);
        break;
    case SPELL_SUMMON_UGLY_THING:
    {
        if (monster_abjures_instead(caster, near))
            return;
        const int first = 1 + random2(2);
        const int count = first + random2(hd / 10 + 1);
        // The very ugly ones grow commoner with the caster's hit dice and
        // come every time from 36 on.
        const int odds = 6 - hd / 6;
        std::vector<int> kinds;
        // With 12 hit dice the odds are 4, so one in four is very ugly. At 30 they reach 1, and
        // the first test then settles the choice, so one_chance_in never gets a zero or negative
        // number.
        for (int i = 0; i < count; ++i)
            kinds.push_back(odds <= 1 || one_chance_in(odds) ? MONS_VERY_UGLY_THING
                                                             : MONS_UGLY_THING);
        place_summons(caster, spell, kinds, abj10, god);
        break;
    }
    case SPELL_RAKSHASA_SUMMON:
        place_kind(caster, spell, MONS_RAKSHASA_FAKE, coinflip() ? 2 : 3, 3, god);
        break;
    case SPELL_SUMMON_UFETUBUS:
    {
        const int count = 2 + random2(2);
        place_kind(caster, spell, MONS_UFETUBUS, count + random2(hd / 5 + 1), abj5, god);
        break;
    }
    case SPELL_SUMMON_BEAST:
        place_kind(caster, spell, MONS_BEAST, 1, 4, god);
        break;
    case SPELL_SUMMON_UNDEAD:
    {
        // Here the count is drawn before the abjuration check, which summon_monsters_for makes.
        // With 12 hit dice it is 2 to 6.
        const int first = 2 + random2(2);
        summon_monsters_for(caster, near, spell, pick_undead_summon, first + random2(hd / 4 + 1),
                            god);
        break;
    }
    case SPELL_SUMMON_DRAKES:
    {
        if (monster_abjures_instead(caster, near))
            return;
        const int count = 1 + random2(3);
        place_summons(caster, spell, pick_drakes(count + random2(hd / 5 + 1)), abj10, god);
        break;
    }
    case SPELL_SUMMON_MUSHROOMS:
    {
        if (monster_abjures_instead(caster, near))
            return;
        const int count = 1 + random2(2);
        place_kind(caster, spell, MONS_WANDERING_MUSHROOM, count + random2(hd / 4 + 1), abj5, god);
        break;
    }
    case SPELL_SUMMON_WATER_ELEMENTALS:
    {
        if (monster_abjures_instead(caster, near))
            return;
        const int count = 1 + random2(4);
        place_kind(caster, spell, MONS_WATER_ELEMENTAL, count + random2(hd / 7 + 1), 3, god);
        break;
    }
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// Abjuration

bool monster_abjures_instead(monsters& caster, bool near)
{
    // Tested first, so a caster out of view costs neither a trial run nor a coin toss.
    if (!near)
        return false;
    // The trial run prints nothing and shortens nothing. It rolls its own power for each summon,
    // so the real run below can affect a different number.
    if (monster_abjuration(caster, false) == 0)
        return false;
    if (!coinflip())
        return false;
    monster_abjuration(caster, true);
    // The turn counts as spent whatever the real run achieved, and the caller must then summon
    // nothing.
    return true;
}

int monster_abjuration(monsters& caster, bool actual)
{
    if (actual)
        mpr("Send 'em back where they came from!", MSGCH_PLAIN);
    const bool peaceful = monster_peaceful_attitude(caster);
    // The cap bites from 28 hit dice on: 27 give 2430, 28 would give 2520 and get 2500.
    int power = std::min(90 * caster.hit_dice, 2500);
    const coord_def c = caster.pos();
    int total = 0;
    for (int radius = 1; radius <= 4 && power >= 30; ++radius)
    {
        int ring = 0;
        const auto visit = [&](const coord_def& cell)
        {
            // Cells beyond the map's edge are dropped before any monster is looked up there. The
            // whole ring meets the same power, which changes only once the ring is done.
            if (in_bounds(cell))
                ring += abjure_monster_at(cell, power, actual, peaceful);
        };
        // The two side columns take the corners and the rows below leave them out, so no cell is
        // abjured twice. At radius 1 that is 6 cells and then 2, the 8 neighbours.
        for (int j = -radius; j <= radius; ++j)
        {
            visit(coord_def(c.x - radius, c.y + j));
            visit(coord_def(c.x + radius, c.y + j));
        }
        for (int j = -radius + 1; j < radius; ++j)
        {
            visit(coord_def(c.x + j, c.y - radius));
            visit(coord_def(c.x + j, c.y + radius));
        }
        total += ring;
        // Each summon counted in the ring costs a tenth of the power, and distance then halves it.
        // From 450 with two affected it goes to 405, 364 and then 182 for the next ring. A summon
        // sent away counts 0 and costs nothing.
        for (int i = 0; i < ring; ++i)
            power = power * 90 / 100;
        power /= 2;
    }
    return total;
}

int abjure_monster_at(const coord_def& where, int power, bool actual, bool caster_peaceful)
{
    monsters* mon = monster_at(where);
    // Only the other side's creatures are touched: a peaceful caster spares peaceful ones, and a
    // hostile caster spares hostile ones.
    if (!mon || !mon->alive() || monster_peaceful_attitude(*mon) == caster_peaceful)
        return 0;
    int duration = 0;
    if (!mon->is_summoned(&duration, nullptr))
        return 0;

    // The roll varies for each summon but never falls below 20, even in the outer rings.
    power = std::max(20, random_percent_variation(power, 40, 25, 2));
    // The trial run counts a summon when the rolled power is above 40 or would cover its whole
    // remaining duration. It returns before the gods' messages and the shortening.
    if (!actual)
        return power > 40 || power >= duration ? 1 : 0;

    // The player's god guards the summons whoever they serve.
    bool shielded = false;
    if (you.religion == GOD_SHINING_ONE)
    {
        // The tougher the summon, the more is taken off: at 10 hit dice a power of 90 becomes 60,
        // and from 30 hit dice on nothing positive is left.
        power = power * (30 - mon->hit_dice) / 30;
        // The message appears only when the reduced power falls short of the duration, that is
        // when the summon will stay.
        if (power < duration)
        {
            god_message(" protects your fellow warrior from evil magic!", GOD_SHINING_ONE);
            shielded = true;
        }
    }
    else if (you.religion == GOD_VEZU)
    {
        power = power * 4 / 5;
        if (power < duration)
        {
            god_message(" shields your ally from puny magic!", GOD_VEZU);
            shielded = true;
        }
    }
    else if (cell_in_sanctuary(where))
    {
        mpr("Zin's power protects your fellow warrior from evil magic!", MSGCH_GOD);
        // Sanctuary is looked at only when the player follows neither god above. The enchantment
        // is then lowered by 0.
        power = 0;
        shielded = true;
    }

    // True means the enchantment ended and the summon with it, so the function leaves before the
    // message below can use the monster.
    if (monster_lower_enchantment(*mon, get_enchantment(*mon, ENCH_ABJ), power))
        return 0;
    // A shielded summon has had its god's message already, so it does not shudder as well.
    if (!shielded)
        monster_message(*mon, " shudders.", MSGCH_PLAIN);
    return 1;
}
