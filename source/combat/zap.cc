/*
 * Turns a zap id and a power into a filled beam and fires it for the player. zap_bolt asks the
 * tracer if wanted, then fill_bolt_from_zap copies the table row into the beam and runs the row's
 * calculators on the capped power. The calculators are heap objects owned by the table: the first
 * lookup makes them, and after destroy_zap_calculators the next lookup makes them again. Rows are
 * found by id but calculators are attached by position, so the table's order and the indices in
 * make_zap_calculators must change together.
 */
#include "combat/zap.h"

#include "combat/beam.h"
#include "combat/beam_tracer.h"
#include "dungeon_rules/noise.h"
#include "foundation/message.h"
#include "foundation/version.h"
#include "items/itemprop.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "world/feature_glyphs.h"

REVISION("$Rev: 10385 $");

// The rows in stored order; ids 58 and 59 have none, and 61 stands between
// 42 and 43. Rows named "0" are enchantments with no visible bolt.
// Columns: id, name, power cap, damage and to-hit calculators (made at first
// use), colour, enchantment, flavour, glyph kind, noticed, passes through,
// explodes.
// clang-format off
static zap_data zap_table[NUM_ZAP_ROWS] = {
    {ZAP_PUFF_OF_FLAME, "puff of flame", 50, nullptr, nullptr, RED, false, BEAM_FIRE, 38, true, false, false},
    {ZAP_PUFF_OF_FROST, "puff of frost", 50, nullptr, nullptr, WHITE, false, BEAM_COLD, 38, true, false, false},
    {ZAP_SLOW, "0", 100, nullptr, nullptr, BLACK, true, BEAM_SLOW, 32, false, false, false},
    {ZAP_HASTE, "0", 100, nullptr, nullptr, BLACK, true, BEAM_HASTE, 32, false, false, false},
    {ZAP_MAGIC_DART, "magic dart", 25, nullptr, nullptr, LIGHTMAGENTA, false, BEAM_MAGIC_MISSILE, 38, true, false, false},
    {ZAP_HEALING, "0", 100, nullptr, nullptr, BLACK, true, BEAM_HEALING, 32, false, false, false},
    {ZAP_PARALYSIS, "0", 100, nullptr, nullptr, BLACK, true, BEAM_PARALYSIS, 32, false, false, false},
    {ZAP_BOLT_OF_FIRE, "bolt of fire", 200, nullptr, nullptr, RED, false, BEAM_FIRE, 38, true, true, false},
    {ZAP_BOLT_OF_COLD, "bolt of cold", 200, nullptr, nullptr, WHITE, false, BEAM_COLD, 38, true, true, false},
    {ZAP_CONFUSION, "0", 100, nullptr, nullptr, BLACK, true, BEAM_CONFUSION, 32, false, false, false},
    {ZAP_INVISIBILITY, "0", 100, nullptr, nullptr, BLACK, true, BEAM_INVISIBILITY, 32, false, false, false},
    {ZAP_DIGGING, "0", 100, nullptr, nullptr, BLACK, true, BEAM_DIGGING, 32, false, true, false},
    {ZAP_FIREBALL, "fireball", 200, nullptr, nullptr, RED, false, BEAM_FIRE, 38, false, false, true},
    {ZAP_TELEPORTATION, "0", 100, nullptr, nullptr, BLACK, true, BEAM_TELEPORTATION, 32, false, false, false},
    {ZAP_BOLT_OF_LIGHTNING, "bolt of lightning", 200, nullptr, nullptr, LIGHTCYAN, false, BEAM_ELECTRICITY, 38, true, true, false},
    {ZAP_POLYMORPH, "0", 100, nullptr, nullptr, BLACK, true, BEAM_POLYMORPH, 32, false, false, false},
    {ZAP_BOLT_OF_POISON, "bolt of poison", 200, nullptr, nullptr, LIGHTGREEN, false, BEAM_POISON, 38, true, true, false},
    {ZAP_BOLT_OF_NEGATIVE_ENERGY, "bolt of negative energy", 200, nullptr, nullptr, DARKGREY, false, BEAM_NEGATIVE_ENERGY, 38, true, true, false},
    {ZAP_CRYSTAL_SPEAR, "crystal spear", 200, nullptr, nullptr, WHITE, false, BEAM_MAGIC_MISSILE, 45, true, false, false},
    {ZAP_NARROW_BEAM_OF_ENERGY, "narrow beam of energy", 1000, nullptr, nullptr, YELLOW, false, BEAM_ENERGY, 38, true, true, false},
    {ZAP_ORB_OF_ENERGY, "orb of energy", 100, nullptr, nullptr, LIGHTMAGENTA, false, BEAM_MAGIC_MISSILE, 38, true, false, false},
    {ZAP_ENSLAVE, "0", 100, nullptr, nullptr, BLACK, true, BEAM_ENSLAVE, 32, false, false, false},
    {ZAP_PAIN, "0", 100, nullptr, nullptr, BLACK, true, BEAM_PAIN, 32, false, false, false},
    {ZAP_STICKY_FLAME, "sticky flame", 100, nullptr, nullptr, RED, false, BEAM_FIRE, 38, true, false, false},
    {ZAP_DISPEL_UNDEAD, "0", 100, nullptr, nullptr, BLACK, true, BEAM_DISPEL_UNDEAD, 32, false, false, false},
    {ZAP_SPRAY_OF_BONE_SHARDS, "spray of bone shards", 10000, nullptr, nullptr, LIGHTGREY, false, BEAM_MAGIC, 38, true, true, false},
    {ZAP_BANISHMENT, "0", 100, nullptr, nullptr, BLACK, true, BEAM_BANISHMENT, 32, false, false, false},
    {ZAP_DEGENERATION, "0", 100, nullptr, nullptr, BLACK, true, BEAM_DEGENERATION, 32, false, false, false},
    {ZAP_STING, "sting", 25, nullptr, nullptr, GREEN, false, BEAM_POISON, 38, true, false, false},
    {ZAP_HELLFIRE, "hellfire", 200, nullptr, nullptr, RED, false, BEAM_HELLFIRE, 38, true, false, true},
    {ZAP_IRON_BOLT, "iron bolt", 200, nullptr, nullptr, LIGHTCYAN, false, BEAM_MAGIC_MISSILE, 45, true, false, false},
    {ZAP_FORCE_BOLT, "force bolt", 25, nullptr, nullptr, BLACK, false, BEAM_MAGIC_MISSILE, 32, true, false, false},
    {ZAP_STONE_ARROW, "stone arrow", 50, nullptr, nullptr, LIGHTGREY, false, BEAM_MAGIC_MISSILE, 45, true, false, false},
    {ZAP_ZAP, "zap", 25, nullptr, nullptr, LIGHTCYAN, false, BEAM_ELECTRICITY, 38, true, true, false},
    {ZAP_ORB_OF_ELECTRICITY, "orb of electricity", 200, nullptr, nullptr, LIGHTBLUE, false, BEAM_ELECTRICITY, 38, true, false, true},
    {ZAP_SPLASH_OF_POISON, "splash of poison", 50, nullptr, nullptr, GREEN, false, BEAM_POISON, 38, true, false, false},
    {ZAP_DEBUGGING_RAY, "debugging ray", 10000, nullptr, nullptr, WHITE, false, BEAM_MAGIC_MISSILE, 43, false, false, false},
    {ZAP_FIERY_BREATH, "fiery breath", 50, nullptr, nullptr, RED, false, BEAM_FIRE, 38, true, true, false},
    {ZAP_FREEZING_BREATH, "freezing breath", 50, nullptr, nullptr, WHITE, false, BEAM_COLD, 38, true, true, false},
    {ZAP_ACID, "acid", 50, nullptr, nullptr, YELLOW, false, BEAM_ACID, 38, true, true, false},
    {ZAP_POISON_GAS, "poison gas", 50, nullptr, nullptr, GREEN, false, BEAM_POISON, 38, true, true, false},
    {ZAP_BOLT_OF_ENERGY, "bolt of energy", 50, nullptr, nullptr, BLUE, false, BEAM_MAGIC_MISSILE, 38, true, true, false},
    {ZAP_ENSLAVE_UNDEAD, "0", 100, nullptr, nullptr, BLACK, true, BEAM_ENSLAVE_UNDEAD, 32, false, false, false},
    {ZAP_ENSLAVE_SOUL, "0", 100, nullptr, nullptr, BLACK, true, BEAM_ENSLAVE_SOUL, 32, false, false, false},
    {ZAP_AGONY, "0agony", 100, nullptr, nullptr, BLACK, true, BEAM_PAIN, 32, false, false, false},
    {ZAP_DISINTEGRATION, "0", 100, nullptr, nullptr, BLACK, true, BEAM_DISINTEGRATION, 32, false, false, false},
    {ZAP_DISINTEGRATION_BEAM, "0", 100, nullptr, nullptr, BLACK, true, BEAM_DISINTEGRATION, 32, false, true, false},
    {ZAP_BALL_OF_STEAM, "ball of steam", 50, nullptr, nullptr, LIGHTGREY, false, BEAM_STEAM, 38, true, true, false},
    {ZAP_ENSLAVE_DEMON, "0", 100, nullptr, nullptr, BLACK, true, BEAM_ENSLAVE_DEMON, 32, false, false, false},
    {ZAP_METAL_ORB, "metal orb", 200, nullptr, nullptr, CYAN, false, BEAM_FRAGMENTS, 38, false, false, true},
    {ZAP_BOLT_OF_ICE, "bolt of ice", 100, nullptr, nullptr, WHITE, false, BEAM_ICE, 38, false, false, false},
    {ZAP_GREAT_BLAST_OF_COLD, "great blast of cold", 200, nullptr, nullptr, BLUE, false, BEAM_ICE, 38, true, false, true},
    {ZAP_BACKLIGHT, "0", 100, nullptr, nullptr, BLUE, true, BEAM_BACKLIGHT, 32, false, false, false},
    {ZAP_SLEEP, "0", 100, nullptr, nullptr, BLACK, true, BEAM_SLEEP, 32, false, false, false},
    {ZAP_FLAME, "flame", 25, nullptr, nullptr, RED, false, BEAM_FIRE, 34, true, false, false},
    {ZAP_ROCKY_BLAST, "rocky blast", 50, nullptr, nullptr, BROWN, false, BEAM_FRAGMENTS, 34, true, false, false},
    {ZAP_BLAST_OF_SAND, "blast of sand", 25, nullptr, nullptr, BROWN, false, BEAM_FRAGMENTS, 34, true, false, false},
    {ZAP_BOLT_OF_MAGMA, "bolt of magma", 200, nullptr, nullptr, RED, false, BEAM_MAGMA, 38, true, true, false},
    {ZAP_POISON_ARROW, "poison arrow", 200, nullptr, nullptr, LIGHTGREEN, false, BEAM_POISON_ARROW, 45, true, false, false},
    {ZAP_PETRIFY, "0", 100, nullptr, nullptr, BLACK, true, BEAM_PETRIFY, 32, false, false, false},
};
// clang-format on

