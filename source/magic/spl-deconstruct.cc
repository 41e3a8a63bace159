/*
 * Bursts whatever occupies a target cell and turns it into an explosion of fragments. The cast
 * builds a blast with zero damage dice, lets a monster on the cell shape it first, and goes on to
 * the terrain only if no monster is there or the monster is of no special material. Both steps
 * write into the same blast, so the terrain can override what an ordinary monster left. At the end
 * the explode flag and the dice count decide between an explosion, the fizzle message and silence.
 */
#include "magic/spl-deconstruct.h"

#include <string>

#include "actions/target_choice.h"
#include "combat/beam.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "magic/spl-shatter.h"
#include "monster_rules/mon_death.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/player.h"
#include "religion/conduct.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/feature_glyphs.h"
#include "world/rays.h"
#include "world/terrain.h"
#include "world/traps.h"

REVISION("$Rev: 10531 $");

namespace
{
// What the blast is made of, as the spell decides it.
struct blast_state
{
    // The number of dice starts at zero and stays there unless a monster or feature sets it; the
    // cast reads zero as "nothing happened". The size of each die is fixed by the power
    // beforehand.
    beam bolt;
    // Kept apart from the dice count because some targets take damage without bursting: an
    // ordinary monster sets one die and leaves this false.
    bool explode = false;
    bool hole_in_middle = true; // the centre cell is left out
    bool idol = false;          // an orcish idol was smashed
    std::string shown;          // what "The ... shatters!" names
};

// A monster row of the material table: the blast's name, colour, dice and
// reach, and the dice added when the monster dies of it.
struct monster_material
{
    const char* name;
    int colour;
    int dice;
    int size;
    int dice_on_death;
    bool statue; // double damage, or all of it at high power now and then
};
} // namespace

// The type is tested before the enchantments, so a petrified iron golem still bursts as metal.
// When false comes back the row has not been filled in and must not be read.
static bool material_of(const monsters& mon, monster_material& row)
{
    switch (mon.type)
    {
    case MONS_CRYSTAL_GOLEM:
        row = {"blast of crystal shards", WHITE, 4, 2, 2, false};
        return true;
    case MONS_IRON_GOLEM:
    case MONS_METAL_GARGOYLE:
        row = {"blast of metal fragments", CYAN, 4, 1, 2, false};
        return true;
    case MONS_STONE_GOLEM:
    case MONS_EARTH_ELEMENTAL:
    case MONS_CLAY_GOLEM:
    case MONS_GARGOYLE:
        row = {"blast of rock fragments", BROWN, 3, 2, 1, false};
        return true;
    case MONS_ORANGE_CRYSTAL_STATUE:
        row = {"blast of orange crystal shards", LIGHTRED, 6, 2, 2, true};
        return true;
    case MONS_SILVER_STATUE:
        row = {"blast of silver fragments", WHITE, 3, 2, 2, true};
        return true;
    case MONS_ICE_BEAST:
    case MONS_SMALL_SIMULACRUM:
    case MONS_LARGE_SIMULACRUM:
    case MONS_ICE_STATUE:
        row = {"icy blast", WHITE, 2, 1, 1, false};
        return true;
    default:
        break;
    }
    // A monster still turning to stone gives a weaker blast than one already turned: 2 dice and
    // reach 1 here, against 3 dice and reach 2 below.
    if (has_enchantment(mon, ENCH_PETRIFYING))
    {
        row = {"blast of petrified fragments", monster_colour(mon.type), 2, 1, 1, false};
        return true;
    }
    if (has_enchantment(mon, ENCH_PETRIFIED))
    {
        row = {"blast of petrified fragments", monster_colour(mon.type), 3, 2, 1, false};
        return true;
    }
    return false;
}

// Flying skulls are named separately so that they share the bone branch, which then picks "skull"
// or "skeleton" for its message.
static bool is_bony(int type) { return mons_type_is_skeletal(type) || type == MONS_FLYING_SKULL; }

// Rolls the dice as they stand at the moment of the call, so the number of dice must be set before
// it.
static int roll(const blast_state& blast)
{
    return roll_dice(blast.bolt.damage.num, blast.bolt.damage.size);
}

