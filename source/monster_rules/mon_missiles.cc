// A monster's thrown and fired missiles: the beam defaults before the
// tracer, and the shot itself with its to-hit and damage from the missile,
// the launcher, the monster's hit dice and kind, the launch message, the
// kill text, returning weapons and the use of ammunition.
#include "monster_rules/mon_missiles.h"

#include <memory>
#include <string>

#include "combat/beam.h"
#include "foundation/debug.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/missile_beam.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemname_fragments.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "items/randart.h"
#include "monster_rules/mon_cast.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "world/env.h"
#include "world/feature_glyphs.h"

REVISION("$Rev: 10565 $");

// The energy kind of a missile action.
constexpr int MISSILE_ACTION = 3;

// Prepares the beam for the tracer. Target, damage and item are not touched here and remain the
// caller's job.
void setup_generic_throw(monsters& mon, beam& pbolt)
{
    pbolt.range = 8;
    pbolt.firer_index = mon.monster_index();
    pbolt.source = mon.pos();
    pbolt.glyph = display_char_glyph(DCHAR_FIRED_MISSILE);
    pbolt.flavour = BEAM_MISSILE;
    pbolt.killer = KILL_MONSTER_MISSILE;
    pbolt.cause_text.clear();
    pbolt.passes_through = false;
}

namespace
{
// The working numbers of one shot.
struct shot_numbers
{
    // Base values are added whole to the result, while ex_hit and ex_dam are upper limits for a
    // random roll.
    int base_hit = 0;
    int base_dam = 0;
    int hit_mult = 0; // tenths per hit die of random to-hit
    int dam_mult = 0; // tenths per hit die of random damage
    int ex_hit = 0;
    int ex_dam = 0;
    // Start as the missile's plus and plus2; thrown_numbers and launched_numbers may then replace
    // the damage part.
    int ammo_hit = 0;
    int ammo_dam = 0;
    int lnch_hit = 0;
    int lnch_dam = 0;
    int lnch_base_dam = 0;
    int multiplier = 100; // percent of the damage size
    bool elven_launcher = false;
};
} // namespace

// Halves the size and doubles the dice until the size is at most the cap.
static void scale_dice(dice_def& dice, int cap)
{
    // With a cap of 24, 1d60 becomes 2d30 and then 4d15: the maximum stays at 60 but low results
    // get rarer. Halving rounds down, so 1d51 ends as 4d12 with a maximum of 48.
    while (dice.size > cap)
    {
        dice.num *= 2;
        dice.size /= 2;
    }
}

// Needs both multipliers set and overwrites the two limits, so later bonuses must be added after
// it. With a multiplier of 40 and 7 hit dice the limit is 28 + 1 = 29. The added one keeps a limit
// of 1 when the multiplier is zero.
static void hit_die_bonuses(shot_numbers& n, int hit_dice)
{
    n.ex_hit = n.hit_mult * hit_dice / 10 + 1;
    n.ex_dam = n.dam_mult * hit_dice / 10 + 1;
}

static void thrown_numbers(shot_numbers& n, const monsters& mon, const item_record& copy)
{
    const bool dart = copy.base_type == OBJ_MISSILES && copy.sub_type == MI_DART;
    n.base_hit = dart ? 11 : 6;
    n.hit_mult = dart ? 40 : 30;
    n.dam_mult = 25;
    n.base_dam = item_property_value(copy, 0);
    if (copy.base_type == OBJ_MISSILES)
    {
        // For missiles the to-hit bonus serves as the damage bonus as well; other thrown items
        // keep their plus2.
        n.ammo_dam = n.ammo_hit;
        if (copy.sub_type == MI_DART || copy.sub_type == MI_STONE
            || copy.sub_type == MI_SLING_BULLET)
        {
            // Darts, stones and sling bullets lose half their base damage when thrown by hand.
            n.base_dam = divide_random_round(n.base_dam, 2);
        }
    }
    hit_die_bonuses(n, mon.hit_dice);
}