static bool calculators_made = false;

// Every non-empty damage and to-hit cell gets its own calculator.
static void make_zap_calculators()
{
    // The index is the row's position, not its zap id. The two agree up to 42; from there on they
    // part, because ZAP_ENSLAVE_SOUL (id 61) sits at 43 and moves ids 43 to 57 one place down. A
    // row inserted into the table means renumbering everything after it here.
    zap_table[0].damage = new dicedef_calculator<2, 4, 1, 10>();
    // At the row's cap of 50 this gives 8 + 50 / 10 = 13, and the damage above is 2 dice of size 4
    // + 5 = 9.
    zap_table[0].to_hit = new tohit_calculator<8, 1, 10>();
    zap_table[1].damage = new dicedef_calculator<2, 4, 1, 10>();
    zap_table[1].to_hit = new tohit_calculator<8, 1, 10>();
    zap_table[4].damage = new dicedef_calculator<1, 3, 1, 5>();
    // A multiplier of 0 makes the value independent of power: 1500 at power 1 just as at the cap
    // of 25.
    zap_table[4].to_hit = new tohit_calculator<1500, 0, 1>();
    // Healing has dice but no to_hit, so its effect power is the capped power itself. At 100 it
    // gets 1 die of size 7 + 100 / 3 = 40.
    zap_table[5].damage = new dicedef_calculator<1, 7, 1, 3>();
    // The product is taken before the division: power 200 gives 400 / 3 = 133, so calc_dice
    // receives 6 and 18 + 133 = 151.
    zap_table[7].damage = new calcdice_calculator<6, 18, 2, 3>();
    zap_table[7].to_hit = new tohit_calculator<10, 1, 25>();
    zap_table[8].damage = new calcdice_calculator<6, 18, 2, 3>();
    zap_table[8].to_hit = new tohit_calculator<10, 1, 25>();
    zap_table[12].damage = new calcdice_calculator<3, 10, 1, 2>();
    zap_table[12].to_hit = new tohit_calculator<40, 0, 1>();
    zap_table[14].damage = new calcdice_calculator<1, 10, 3, 5>();
    zap_table[14].to_hit = new tohit_calculator<7, 1, 40>();
    zap_table[16].damage = new calcdice_calculator<4, 15, 1, 2>();
    zap_table[16].to_hit = new tohit_calculator<8, 1, 20>();
    zap_table[17].damage = new calcdice_calculator<4, 15, 3, 5>();
    zap_table[17].to_hit = new tohit_calculator<8, 1, 20>();
    zap_table[18].damage = new calcdice_calculator<10, 23, 1, 1>();
    zap_table[18].to_hit = new tohit_calculator<10, 1, 15>();
    zap_table[19].damage = new calcdice_calculator<12, 40, 3, 2>();
    zap_table[19].to_hit = new tohit_calculator<1, 0, 1>();
    zap_table[20].damage = new calcdice_calculator<2, 15, 2, 5>();
    zap_table[20].to_hit = new tohit_calculator<10, 1, 7>();
    zap_table[22].damage = new dicedef_calculator<1, 4, 1, 5>();
    // In an enchantment row this yields the effect power: 50 gives 50 * 7 / 2 = 175. The row's cap
    // of 100 therefore limits the input, not the result, which can reach 350.
    zap_table[22].to_hit = new tohit_calculator<0, 7, 2>();
    zap_table[23].damage = new dicedef_calculator<2, 3, 1, 12>();
    zap_table[23].to_hit = new tohit_calculator<11, 1, 10>();
    zap_table[24].damage = new calcdice_calculator<3, 20, 3, 4>();
    zap_table[24].to_hit = new tohit_calculator<0, 3, 2>();
    // The dice grow by 1 in size for each 250 points of power, from 2 up to 42 at this row's cap
    // of 10000.
    zap_table[25].damage = new dicedef_calculator<3, 2, 1, 250>();
    zap_table[25].to_hit = new tohit_calculator<8, 1, 100>();
    zap_table[28].damage = new dicedef_calculator<1, 3, 1, 5>();
    zap_table[28].to_hit = new tohit_calculator<8, 1, 5>();
    zap_table[29].damage = new calcdice_calculator<3, 10, 3, 4>();
    zap_table[29].to_hit = new tohit_calculator<20, 1, 10>();
    zap_table[30].damage = new calcdice_calculator<9, 15, 3, 4>();
    zap_table[30].to_hit = new tohit_calculator<7, 1, 15>();
    // The die stays at size 5 whatever the power; only to-hit grows, from 8 to 10 at the cap of
    // 25.
    zap_table[31].damage = new dicedef_calculator<1, 5, 0, 1>();
    zap_table[31].to_hit = new tohit_calculator<8, 1, 10>();
    zap_table[32].damage = new dicedef_calculator<2, 5, 1, 7>();
    zap_table[32].to_hit = new tohit_calculator<8, 1, 10>();
    zap_table[33].damage = new dicedef_calculator<1, 3, 1, 4>();
    zap_table[33].to_hit = new tohit_calculator<8, 1, 7>();
    zap_table[34].damage = new calcdice_calculator<0, 15, 4, 5>();
    zap_table[34].to_hit = new tohit_calculator<40, 0, 1>();
    zap_table[35].damage = new dicedef_calculator<1, 4, 1, 2>();
    zap_table[35].to_hit = new tohit_calculator<5, 1, 6>();
    zap_table[36].damage = new dicedef_calculator<1500, 1, 0, 1>();
    zap_table[36].to_hit = new tohit_calculator<1500, 0, 1>();
    zap_table[37].damage = new dicedef_calculator<3, 4, 1, 3>();
    zap_table[37].to_hit = new tohit_calculator<8, 1, 6>();
    zap_table[38].damage = new dicedef_calculator<3, 4, 1, 3>();
    zap_table[38].to_hit = new tohit_calculator<8, 1, 6>();
    zap_table[39].damage = new dicedef_calculator<3, 3, 1, 3>();
    zap_table[39].to_hit = new tohit_calculator<5, 1, 6>();
    zap_table[40].damage = new dicedef_calculator<3, 2, 1, 6>();
    zap_table[40].to_hit = new tohit_calculator<6, 1, 6>();
    zap_table[41].damage = new dicedef_calculator<3, 3, 1, 3>();
    zap_table[41].to_hit = new tohit_calculator<5, 1, 6>();
    // Position 44 is ZAP_AGONY, whose id is 43. It has an effect power of 5 times the power and no
    // dice, so filling a beam from it leaves the beam's damage alone.
    zap_table[44].to_hit = new tohit_calculator<0, 5, 1>();
    zap_table[45].damage = new dicedef_calculator<1, 4, 1, 5>();
    zap_table[45].to_hit = new tohit_calculator<0, 3, 1>();
    zap_table[46].damage = new calcdice_calculator<3, 15, 3, 4>();
    // Position 46 is ZAP_DISINTEGRATION_BEAM, which turns power 40 into 100, where
    // ZAP_DISINTEGRATION in the row before it gets 120.
    zap_table[46].to_hit = new tohit_calculator<0, 5, 2>();
    zap_table[47].damage = new dicedef_calculator<3, 4, 1, 5>();
    zap_table[47].to_hit = new tohit_calculator<10, 1, 10>();
    zap_table[48].to_hit = new tohit_calculator<0, 3, 2>();
    zap_table[49].damage = new calcdice_calculator<3, 30, 3, 4>();
    zap_table[49].to_hit = new tohit_calculator<20, 0, 1>();
    zap_table[50].damage = new calcdice_calculator<3, 10, 1, 2>();
    zap_table[50].to_hit = new tohit_calculator<9, 1, 12>();
    zap_table[51].damage = new calcdice_calculator<7, 22, 1, 1>();
    zap_table[51].to_hit = new tohit_calculator<20, 1, 10>();
    // Positions 52 and 53, ZAP_BACKLIGHT and ZAP_SLEEP, are passed over because they use the
    // capped power as it is. The same holds for the other enchantment rows that have no line here.
    zap_table[54].damage = new dicedef_calculator<1, 8, 1, 4>();
    zap_table[54].to_hit = new tohit_calculator<7, 1, 6>();
    zap_table[55].damage = new dicedef_calculator<2, 4, 1, 3>();
    zap_table[55].to_hit = new tohit_calculator<13, 1, 10>();
    zap_table[56].damage = new dicedef_calculator<1, 8, 1, 4>();
    zap_table[56].to_hit = new tohit_calculator<8, 1, 5>();
    zap_table[57].damage = new calcdice_calculator<4, 10, 3, 5>();
    zap_table[57].to_hit = new tohit_calculator<8, 1, 25>();
    // The last row with calculators; ZAP_PETRIFY at position 59 keeps both cells null. Here the
    // power is added whole, so 200 gives 15 + 200 = 215.
    zap_table[58].damage = new calcdice_calculator<4, 15, 1, 1>();
    zap_table[58].to_hit = new tohit_calculator<5, 1, 10>();
    // Set after the last cell is filled, so that lookups from now on skip this function.
    calculators_made = true;
}

