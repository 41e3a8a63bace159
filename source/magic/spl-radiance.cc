/*
 * Strikes the caster and then the creatures in line of sight with cold or poison, and sums up the
 * monsters in one sentence. Both spells open with the same flash and pause, settle the caster's
 * share, then walk the monster array `menv`. Monsters to be named are gathered in a counted list
 * that groups them by plain name and is printed once. Refrigeration prints its list before doing
 * damage, Toxic Radiance after poisoning, because only there does the list depend on the outcome.
 */
#include "magic/spl-radiance.h"

#include "combat/beam.h"
#include "combat/beam_enchant.h"
#include "combat/beam_monster.h"
#include "combat/elemental.h"
#include "combat/ouch.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/player.h"
#include "player/player_resists.h"
#include "player_rules/player_conditions.h"
#include "world/env.h"
#include "world/los.h"

REVISION("$Rev: 10531 $");

// Kinds are told apart by their plain name, not by monster type, through a linear search. An entry
// points at the first monster of its kind, and the name is asked for again at each comparison and
// when the text is built, so the list must not outlive that monster's record.
void add_counted_monster(counted_monster_list& list, const monsters& mon)
{
    const std::string name = mon.name(DESC_PLAIN, false);
    for (counted_monster& entry : list)
    {
        if (entry.mon->name(DESC_PLAIN, false) == name)
        {
            ++entry.count;
            return;
        }
    }
    list.push_back({&mon, 1});
}

int counted_monster_total(const counted_monster_list& list)
{
    int total = 0;
    for (const counted_monster& entry : list)
        total += entry.count;
    return total;
}

std::string describe_counted_monsters(const counted_monster_list& list)
{
    std::string text;
    for (size_t i = 0; i < list.size(); ++i)
    {
        // The last entry gets " and ", those between get a comma, and a single kind gets neither.
        if (i > 0)
            text += (i + 1 == list.size()) ? " and " : ", ";
        const std::string name = list[i].mon->name(i == 0 ? DESC_CAP_THE : DESC_NOCAP_THE, false);
        text += list[i].count == 1 ? name : pluralise(name);
    }
    return text;
}

void print_counted_monsters(const counted_monster_list& list, const std::string& verb)
{
    if (list.empty())
        return;
    // The verb agrees with the number of monsters, not of kinds: two goblins form one entry but
    // total 2, hence "are".
    const std::string text =
        format_whole("%s %s %s.", describe_counted_monsters(list).c_str(),
                     counted_monster_total(list) == 1 ? "is" : "are", verb.c_str());
    // On a screen 80 columns wide, a sentence of 78 characters or more gives way to the general
    // one.
    if (static_cast<int>(text.length()) >= screen_columns() - 2)
        mpr("The monsters around you are " + verb + "!");
    else
        mpr_literal(text);
}

// The opening of both spells: the message, the flash over everything in
// sight, and a pause before the effects are told.
static void radiate(const char* message, int colour)
{
    mpr(message);
    // The colour has to be set before the redraw, which is what puts the flash on the screen.
    you.flash_colour = static_cast<uint8_t>(colour);
    redraw_dungeon_view(true, false);
    more_prompt();
    mesclr();
}

void cast_refrigeration(int power)
{
    radiate("The heat is drained from your surroundings.", LIGHTCYAN);

    // At power 50 this rolls three dice of 10, so 3 to 30 before the player's resistance. When
    // nothing is left the player loses no hit points and the carried items are not exposed to the
    // cold either.
    const int hurted = player_element_damage(roll_dice(3, power / 10 + 5), BEAM_COLD);
    if (hurted > 0)
    {
        mpr("You feel very cold.");
        damage_player(hurted, NON_MONSTER, DEATH_FREEZING);
        expose_items_to_element(BEAM_COLD, 5);
    }

    // Named are the monsters the player sees; hurt are all in line of sight.
    counted_monster_list seen;
    for (monsters& mon : menv)
        if (mon.alive() && you.can_see(&mon))
            add_counted_monster(seen, mon);
    // Told before the damage, so that monsters killed by the cold are still named.
    print_counted_monsters(seen, "frozen");

    // This beam is never fired; it only tells the damage calculation the flavour and who is to
    // blame.
    beam cold;
    cold.flavour = BEAM_COLD;
    cold.killer = KILL_PLAYER;
    for (monsters& mon : menv)
    {
        if (!mon.alive() || !sees_target_index(you, mon.monster_index()))
            continue;
        // Each monster gets a roll of its own, separate from the player's.
        const int damage = monster_flavoured_damage(mon, cold, roll_dice(3, power / 10 + 5), true);
        mon.hurt(&you, damage, BEAM_COLD, true);
        // Life is checked again because the damage may have killed the monster. The coin is
        // flipped last, so only a surviving cold-blooded monster uses up that random number.
        if (mon.alive() && mons_type_flag(mon.type, MSF_COLD_BLOODED) && coinflip())
            add_enchantment(mon, monster_enchantment(ENCH_SLOW, 0, KC_OTHER));
    }
}

void cast_toxic_radiance()
{
    radiate("You radiate a sickly green light!", GREEN);

    // An invisible caster is spared whatever the resistance.
    if (you.duration[DUR_INVIS])
        mpr("The light passes straight through your body.");
    else if (!player_res_poison())
    {
        mpr("You feel rather sick.");
        player_poison(2);
    }

    counted_monster_list poisoned;
    for (monsters& mon : menv)
    {
        // Submerged monsters are passed over here, though the cold of the other spell reaches
        // them.
        if (!mon.alive() || !sees_target_index(you, mon.monster_index()) || mon.submerged())
            continue;
        // Invisible monsters are spared as the invisible caster is; the player is told only when
        // able to see them.
        if (has_enchantment(mon, ENCH_INV))
        {
            if (player_see_invisible() > 0)
                mpr_literal("The light passes through " + mon.name(DESC_NOCAP_THE, false) + ".");
            continue;
        }
        const bool took = poison_monster(mon, KC_YOU, 1, false, false);
        // The second dose poisons nothing; its draw keeps the sequence of
        // random numbers that later effects see.
        if (coinflip())
            poison_monster(mon, KC_YOU, 0, false, false);
        // Only the first dose decides whether a monster is named as poisoned.
        if (took)
            add_counted_monster(poisoned, mon);
    }
    print_counted_monsters(poisoned, "poisoned");
}