// Besides filling in the numbers, this may brand the copy, set the beam's effect power and adjust
// the monster's energy, so it must run exactly once per shot.
static void launched_numbers(shot_numbers& n, monsters& mon, beam& pbolt, item_record& copy,
                             const item_record& launcher, int throw_energy)
{
    switch (launcher.sub_type)
    {
    case WPN_BLOWGUN:
        // A damage multiplier of zero leaves only the added one as the limit, so hit dice do not
        // make a blowgun hit harder.
        n.base_hit = 12, n.hit_mult = 60, n.dam_mult = 0;
        n.lnch_dam = 0;
        break;
    case WPN_HAND_CROSSBOW:
        n.base_hit = 2, n.hit_mult = 50, n.dam_mult = 20;
        break;
    case WPN_CROSSBOW:
        n.base_hit = 4, n.hit_mult = 70, n.dam_mult = 30;
        break;
    case WPN_BOW:
    case WPN_LONGBOW:
        n.base_hit = 0, n.hit_mult = 60, n.dam_mult = 35;
        // Bows count half the launcher's damage bonus rounded up, slings half rounded down: a
        // bonus of 5 gives 3 and 2. Crossbows count it whole.
        n.lnch_dam = (n.lnch_dam + 1) / 2;
        break;
    case WPN_SLING:
        n.base_hit = 10, n.hit_mult = 40, n.dam_mult = 20;
        n.lnch_dam /= 2;
        break;
    default:
        break;
    }

    n.base_dam = item_property_value(copy, 0);
    // The missile's share is rolled and the launcher's added whole: base values of 7 and 8 give 8
    // to 15.
    if (n.lnch_base_dam != 0)
        n.base_dam = random2(n.base_dam + 1) + n.lnch_base_dam;
    n.ammo_dam = n.ammo_hit;
    hit_die_bonuses(n, mon.hit_dice);

    const int bow_brand = weapon_brand_of(launcher);
    const int ammo_brand = get_ammo_brand(copy);
    // Lets an elemental shot without base damage do some harm.
    if (n.base_dam == 0 && is_elemental_missile(bow_brand, ammo_brand))
        n.base_dam = 4;
    if (copy.base_type == OBJ_MISSILES && copy.sub_type == MI_NEEDLE)
        pbolt.effect_power = HIT_ALWAYS;

    // Ammunition of the launcher's own make suits it best.
    const int ammo_index = mon.inv[MSLOT_MISSILE];
    // Equal flags also match when neither item has a race; the extra elven point is given only
    // within such a match.
    if (ammo_index != NON_ITEM
        && get_item_race_flags(launcher) == get_item_race_flags(mitm[ammo_index]))
    {
        ++n.base_hit;
        ++n.base_dam;
        n.elven_launcher = get_item_race_flags(launcher) & ISFLAG_ELVEN;
    }

    // The brand goes on the flying copy only, so the ammunition still carried stays as it was.
    // Missiles that have a brand keep it.
    if (bow_brand == SPWPN_VENOM && ammo_brand == SPMSL_NORMAL)
        copy.special = SPMSL_POISONED;

    // A launcher's brand 11 is velocity.
    if (bow_brand == SPWPN_VORPAL)
        n.multiplier = n.multiplier * 130 / 100;
    // The percentages compound: velocity makes 100 into 130, and steel on top makes that 195.
    if (ammo_brand == SPMSL_STEEL)
        n.multiplier = n.multiplier * 150 / 100;

    // Corrects the energy already paid for the shot. With a throw energy of 10, a crossbow costs 2
    // more, a crossbow of speed gives back 4, and another launcher of speed gives back 5.
    if (launcher.sub_type == WPN_CROSSBOW)
    {
        if (bow_brand == SPWPN_SPEED)
            mon.energy += divide_random_round(2 * throw_energy, 5);
        else
            mon.energy -= divide_random_round(throw_energy, 5);
    }
    else if (bow_brand == SPWPN_SPEED)
        mon.energy += divide_random_round(throw_energy, 2);
}

