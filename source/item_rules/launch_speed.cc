// How long a shot from a launcher takes, how much a worn shield slows it,
// and the warnings that tell the player a shield hampers what is wielded.
#include "item_rules/launch_speed.h"

#include <algorithm>
#include <string>

#include "foundation/message.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "magic/spl-cast.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_queries.h"
#include "player/player_rates.h"
#include "player/skills2.h"

REVISION("$Rev: 10470 $");

const char* shield_kind_word(const item_record& shield)
{
    // Only the buckler has a word of its own; a large shield is called "shield" too.
    return shield.sub_type == ARM_BUCKLER ? "buckler" : "shield";
}

const char* penalty_severity_word(int percentage)
{
    // The tests are strict and run from the highest down, so 160 is still "significantly ". Null
    // means there is nothing to warn of, while "" is a warning without an adverb: callers must
    // test the pointer, not the text.
    if (percentage > 160)
        return "severely ";
    if (percentage > 130)
        return "significantly ";
    if (percentage > 110)
        return "";
    return nullptr;
}

int shield_launch_penalty(const item_record& launcher, const item_record* shield)
{
    if (!shield)
        return 100;
    const bool two_handed =
        weapon_hands_at_size(launcher, player_body_size(PSIZE_TORSO, false)) == HANDS_TWO;
    int base;
    switch (shield->sub_type)
    {
    case ARM_BUCKLER:
        base = two_handed ? 125 : 105;
        break;
    case ARM_SHIELD:
        base = two_handed ? 150 : 125;
        break;
    default:
        base = two_handed ? 200 : 150;
        break; // the large shield
    }
    // Shields skill wins back up to half of what the base has above 100. For base 200 the step is
    // (1000 - 500) / 10 = 50, so skill 27 gives 150 and skill 9 gives 200 - 16 = 184.
    return base - ((5 * base - 500) / 10) * you.skills[SK_SHIELDS] / 27;
}

int launcher_speed(const item_record& launcher, const item_record* shield)
{
    const int str_weight = weapon_str_weight(launcher);
    const int dex_weight = 10 - str_weight;
    // The launcher's own skill (Bows, Crossbows, Slings or Darts).
    const int skill_type = range_skill(launcher);
    const int skill = you.skills[skill_type];

    // Each penalty below stretches this floor along with the speed; otherwise a skilled archer
    // already at the floor would not feel the shield.
    int minimum = skill_type == SK_BOWS ? 60 : 70;
    int speed = 10 * item_property_value(launcher, 2);

    if (shield)
    {
        const int penalty = shield_launch_penalty(launcher, shield);
        speed = speed * penalty / 100;
        minimum = minimum * penalty / 100;
    }
    if (you.attribute[ATTR_HELD])
    {
        const int penalty = 105 - (2 * you.skills[SK_THROWING]) / 27;
        speed = speed * penalty / 100;
        minimum = minimum * penalty / 100;
    }

    // The two weights add up to 10. With skill 10 and both stats at 20 this takes off 4 * 10 * 200
    // / 250 = 32.
    speed -= (4 * skill * (you.stat_str * str_weight + you.stat_dex * dex_weight)) / 250;
    speed = std::max(speed, minimum);

    // The brand is applied after the floor, so a bow at 60 drops to 40.
    if (weapon_brand_of(launcher) == SPWPN_SPEED)
        speed = speed * 2 / 3;
    return speed;
}

void warn_shield_penalties()
{
    const item_record* shield = player_shield();
    const item_record* wielded = you.weapon(0);
    if (!shield || !wielded)
        return;
    const std::string kind = shield_kind_word(*shield);

    if (item_is_rod(*wielded))
    {
        if (const char* word = penalty_severity_word(rod_shield_penalty()))
            mpr("Your " + kind + " " + word + "reduces the effectiveness of your rod.", MSGCH_WARN);
        return;
    }
    if (!is_range_weapon(*wielded))
    {
        if (wielded->base_type == OBJ_WEAPONS && hands_reqd_class(*wielded) == SK_STAVES)
            mpr("Your " + kind + " severely limits your weapon's effectiveness.", MSGCH_WARN);
        return;
    }

    const int factor = player_speed_factor();
    const int with_shield = launcher_speed(*wielded, shield) * factor / 100;
    const int without = launcher_speed(*wielded, nullptr) * factor / 100;
    // Testing `without` keeps the division below from dividing by zero. Speeds of 100 and 80 give
    // 125, which warns without an adverb.
    if (with_shield > without && without > 0)
        if (const char* word = penalty_severity_word(with_shield * 100 / without))
            mpr("Your " + kind + " " + word + "slows your rate of fire.", MSGCH_WARN);
}
