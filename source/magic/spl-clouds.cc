/*
 * Puts clouds on the map directly or prepares and fires beams that burst. The two big_cloud
 * functions each derive what their caller lacks, the killer type or the kill category, and meet in
 * place_area_cloud, which leaves the spreading to spread_cloud_area. The beam spells overwrite
 * fields of the caller's beam, whose target must already be set. Where a spell can be refused or
 * cancelled, false tells the caller so.
 */
#include "magic/spl-clouds.h"

#include <algorithm>

#include "combat/beam.h"
#include "combat/zap.h"
#include "foundation/defines.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "magic/spells1.h"
#include "magic/spl-ignite.h"
#include "magic/spl-util-area.h"
#include "magic/spl-util.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "player/player_resists.h"
#include "player/stock_messages.h"
#include "world/env.h"
#include "world/feature_glyphs.h"
#include "world/los.h"
#include "world/terrain.h"

REVISION("$Rev: 10614 $");

void place_area_cloud(cloud_type kind, kill_category whose, int killer, const coord_def& centre,
                      int power, int number, int spread_rate)
{
    spread_cloud_area(area_cloud_square, centre, power, number, kind, whose, killer, spread_rate);
}

void big_cloud(cloud_type kind, kill_category whose, const coord_def& where, int power, int size,
               int spread_rate)
{
    place_area_cloud(kind, whose, killer_type_for_whose(whose), where, power, size, spread_rate);
}

void big_cloud_by_killer(cloud_type kind, int killer, const coord_def& centre, int power, int size,
                         int spread_rate)
{
    place_area_cloud(kind, whose_for_killer_type(killer), killer, centre, power, size, spread_rate);
}

bool cast_big_cloud(int power, cloud_type kind, kill_category whose, const beam& bolt)
{
    big_cloud(kind, whose, bolt.target, power, random2(3) + 8, -1);
    return true;
}

bool cast_conjure_flame(int power, const coord_def& where)
{
    // The bounds test comes first because the later checks index the map grids with this cell.
    if (!in_bounds(where)
        || grid_distance(you.pos(), where) > spell_range(SPELL_CONJURE_FLAME, power))
    {
        mpr("That's too far away.");
        return false;
    }
    if (player_sees_cell_through_trans(where))
    {
        mpr("A translucent wall is in the way.");
        return false;
    }
    if (grid_is_solid(grd(where)))
    {
        if (grd(where) == DNGN_WAX_WALL)
            mpr("The flames aren't hot enough to melt wax walls!");
        else
            mpr("You can't ignite solid rock!");
        return false;
    }
    const int slot = cgrid(where);
    // A fire already burning passes, to be fed below; any other cloud blocks the spell.
    if (slot != NO_CLOUD && env.cloud[slot].type != CLOUD_FIRE)
    {
        mpr("There's already a cloud there!");
        return false;
    }
    if (const monsters* mon = monster_at(where))
    {
        // A creature in view refuses the spell with false. An unseen one makes it fizzle but count
        // as cast, so learning of the hidden creature is not free.
        if (you.can_see(mon))
        {
            mpr("You can't place the cloud on a creature.");
            return false;
        }
        mpr("You see a ghostly outline there, and the spell fizzles.");
        return true;
    }

    if (slot == NO_CLOUD)
    {
        // At power 20 the draws reach 9 each and the sum 9 + 9 + 5 = 23, so the limit bites only
        // above that power.
        const int a = random2(power) / 2;
        const int b = random2(power) / 2;
        place_cloud_by_whose(CLOUD_FIRE, where, std::min(23, a + b + 5), KC_YOU, -1);
    }
    else
    {
        mpr("The fire roars with new energy!");
        cloud_record& fire = env.cloud[slot];
        // Adds 10 to 110 to what the fire has left; at power 20 at most (9 + 2) * 5 = 55.
        fire.decay += (std::min(20, random2(power) / 2) + 2) * 5;
        // The fire becomes the player's, whoever lit it.
        fire.set_whose(KC_YOU);
    }
    return true;
}

bool cast_stinking_cloud(int power, beam& bolt)
{
    bolt.name = "stinking cloud";
    bolt.range = 6;
    bolt.colour = GREEN;
    bolt.glyph = display_char_glyph(DCHAR_FIRED_ZAP);
    // Dice of size 0: the bolt itself does no damage.
    bolt.damage = dice_def(1, 0);
    bolt.to_hit = 20;
    bolt.effect_power = power;
    bolt.flavour = BEAM_POTION_STINKING_CLOUD;
    bolt.killer = KILL_PLAYER;
    bolt.firer_index = MHITYOU;
    bolt.passes_through = false;
    bolt.is_explosion = true;
    bolt.cause_text.clear();

    // A trial shot goes first so the player can still cancel; it is skipped when aiming at the own
    // cell. The tallies are cleared so that counts from earlier use of the beam don't enter.
    if (bolt.target != you.pos())
    {
        bolt.source = you.pos();
        bolt.is_tracer = true;
        bolt.firer_attitude = 3;
        bolt.firer_is_clever = true;
        bolt.firer_sees_invisible = player_see_invisible(1) != 0;
        bolt.foe_tally.reset();
        bolt.friend_tally.reset();
        bolt.fire();
        if (bolt.cancelled)
        {
            stock_message(STOCK_OK_THEN);
            return false;
        }
    }

    // Must be off before the real shot, or it would only trace again.
    bolt.is_tracer = false;
    bolt.fire();
    return true;
}

// The larger size needs a draw of 76 or more, so below power 77 it is 2.
void cast_fire_storm(const actor* caster, int power, beam& bolt)
{
    // The size draw comes before anything else.
    bolt.ex_size = random2(power) >= 76 ? 3 : 2;
    bolt.name = "great blast of fire";
    bolt.flavour = BEAM_MAGMA;
    bolt.base_flavour = BEAM_MAGMA;
    bolt.glyph = display_char_glyph(DCHAR_FIRED_ZAP);
    bolt.colour = RED;
    bolt.firer_index = caster->monster_index();
    bolt.killer = caster->atype() == ACT_PLAYER ? KILL_PLAYER_MISSILE : KILL_MONSTER;
    bolt.cause_text.clear();
    bolt.passes_through = false;
    bolt.is_tracer = false;
    bolt.effect_noticed = false;
    bolt.effect_power = power;
    bolt.is_explosion = true;
    bolt.to_hit = power / 10 + 20;
    bolt.damage = calc_dice(8, power + 5);
}

void cast_fire_storm_player(int power, beam& bolt)
{
    // Has to come before explode, which works from the fields filled in here.
    cast_fire_storm(&you, power, bolt);
    if (bolt.explode(false, false))
        mpr("A raging storm of fire appears!");
    redraw_dungeon_view(true, false);
}

bool cast_fireball(int power, beam& bolt)
{
    return zap_bolt(ZAP_FIREBALL, power, bolt, true, nullptr);
}
