// The miscellaneous evocable items: the bottled efreet, the crystal balls,
// the elemental summoners, the horn of Geryon, the box of beasts and the
// disc of storms.
#include "item_rules/evoke_misc.h"

#include <string>

#include "combat/beam.h"
#include "combat/zap.h"
#include "dungeon_rules/magic_mapping.h"
#include "foundation/defines.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/evoke.h"
#include "item_rules/pack_quantity.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "levelgen/mon_create.h"
#include "magic/spells1.h"
#include "magic/spl-summon-material.h"
#include "magic/stat_loss.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/player_resists.h"
#include "player/player_stats.h"
#include "player/skills2.h"
#include "player/stock_messages.h"
#include "player_rules/player_conditions.h"
#include "religion/xom.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/mapmark.h"
#include "world/terrain.h"

REVISION("$Rev: 10532 $");

static int evocations_skill() { return you.skills[SK_EVOCATIONS]; }

// A creature of the kind beside the player, made by an evoked item.
static placement_request beside_player(int type, int behaviour, int abj)
{
    // Shared by the efreet, the horn's beast and the box. The player's cell is only the centre of
    // the search, and the caller decides behaviour and `abj`.
    placement_request request;
    request.type = type;
    request.behaviour = behaviour;
    request.abj = abj;
    request.pos = you.pos();
    request.foe = MHITYOU;
    request.power = you.your_level;
    request.level_type = you.level_type;
    return request;
}

static void _drain_magic(const char* text)
{
    mpr(text);
    // Empties the whole reserve, whatever was left; the checks for 1 point in the callers only
    // make sure that there is something to lose.
    player_set_mp(0, false);
}

static void _confuse_gazer() { player_confuse(10 + random2(10)); }

// ---------------------------------------------------------------------------
// The bottled efreet.

static void _open_efreet_flask(item_record& flask)
{
    // The chance of a friendly efreet is 10 in 20 at skill 0, 15 in 20 at skill 15 and certain
    // from 30.
    bool friendly = x_in_y_chance(10 + evocations_skill() / 3, 20);
    mpr("You open the flask...");
    placement_request request =
        beside_player(MONS_EFREET, friendly ? BEH_FRIENDLY : BEH_HOSTILE, 0);
    request.flags = PLACE_FORCE_BEHAVIOUR;
    const int made = create_monster_near(request, false);
    if (made == -1)
        stock_message(STOCK_NOTHING_HAPPENS);
    else
    {
        mpr("...and a huge efreet comes out.");
        monsters& efreet = menv[made];
        // From here on `friendly` only chooses the text, so an efreet enraged by the aura must
        // clear it or it would thank the player.
        if (check_aura_enrage(efreet))
            friendly = false;
        // Silence is judged at the efreet's cell, not the player's, since the efreet is the one to
        // speak.
        if (square_silenced(efreet.pos()))
        {
            mpr(friendly ? "It nods graciously at you." : "It snaps in your direction!",
                MSGCH_TALK_VISUAL);
        }
        else
        {
            mpr(friendly ? "\"Thank you for releasing me!\"" : "It howls insanely!", MSGCH_TALK);
        }
    }
    // The flask is empty whatever came out of it.
    reduce_inventory_quantity(static_cast<int>(&flask - &you.inv[0]), 1);
}

// ---------------------------------------------------------------------------
// The crystal balls.