// The launch message (when the thrower is seen), the beam's name and the
// cause of death it leaves.
static void name_the_shot(monsters& mon, beam& pbolt, const item_record& copy, item_record& real,
                          const item_record* launcher, bool launched)
{
    std::string text = mon.name(DESC_CAP_THE, false) + (launched ? " shoots " : " throws ");
    // A name set for the beam by setup_missile_beam takes precedence for launched shots; otherwise
    // the item's own name is used and stored on the beam.
    if (launched && !pbolt.name.empty())
        text += article_a(pbolt.name, true);
    else
    {
        text += item_name(copy, DESC_NOCAP_A);
        // The beam is named without the inscription, as the player's own
        // missiles are: its messages name the missile, not its label.
        pbolt.name = item_name(copy, DESC_PLAIN, false, false, false);
    }
    text += ".";
    if (mon.visible_to_you())
    {
        mpr_literal(text, MSGCH_PLAIN);
        // The flag goes on the carried item, not the copy, so what the player learned lasts beyond
        // this shot.
        if ((launched && launcher && type_is_identified(*launcher))
            || (!launched && copy.base_type == OBJ_MISSILES))
        {
            real.flags |= ISFLAG_TYPE_KNOWN;
        }
    }

    // Chooses between "a" and "an"; the emptiness test protects the look at the first letter. The
    // cause is built even when the thrower is unseen, since the shot can still kill.
    const bool vowel = !pbolt.name.empty() && is_vowel(pbolt.name[0]);
    std::string cause = launched ? "Shot with a" : "Hit by a";
    cause += vowel ? "n " : " ";
    cause += pbolt.name;
    cause += launched ? " by " : " thrown by ";
    cause += mon.name(DESC_NOCAP_A, true);
    // Caps the text at 199 characters, which a long monster or item name could exceed.
    if (cause.size() > 199)
        cause.resize(199);
    pbolt.cause_text = cause;
}

