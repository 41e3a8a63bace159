/*
 * Walks the squares the player can see and tries one enchantment on the monster standing on each.
 * Every cast function hands a per-cell step and the spell power to apply_to_visible_squares. The
 * step looks up the monster, returns 0 if it is absent, unsuitable or resists, and otherwise
 * changes it and returns 1. Steps share no state beyond the monster records, so each square is
 * settled on its own. Intoxication touches the caster before it touches the monsters.
 */
#include "magic/spl-mass-enchant.h"

#include <algorithm>

#include "foundation/coord.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/potion.h"
#include "items/itemprop.h"
#include "levelgen/mon_place.h"
#include "magic/spells1.h"
#include "magic/spl-util-area.h"
#include "magic/spl-util.h"
#include "magic/stat_loss.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/mon_messages.h"
#include "monster_rules/mon_spells.h"
#include "monsters/enchantments.h"
#include "monsters/mon_resists.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/player.h"
#include "player/player_stats.h"
#include "player/species_type.h"

REVISION("$Rev: 10531 $");

// The animals that answer Tame Beasts, in the order the spell lists them.
static const int tameable_animals[] = {
    MONS_GIANT_BAT,
    MONS_HOUND,
    MONS_JACKAL,
    MONS_RAT,
    MONS_YAK,
    MONS_WYVERN,
    MONS_HIPPOGRIFF,
    MONS_GRIFFON,
    MONS_DEATH_YAK,
    MONS_WAR_DOG,
    MONS_GREY_RAT,
    MONS_GREEN_RAT,
    MONS_ORANGE_RAT,
    MONS_SHEEP,
    MONS_HOG,
    MONS_GIANT_FROG,
    MONS_GIANT_BROWN_FROG,
    MONS_SPINY_FROG,
    MONS_BLINK_FROG,
    MONS_WOLF,
    MONS_WARG,
    MONS_BEAR,
    MONS_GRIZZLY_BEAR,
    MONS_POLAR_BEAR,
    MONS_BLACK_BEAR,
};
static_assert(sizeof(tameable_animals) / sizeof(tameable_animals[0]) == 25,
              "twenty-five kinds can be tamed");

bool monster_type_is_tameable(int type)
{
    return std::find(std::begin(tameable_animals), std::end(tameable_animals), type)
           != std::end(tameable_animals);
}

int englaciate_monster(const coord_def& where, int power, int, actor*)
{
    monsters* mon = monster_at(where);
    if (!mon || monster_holiness(*mon) != HOLINESS_NATURAL || monster_resists_magic(*mon, power))
        return 0;
    // Cold resistance lets the spell slide off: one time in three at the
    // first level, in two at the second, always from the third.
    const int res = monster_res_cold(*mon);
    // The floor of 1 matters from resistance 4 up, where 4 - res would be 0 or negative.
    if (res > 0 && one_chance_in(std::max(4 - res, 1)))
        return 0;
    // A wary monster that got this far still stays awake two times in three.
    if (has_enchantment(*mon, ENCH_WARY) && !one_chance_in(3))
        return 0;
    mon->put_to_sleep();
    if (mons_type_flag(mon->type, MSF_COLD_BLOODED) && coinflip())
        add_enchantment(*mon, monster_enchantment(ENCH_SLOW, 0, KC_OTHER));
    return 1;
}

int cast_metabolic_englaciation(int power)
{
    return apply_to_visible_squares(englaciate_monster, power, false, nullptr);
}

int tame_beast(const coord_def& where, int power, int, actor*)
{
    monsters* mon = monster_at(where);
    if (!mon || !monster_type_is_tameable(mon->type))
        return 0;
    // Tested before the resistance roll, so an animal that is already friendly, or whose taming
    // the god forbids, gives no message and no count.
    if (mon->attitude == ATT_FRIENDLY
        || monster_offends_god(*mon, nullptr, nullptr, nullptr, nullptr))
    {
        return 0;
    }
    int p = power;
    if (mon->type == MONS_HOUND || mon->type == MONS_WAR_DOG
        || (mon->type == MONS_WARG && you.species == SP_HILL_ORC))
    {
        // Half as much power again, rounded down: 50 becomes 75 and 25 becomes 37. The resistance
        // roll and the friendship roll both use the raised value.
        p += p / 2;
    }
    if (monster_resists_magic(*mon, p))
        return 0;

    monster_message(*mon, " is tamed!");
    // The hundred is drawn first.
    const int roll = random2(100);
    // The friendly attitude is the rarer result; otherwise the animal is only charmed. With p =
    // 100 the second draw is 0 to 9, giving friendship about 4.5 times in 100. Below p = 20 the
    // draw is 0 and charm is certain.
    if (roll < random2(p / 10))
        mon->attitude = ATT_FRIENDLY;
    else
        add_enchantment(*mon, monster_enchantment(ENCH_CHARM, 0, KC_OTHER));
    return 1;
}

int cast_tame_beasts(int power)
{
    return apply_to_visible_squares(tame_beast, power, false, nullptr);
}

int intoxicate_monster(const coord_def& where, int, int, actor*)
{
    monsters* mon = monster_at(where);
    // These tests are the only defence: no magic resistance is rolled, and the power is ignored.
    if (!mon || monster_intelligence(*mon) <= 2 || monster_holiness(*mon) != HOLINESS_NATURAL
        || monster_res_poison(*mon) > 0)
    {
        return 0;
    }
    add_enchantment(*mon, monster_enchantment(ENCH_CONF, 0, KC_YOU));
    return 1;
}

// The confusion strength falls from 20 at power 0 to 15 at power 50 and 10 at power 100.
void cast_intoxicate(int power)
{
    // The caster takes a draught's worth, harder at low power.
    apply_potion(POT_CONFUSION, (100 - power) / 10 + 10, false, true);
    // One cast in twenty tries to take 1 to 3 points of intelligence; the message appears only if
    // reduce_stat reports a loss.
    if (one_chance_in(20)
        && reduce_stat(STAT_INT, random2(3) + 1, false, "casting intoxication", true))
    {
        mpr("Your head spins!");
    }
    apply_to_visible_squares(intoxicate_monster, power, false, nullptr);
}