// Seeing: true when the ball showed the player a map.
static bool _gaze_into_ball_of_seeing()
{
    mpr("You gaze into the crystal ball.");
    // Confusion limits the roll to 0 to 4, which can never reach the map. Otherwise skill widens
    // the range: skill 5 gives 0 to 29.
    const int roll = you.confused() ? random2(5) : random2(6 * evocations_skill());
    if (roll <= 1)
    {
        reduce_stat(STAT_INT, 1, false, "using a ball of seeing", true);
        return false;
    }
    // A gazer without magic to lose falls through to the confusion below, as 2 to 4 also lies
    // under its limit of 9.
    if (roll <= 4 && player_has_enough_mp(1, true))
    {
        _drain_magic("You feel power drain from you!");
        return false;
    }
    // A labyrinth hides its own map from the ball, and the maze it shows
    // instead is bewildering.
    if (roll <= 9 || you.level_type == LEVEL_LABYRINTH)
    {
        if (you.level_type == LEVEL_LABYRINTH)
            mpr("You see a maze of twisty little passages, all alike.");
        _confuse_gazer();
        return false;
    }
    // Skill 2 rolls at most 11, so a map needs skill 3, which reaches 17. Half of the good rolls
    // are then lost to the coin flip; those, rolls of 10 to 14 and a mapping that shows nothing
    // all end in seeing nothing.
    if (roll >= 15 && !coinflip()
        && magic_mapping(15, 50 + random2(evocations_skill()), true, false))
    {
        mpr("You see a map of your surroundings!");
        return true;
    }
    mpr("You see nothing.");
    return false;
}

bool gaze_into_ball_of_energy()
{
    mpr("You gaze into the crystal ball.");
    // A confused gazer rolls 0 to 5, and each of those values is caught by one of the bad outcomes
    // below.
    const int roll = you.confused() ? random2(6) : random2(6 * evocations_skill());
    // Catching a maximum of 0 here also protects the percentage further down, which divides by
    // `mp_max`.
    if (roll <= 1 || you.mp_max == 0)
    {
        reduce_stat(STAT_INT, 1, false, "using a ball of energy", true);
        return false;
    }
    // Gazing with full magic drains it all, however good the roll.
    if ((roll <= 3 && player_has_enough_mp(1, true)) || you.mp >= you.mp_max)
    {
        _drain_magic("You feel your power drain away!");
        return false;
    }
    // Takes rolls of 4 and 5, and also 2 and 3 when the player had no magic to drain.
    if (roll <= 5)
    {
        _confuse_gazer();
        return false;
    }
    // The fuller the player's magic already is, the likelier it comes.
    if (random2avg(77 - 2 * evocations_skill(), 4) <= 100 * you.mp / you.mp_max
        && !one_chance_in(25))
    {
        // Reached when the averaged roll is no higher than the percentage of magic left. With 10
        // of 40 points that is 25, against rolls of 0 to 56 at skill 10; one time in 25 it fails
        // even then.
        mpr("You are suffused with power!");
        // Two dice with as many sides as the skill: at skill 10 the gain is 8 to 26.
        player_inc_mp(6 + roll_dice(2, evocations_skill()));
        return true;
    }
    _drain_magic("You feel your power drain away!");
    return false;
}

static void _gaze_into_ball_of_fixation()
{
    mpr("You gaze into the crystal ball.");
    mpr("You are mesmerised by a rainbow of scintillating colours!");
    const int turns = random_range(15, 40);
    // Both durations are assigned, not added to, so whatever time was left on either is replaced.
    you.duration[DUR_PARALYSIS] = turns;
    you.duration[DUR_SLOW] = turns;
}

// ---------------------------------------------------------------------------
// The fan, the lamp and the stone.

static int _elemental_of(int misc_kind)
{
    switch (misc_kind)
    {
    case MISC_AIR_ELEMENTAL_FAN:
        return MONS_AIR_ELEMENTAL;
    case MISC_LAMP_OF_FIRE:
        return MONS_FIRE_ELEMENTAL;
    // Stands for the stone, the one remaining kind that evoke_miscellany passes on.
    default:
        return MONS_EARTH_ELEMENTAL;
    }
}

// Practice: 1 one time in five when the elemental was called.
static int _call_elemental(int misc_kind)
{
    // The roll of 0 to 29 must be below the skill: never at skill 0, half the time at 15, always
    // from 30.
    if (random2(30) >= evocations_skill())
    {
        stock_message(STOCK_NOTHING_HAPPENS);
        return 0;
    }
    // The item's own material: 4 in a hundred elementals come hostile.
    summon_elemental(100, GOD_NO_GOD, _elemental_of(misc_kind), 4);
    return one_chance_in(5) ? 1 : 0;
}