bool monster_fire_missile(monsters& mon, beam& pbolt, int missile_index)
{
    item_record& real = mitm[missile_index];
    // The missile must be in the monster's inventory. The slot is looked up now because a
    // returning weapon may sit outside the missile slot, and the right one has to be emptied if it
    // is lost.
    const int slot = get_monster_item_slot(&mon, real);
    ASSERT(slot != NUM_MONSTER_SLOTS);

    mon.lose_energy(MISSILE_ACTION, 1, 1);
    const int throw_energy = mons_energy_cost(mon, MISSILE_ACTION);

    // A single piece flies as a copy, so branding it or marking it as an ally's leaves the carried
    // stack unchanged.
    item_record copy = real;
    copy.quantity = 1;
    if (monster_is_friendly(mon))
        copy.flags |= ISFLAG_DROPPED_BY_ALLY;

    // An exploding missile's blast lives as long as the shot.
    std::unique_ptr<beam> explosion;
    std::string ammo_name;
    bool returning = false;
    setup_missile_beam(&mon, pbolt, copy, ammo_name, returning, explosion);
    // Set again after setup_missile_beam, so the shot has the same range the tracer used.
    pbolt.range = 8;
    pbolt.aimed_at_spot = returning;

    const item_record* launcher =
        mon.inv[MSLOT_WEAPON] != NON_ITEM ? &mitm[mon.inv[MSLOT_WEAPON]] : nullptr;
    // The launcher is dereferenced only when this is true; for a throw the pointer may be null.
    const bool launched = missile_launch_type(&mon, launcher, copy) == 1;

    shot_numbers n;
    n.ammo_hit = copy.plus;
    n.ammo_dam = copy.plus2;
    if (launched)
    {
        n.lnch_hit = launcher->plus;
        n.lnch_dam = launcher->plus2;
        n.lnch_base_dam = item_property_value(*launcher, 0);
    }

    int archer_bonus = 0;
    if (mons_type_flag(mon.type, MSF_MASTER_ARCHER))
    {
        const monster_attack_def first = mons_attack_spec(mon, 0);
        // Averaging two rolls favours middling bonuses. It is added only after the number
        // functions, because they overwrite ammo_dam.
        if (first.type == ATK_SHOOT)
            archer_bonus = random2avg(first.damage, 2);
    }

    if (launched)
        launched_numbers(n, mon, pbolt, copy, *launcher, throw_energy);
    else
        thrown_numbers(n, mon, copy);
    n.ammo_dam += archer_bonus;

    // Branded shots strike harder; clever shooters aim better.
    if (pbolt.flavour != BEAM_MISSILE)
    {
        // These bonuses come after hit_die_bonuses has assigned the limits, and before the rolls
        // that use them.
        n.base_hit += 2;
        n.ex_dam += 6;
    }
    if (monster_intelligence(mon) == MIND_HIGH)
        n.ex_hit += 10;

    // Must precede the shot, so that the announcement comes before the results and the cause of
    // death is ready if it kills.
    name_the_shot(mon, pbolt, copy, real, launcher, launched);

    // A plain dart thrown at 7 hit dice has a limit of 29 and a base of 11, so its to-hit runs
    // from 11 to 39.
    pbolt.to_hit = random2avg(n.ex_hit, 2) + n.base_hit + n.ammo_hit;
    // The size of the single die is itself rolled here, so two identical throws can differ in
    // their possible damage.
    pbolt.damage = dice_def(1, random2avg(n.ex_dam, 2) + n.base_dam + n.ammo_dam);
    if (launched)
    {
        pbolt.damage.size += n.lnch_dam;
        pbolt.to_hit += n.lnch_hit + (n.elven_launcher ? 1 : 0);
    }
    // Percentages apply after all the additions, each step rounding down, so the order of these
    // steps affects the result.
    pbolt.damage.size = n.multiplier * pbolt.damage.size / 100;
    if (has_enchantment(mon, ENCH_BLOOD_LUST))
    {
        const int degree = get_enchantment(mon, ENCH_BLOOD_LUST).degree;
        // Degree 1 gives 130 percent, degree 2 gives 145.
        pbolt.damage.size = (15 * degree + 115) * pbolt.damage.size / 100;
    }
    if (mons_type_flag(mon.type, MSF_SKILLED_FIGHTER))
    {
        pbolt.to_hit = pbolt.to_hit * 120 / 100;
        pbolt.damage.size = pbolt.damage.size * 120 / 100;
    }
    // Comes last because it needs the final size; any later scaling could lift the dice over the
    // cap again.
    scale_dice(pbolt.damage, 24);

    // A returning weapon fails to come back one time in hit dice + 3, so one in eight for a kind
    // with 5 hit dice.
    const bool really_returns = returning && !one_chance_in(mons_type_hit_dice(mon.type) + 3);
    pbolt.drop_item = !really_returns;

    redraw_dungeon_view(true, true);
    pbolt.fire();

    // A weapon that comes back is fired a second time from where it ended, and the stack is not
    // reduced. In the other case one piece is spent, and the slot is emptied when none remain.
    if (really_returns && !setup_exploding_missile(copy, pbolt.target, true))
    {
        pbolt.turn_back();
        redraw_dungeon_view(true, true);
        pbolt.drop_item = false;
        pbolt.fire();
        mpr_literal(std::string("The weapon returns ")
                        + (mon.visible_to_you() ? "to " + mon.name(DESC_NOCAP_THE, false)
                                                : std::string("whence it came from"))
                        + "!",
                    MSGCH_PLAIN);
        if (!is_artefact(real))
            real.flags |= ISFLAG_TYPE_KNOWN | ISFLAG_PROPERTIES_KNOWN;
    }
    else if (dec_floor_item_quantity(missile_index, 1))
        mon.inv[returning ? slot : MSLOT_MISSILE] = NON_ITEM;

    // Nothing of the shot outlives it.
    pbolt.item = nullptr;
    // The blast belongs to a local pointer that is freed on return, while the beam is the
    // caller's, so it must not keep pointing there.
    pbolt.special_explosion = nullptr;
    return true;
}