static void ensure_zap_calculators()
{
    // Filling the cells a second time would overwrite the pointers to the calculators in use and
    // leak them.
    if (!calculators_made)
        make_zap_calculators();
}

// Clears the pointers and the flag as well, so a second call only deletes null pointers and the
// next lookup builds a new set. A row pointer obtained earlier still points into the static table,
// but its calculators are null until that lookup.
void destroy_zap_calculators()
{
    for (zap_data& row : zap_table)
    {
        delete row.damage;
        delete row.to_hit;
        row.damage = nullptr;
        row.to_hit = nullptr;
    }
    calculators_made = false;
}

// Whoever indexes the result goes by position: element 43 is id 61, and id 43 is element 44.
const zap_data* zap_rows()
{
    ensure_zap_calculators();
    return zap_table;
}

const zap_data* zap_row(int zap)
{
    ensure_zap_calculators();
    // A search by id is needed because ids and positions differ from 43 on. Ids 58 and 59 match no
    // row and end in the null below.
    for (const zap_data& row : zap_table)
        if (row.id == zap)
            return &row;
    return nullptr;
}

void fill_bolt_from_zap(int zap, int power, beam& pbolt)
{
    const zap_data* zinfo = zap_row(zap);
    if (!zinfo)
        return;
    pbolt.name = zinfo->name;
    pbolt.flavour = zinfo->flavour;
    // Both flavours start out equal, so a beam that is used again does not keep the base flavour
    // of an earlier zap.
    pbolt.base_flavour = zinfo->flavour;
    pbolt.colour = zinfo->colour;
    pbolt.glyph = static_cast<unsigned>(display_char_glyph(zinfo->glyph));
    pbolt.effect_noticed = zinfo->noticed;
    pbolt.passes_through = zinfo->passes_through;
    pbolt.is_explosion = zinfo->is_explosion;
    // The cap is applied before any calculator runs: power 120 for a magic dart counts as 25,
    // which gives 1 die of size 3 + 25 / 5 = 8. A cap of 0 would mean no limit, and low or
    // negative powers are not raised.
    if (zinfo->power_cap > 0 && power >= zinfo->power_cap)
        power = zinfo->power_cap;
    // The beam gives its own answer to whether it is an enchantment. The row's flag has to agree,
    // because the branch below goes by the flag alone. The check comes after the row's fields have
    // been copied into the beam.
    ASSERT(zinfo->is_enchantment == pbolt.is_enchantment());
    if (zinfo->is_enchantment)
    {
        // Without a calculator the capped power is used directly: power 80 stays 80 for ZAP_SLOW,
        // while ZAP_PAIN turns it into 80 * 7 / 2 = 280.
        pbolt.effect_power = zinfo->to_hit ? (*zinfo->to_hit)(power) : power;
        pbolt.to_hit = HIT_ALWAYS;
    }
    else
    {
        // There is no null test here: each row that is not an enchantment must have a to_hit
        // calculator, and a new one needs its line in make_zap_calculators.
        pbolt.to_hit = (*zinfo->to_hit)(power);
        // The penalty stops at 0, so the narrow beam of energy, with a to-hit of 1, drops to 0 and
        // not to -4. Enchantments do not come this way and are not affected.
        if (player_wearing_amulet(AMU_INACCURACY))
            pbolt.to_hit = std::max(0, pbolt.to_hit - 5);
    }
    // A row without dice leaves the damage the beam already had, so a beam that is used again
    // carries its old dice over.
    if (zinfo->damage)
        pbolt.damage = (*zinfo->damage)(power);
    // The one zap outside the enchantments that also gets an effect power here; it is the capped
    // value, at most 200.
    if (zap == ZAP_GREAT_BLAST_OF_COLD)
        pbolt.effect_power = power;
}

bool zap_bolt(int zap, int power, beam& pbolt, bool needs_tracer, const char* msg)
{
    // Set ahead of the tracer, so the beam already names the player's missile as the killer while
    // the path is being tried.
    pbolt.killer = KILL_PLAYER_MISSILE;
    // A refusal returns before the message, the noise and the shot, so the caller can treat the
    // zap as not made.
    if (needs_tracer && !player_tracer(zap, power, pbolt, 0))
        return false;
    // Filled after the tracer, which works on the same beam, so the row's values are the ones in
    // place when it is fired.
    fill_bolt_from_zap(zap, power, pbolt);
    if (msg)
        mpr(msg);
    // The thunder sounds from the player's own position and before the bolt flies, whatever it
    // then hits.
    if (zap == ZAP_BOLT_OF_LIGHTNING)
        make_noise(25, you.pos(), "You hear a mighty clap of thunder!");
    else if (zap == ZAP_DIGGING)
        pbolt.aimed_at_spot = false;
    // Fired last, because changes to the beam, such as the one for digging just above, must be in
    // place first.
    pbolt.fire();
    return true;
}