// ---------------------------------------------------------------------------
// The horn of Geryon.

bool blow_horn_of_geryon()
{
    if (you.branch == BRANCH_VESTIBULE_OF_HELL)
    {
        mpr("You produce a weird and mournful sound.");
        bool unbarred = false;
        // The whole map is searched, so one blow opens every barred gate on the level.
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
            {
                const coord_def p(x, y);
                if (grd(p) != DNGN_STONE_ARCH)
                    continue;
                unbarred = true;
                map_marker* marker = env.markers.find_marker(p, MARKER_FEATURE);
                if (!marker)
                    continue;
                // The cast relies on find_marker having been asked for MARKER_FEATURE.
                const dungeon_feature_type gate = static_cast<map_feature_marker*>(marker)->feat;
                if (is_hell_gate_feature(gate))
                {
                    // The feature was copied out first, so the marker can be dropped once the gate
                    // stands. The cell is then no longer an arch, and a second blow passes over
                    // it.
                    grd(p) = gate;
                    env.markers.remove_marker(marker);
                }
            }
        if (unbarred)
            mpr("Your way has been unbarred.");
        return unbarred;
    }

    mpr("You produce a hideous howling noise!", MSGCH_SOUND);
    create_monster_near(beside_player(MONS_BEAST, BEH_HOSTILE, 4), false);
    // Calling the beast is not a success: false makes evoke_miscellany award no practice.
    return false;
}

// ---------------------------------------------------------------------------
// The box of beasts.

// The beasts of the box, in the order of the draw.
static const int box_beasts[] = {
    MONS_GIANT_BAT, MONS_HOUND,     MONS_JACKAL,      MONS_RAT,          MONS_ICE_BEAST, MONS_SNAKE,
    MONS_YAK,       MONS_BUTTERFLY, MONS_BROWN_SNAKE, MONS_GIANT_LIZARD, MONS_HELL_HOUND};
// Guards the literal 11 in both draws of open_box_of_beasts; a change to the table must be carried
// over to them too.
static_assert(sizeof(box_beasts) / sizeof(box_beasts[0]) == 11, "eleven beasts in the box");

// Draws stop here if every beast would offend the god; none comes then.
constexpr int BEAST_DRAW_LIMIT = 100;

bool open_box_of_beasts(item_record& box)
{
    mpr("You open the lid...");
    // The chance is 60 in 100 at skill 0 and 80 at skill 20. Only a miss can go on to find the box
    // empty.
    if (x_in_y_chance(evocations_skill() + 60, 100))
    {
        int beast = box_beasts[random2(11)];
        // The first beast counts as draw 1, so the function gives up when the hundredth one
        // offends as well.
        for (int draws = 1; mons_type_offends_god(beast, nullptr, nullptr, nullptr, nullptr);
             ++draws)
        {
            if (draws == BEAST_DRAW_LIMIT)
                return false;
            beast = box_beasts[random2(11)];
        }
        // Hostile 1 time in 5 at skill 0, 1 in 20 at skill 15.
        const int behaviour = one_chance_in(evocations_skill() + 5) ? BEH_HOSTILE : BEH_FRIENDLY;
        // If no beast can be placed it ends here, before the message and before Xom takes an
        // interest.
        if (create_monster_near(beside_player(beast, behaviour, 2 + random2(4)), false) == -1)
            return false;
        mpr("...and something leaps out!");
        raise_xom_interest(14, 0, false);
        return true;
    }
    if (one_chance_in(6))
    {
        mpr("...but the box appears empty.");
        // Changes the pack item itself. evoke_miscellany has no case for the new kind, so the box
        // cannot be opened for beasts again.
        box.sub_type = MISC_EMPTY_EBONY_CASKET;
        return false;
    }
    mpr("...but nothing happens.");
    return false;
}