// The monster at the target; true when the feature under it still counts.
static bool blast_monster(blast_state& blast, monsters& mon, int power)
{
    // Taken before any damage, because the shatter message is printed after the monster may have
    // died.
    const std::string name = mon.name(DESC_CAP_THE, false);
    dice_def& dice = blast.bolt.damage;
    monster_material row;
    if (material_of(mon, row))
    {
        blast.bolt.name = row.name;
        blast.bolt.colour = row.colour;
        blast.bolt.ex_size = row.size;
        if (mons_type_is_icy(mon.type))
        {
            blast.bolt.flavour = BEAM_ICE;
        }
        // Set before the roll, which reads it. The monster's own damage and the later explosion
        // use the same dice.
        dice.num = row.dice;
        blast.explode = true;
        int damage = 0;
        // An orange crystal statue at power 60 has 6 dice of size 60 / 10 + 5 = 11 and takes twice
        // the roll. From power 50 on, one time in ten, it loses all its hit points instead.
        if (!row.statue)
            damage = roll(blast);
        else if (power > 49 && one_chance_in(10))
            damage = mon.hp;
        else
            damage = 2 * roll(blast);
        // The extra dice come after the monster's own damage is rolled, so they strengthen only
        // the explosion: a crystal golem that dies raises it from 4 dice to 6.
        if (damage_monster_for_player(mon, damage))
            dice.num += row.dice_on_death;
        mpr_literal(format_whole("%s shatters!", name.c_str()));
        // False keeps the terrain out of it: a golem standing in a doorway bursts and the door is
        // untouched.
        return false;
    }
    if (is_bony(mon.type))
    {
        mpr_printf("The %s explodes into sharp fragments of bone!",
                   mon.type == MONS_FLYING_SKULL ? "skull" : "skeleton");
        blast.bolt.name = "blast of bone shards";
        blast.bolt.colour = LIGHTGREY;
        blast.bolt.ex_size = 1;
        blast.explode = true;
        // The chance of outright destruction grows with power: at 100 it is 20 in 50. Otherwise
        // the bones take a 2-dice roll, and the blast reaches 4 dice only if that kills them.
        if (x_in_y_chance(power / 5, 50))
        {
            monster_death(mon, KILL_PLAYER, NON_MONSTER);
            dice.num = 4;
        }
        else
        {
            dice.num = 2;
            if (damage_monster_for_player(mon, roll(blast)))
                dice.num = 4;
        }
        return false;
    }
    if (mon.type == MONS_WOOD_GOLEM)
    {
        // Wood only takes damage. The explode flag stays false, so no fragments fly, and the 2
        // dice keep the fizzle message from appearing.
        mpr_literal(format_whole("%s shudders violently!", name.c_str()));
        dice.num = 2;
        damage_monster_for_player(mon, roll(blast));
        mpr_literal(format_whole("%s shatters!", name.c_str()));
        return false;
    }
    // A single die marks the spell as having had an effect, so it does not fizzle even if the
    // terrain adds nothing. The damage uses a die of its own: at power 100 its size is 100 / 25 +
    // 5 = 9.
    dice.num = 1;
    damage_monster_for_player(mon, roll_dice(1, power / 25 + 5));
    return true;
}

// Leaves the reach and the die size alone, so the reach stays at the cast's 1 unless the caller
// raises it afterwards.
static void rock_blast(blast_state& blast, int colour, int dice)
{
    blast.explode = true;
    blast.bolt.name = "blast of rock fragments";
    blast.bolt.colour = colour;
    blast.bolt.damage.num = dice;
}