// ---------------------------------------------------------------------------
// The disc of storms.

bool evoke_disc_of_storms()
{
    // Percent chance for each of the three failures below, rolled separately. At skill 10 it is
    // 20, so the disc goes off about 51 times in 100 (0.8 cubed); from skill 30 none of them can
    // happen.
    const int fail = 30 - evocations_skill();
    // Resistance to electricity blocks the disc completely, whatever the skill.
    if (player_res_electricity() || x_in_y_chance(fail, 100))
    {
        stock_message(STOCK_NOTHING_HAPPENS);
        return false;
    }
    if (x_in_y_chance(fail, 100))
    {
        mpr("The disc glows for a moment, then fades.");
        return false;
    }
    if (x_in_y_chance(fail, 100))
    {
        mpr("Little bolts of electricity crackle over the disc.");
        return false;
    }

    mpr("The disc erupts in an explosion of electricity!");
    static const int storm_zaps[] = {ZAP_BOLT_OF_LIGHTNING, ZAP_ZAP, ZAP_ORB_OF_ELECTRICITY};
    // Skill 14 rolls two three-sided dice for 2 to 6 bolts; below skill 7 the dice have one side
    // and there are exactly 2.
    const int bolts = roll_dice(2, evocations_skill() / 7 + 1);
    for (int i = 0; i < bolts; ++i)
    {
        // A fresh beam for each bolt, so nothing zap_bolt changes in one carries over to the next.
        beam bolt;
        bolt.range = evocations_skill() / 3 + 5;
        bolt.source = you.pos();
        // Each offset runs from -6 to 6 and is drawn anew for each bolt, so the player has no say
        // in where they go.
        const int dx = random2(13) - 6;
        const int dy = random2(13) - 6;
        bolt.target = you.pos() + coord_def(dx, dy);
        const int zap = storm_zaps[random2(3)];
        zap_bolt(zap, 30 + 2 * evocations_skill(), bolt, false, nullptr);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Every miscellaneous kind but the decks.

bool evoke_miscellany(item_record& item, int& practice)
{
    practice = 0;
    // True means only that the kind is handled here, not that it helped: a ball that harms its
    // gazer still returns true. Evoke_command then spends the turn without adding its own message,
    // and success shows in `practice` alone.
    switch (item.sub_type)
    {
    case MISC_BOTTLED_EFREET:
        // The flask must be the pack's own record, because its slot is worked out from its address
        // within `you.inv`; a copy would give a wrong slot.
        _open_efreet_flask(item);
        practice = 2;
        return true;
    case MISC_CRYSTAL_BALL_OF_SEEING:
        practice = _gaze_into_ball_of_seeing() ? 1 : 0;
        return true;
    case MISC_AIR_ELEMENTAL_FAN:
    case MISC_LAMP_OF_FIRE:
    case MISC_STONE_OF_EARTH_ELEMENTALS:
        practice = _call_elemental(item.sub_type);
        return true;
    case MISC_HORN_OF_GERYON:
        practice = blow_horn_of_geryon() ? 1 : 0;
        return true;
    case MISC_BOX_OF_BEASTS:
        practice = open_box_of_beasts(item) ? 1 : 0;
        return true;
    case MISC_CRYSTAL_BALL_OF_ENERGY:
        practice = gaze_into_ball_of_energy() ? 1 : 0;
        return true;
    case MISC_CRYSTAL_BALL_OF_FIXATION:
        _gaze_into_ball_of_fixation();
        // Being mesmerised is all this ball does, so it earns practice each time.
        practice = 1;
        return true;
    case MISC_DISC_OF_STORMS:
        // On a failure `practice` keeps the 0 set at the top, and the disc has already printed its
        // own message.
        if (evoke_disc_of_storms())
            practice = coinflip() ? 2 : 1;
        return true;
    default:
        return false;
    }
}