static void blast_feature(blast_state& blast, const coord_def& where, int power)
{
    beam& bolt = blast.bolt;
    // Copied before the cell is changed, so later tests, such as the one for an undiscovered trap,
    // still see the old feature.
    const int feat = grd(where);
    switch (feat)
    {
    case DNGN_CLOSED_DOOR:
    case DNGN_OPEN_DOOR:
        // A door is gone for good, while an arch, which joins below, gives the same blast and
        // stays standing. Neither sets a name to show, so no "shatters" line is printed.
        grd(where) = DNGN_FLOOR;
        // fall through
    case DNGN_STONE_ARCH:
        rock_blast(blast, LIGHTGREY, 2);
        blast.hole_in_middle = false;
        break;

    case DNGN_SECRET_DOOR:
    case DNGN_ROCK_WALL:
    case DNGN_CLEAR_ROCK_WALL:
    case DNGN_STONE_WALL:
    case DNGN_CLEAR_STONE_WALL:
    {
        int colour = 0;
        if (feat == DNGN_SECRET_DOOR || grid_is_rock_wall(feat)
            || you.branch == BRANCH_REALM_OF_ZOT)
        {
            colour = env.rock_colour;
        }
        // Zero means no colour was chosen or the level has none set, and dark grey stands in.
        if (colour == 0)
            colour = DARKGREY;
        rock_blast(blast, colour, 3);
        blast.shown = "wall";
        bool destroyed = false;
        // Rock can give way from power 40, one time in three; stone from power 60, one time in
        // ten. A wall that holds still throws 3 dice of fragments, but with reach 1 instead of 2.
        if (grid_is_rock_wall(feat))
            destroyed = power > 39 && one_chance_in(3);
        else if (grid_is_stone_wall(feat))
            destroyed = power > 59 && one_chance_in(10);
        if (destroyed)
        {
            grd(where) = DNGN_FLOOR;
            bolt.ex_size = 2;
        }
        break;
    }

    case DNGN_METAL_WALL:
        blast.explode = true;
        bolt.name = "blast of metal fragments";
        bolt.colour = CYAN;
        bolt.damage.num = 4;
        blast.shown = "metal wall";
        // A rare result even at high power: at 100 the chance is 20 in 500. The wall then
        // disappears and the blast goes from 4 dice to 6.
        if (power > 79 && x_in_y_chance(power / 5, 500))
        {
            bolt.damage.num += 2;
            grd(where) = DNGN_FLOOR;
        }
        break;

    case DNGN_GREEN_CRYSTAL_WALL:
        blast.explode = true;
        bolt.name = "blast of crystal shards";
        bolt.colour = GREEN;
        bolt.damage.num = 5;
        bolt.ex_size = 2;
        blast.shown = "crystal wall";
        // Power plays no part here. Half the time the wall goes, and half of those blasts reach 3
        // cells, so one cast in four does.
        if (coinflip())
        {
            grd(where) = DNGN_FLOOR;
            bolt.ex_size = coinflip() ? 3 : 2;
        }
        break;

    case DNGN_ORCISH_IDOL:
        rock_blast(blast, DARKGREY, 3);
        blast.shown = "stone idol";
        grd(where) = DNGN_FLOOR;
        bolt.ex_size = 2;
        // Only noted here; the cast reports the deed to the god after the explosion.
        blast.idol = true;
        break;

    case DNGN_GRANITE_STATUE:
        rock_blast(blast, LIGHTGREY, 3);
        blast.shown = "statue";
        grd(where) = DNGN_FLOOR;
        bolt.ex_size = 2;
        break;

    case DNGN_PERMAROCK_WALL:
    case DNGN_CLEAR_PERMAROCK_WALL:
        mpr("That wall seems to be unnaturally hard.");
        break;

    case DNGN_FLOOR:
        mpr("The dungeon floor seems to be unnaturally hard.");
        break;

    case DNGN_TRAP_MECHANICAL:
    case DNGN_UNDISCOVERED_TRAP:
    {
        trap_record* trap = trap_on_square(where);
        // Leaving without a word means an undiscovered trap of another kind is not given away:
        // with no monster on the cell the player just sees the spell fizzle.
        if (!trap || trap->category() != DNGN_TRAP_MECHANICAL)
            break;
        blast.explode = true;
        blast.hole_in_middle = false;
        bolt.name = "blast of fragments";
        bolt.colour = env.floor_colour;
        bolt.damage.num = 2;
        blast.shown = feat == DNGN_UNDISCOVERED_TRAP ? "floor" : "trap";
        trap->destroy();
        break;
    }

    default:
        break;
    }
}

bool cast_fragmentation(int power, const target_choice& target)
{
    los_ray ray;
    if (!find_ray(you.pos(), target.target, false, ray, 0, false, false))
    {
        mpr("There's a wall in the way!");
        return false;
    }

    // Created afresh for each cast, so the defaults hold until a monster or feature changes them.
    blast_state blast;
    beam& bolt = blast.bolt;
    bolt.flavour = BEAM_FRAGMENTS;
    bolt.glyph = display_char_glyph(DCHAR_FIRED_BURST);
    bolt.firer_index = MHITYOU;
    bolt.source = you.pos();
    bolt.killer = KILL_PLAYER;
    bolt.ex_size = 1;
    bolt.to_hit = 1500;
    bolt.set_target(target);
    bolt.target = target.target;
    bolt.cause_text.clear();
    // Zero dice of a size set by power: at power 50 each die that is added later has 10 sides.
    bolt.damage = dice_def(0, power / 10 + 5);

    const coord_def where = target.target;
    monsters* mon = monster_at(where);
    if (!mon || blast_monster(blast, *mon, power))
        blast_feature(blast, where, power);

    // Both tests matter: an ordinary monster on bare floor leaves 1 die but no explosion, and then
    // neither branch prints anything.
    if (blast.explode && bolt.damage.num > 0)
    {
        if (!blast.shown.empty())
            mpr_printf("The %s shatters!", blast.shown.c_str());
        bolt.explode(true, blast.hole_in_middle);
        if (blast.idol)
            apply_god_conduct(CONDUCT_DESTROY_ORCISH_IDOL, 8, true);
    }
    else if (bolt.damage.num == 0)
        mpr("The spell fizzles.");
    return true;
}
