/*
 * Feeds a vampire from a corpse slice by slice. Starting a drink checks the body, applies the
 * first slice at once and queues the feeding action unless that taste ended the drink. One
 * function works out the effect for start, turn and completion alike, told apart by the sign of
 * the stage number. The nutrition is divided between the start and the feeding turns; the
 * completion can still heal or mutate but feeds nothing.
 */
#include "player_rules/vampire_feed.h"

#include "actions/delay.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/corpses.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "monsters/mon-util.h"
#include "monsters/species.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/species_job.h"
#include "player/species_type.h"
#include "player_rules/chunk_effects.h"
#include "player_rules/hunger_changes.h"
#include "player_rules/mutate.h"
#include "player_rules/player_conditions.h"
#include "religion/conduct.h"
#include "religion/xom.h"
#include "world/env.h"

REVISION("$Rev: 10560 $");

// A corpse fresher than this still heals.
static constexpr int FRESH_BLOOD_LIMIT = 150;

int vampire_feeding_turns(int monster_type)
{
    // The + 1 gives the lightest bodies a turn too: a weight of 400 makes 400 / 450 = 0, so 1.
    return diminishing_value(mons_type_weight(monster_type) / 450 + 1, 6, 6, 12, 12);
}

bool start_vampire_feeding(int index, bool from_pack)
{
    ASSERT(species_lives_on_blood(you.species));
    const item_record& corpse = from_pack ? you.inv[index] : mitm[index];
    ASSERT(corpse.base_type == OBJ_CORPSES);
    ASSERT(corpse.sub_type == CORPSE_BODY);

    if (!mons_type_has_blood(corpse.plus))
    {
        mpr("There is no blood in this body!");
        return false;
    }
    if (food_is_rotten(corpse))
    {
        mpr("It's not fresh enough.");
        return false;
    }
    // Poisonous or rot-inducing blood ends the drink at its first taste;
    // nothing is queued then.
    if (vampire_blood_effect(corpse, -1))
        queue_delay(DELAY_VAMPIRE_FEED, vampire_feeding_turns(corpse.plus), from_pack ? 1 : 0,
                    index);
    // True even when the first taste ended the drink: the blood has had its effect by then, though
    // no action is queued.
    return true;
}

// Human blood heals by the drinker's experience, sliced over the drink.
static void human_blood_heal(int stage, int slices)
{
    const int heal = you.experience_level / 3 + 1;
    // The completion pays what the division left over. At level 27 heal is 10; with 4 slices the
    // start and three turns heal 10 / 4 = 2 each, and the end adds 10 % 4 = 2, making 10. A heal
    // below the slice count becomes a chance of one point per call instead.
    if (stage > 0 && heal > slices)
    {
        ghoul_feeding_heal(heal % slices, 0, false, false);
        return;
    }
    if (stage < 0)
        mpr("This warm blood tastes really delicious!");
    if (heal >= slices)
        ghoul_feeding_heal(heal / slices, 0, false, false);
    else if (x_in_y_chance(heal, slices))
        ghoul_feeding_heal(1, 0, false, false);
}

static void elf_blood_heal(int stage)
{
    if (stage > 0)
        ghoul_feeding_heal(1, 1 + random2(3), false, false);
    else if (stage < 0)
        mpr("This warm blood tastes magically delicious!");
}

bool vampire_blood_effect(const item_record& corpse, int stage)
{
    const int type = corpse.plus;
    const bool start = stage < 0;
    const bool end = stage > 0;
    const bool fresh = corpse.special > FRESH_BLOOD_LIMIT;
    const int effect = effective_chunk_effect(mons_type_corpse_kind(type), false);
    int total = 1000 * num_blood_potions_from_corpse(type, effect);
    // One slice for the start and one for each feeding turn: 7 turns make 8 slices.
    const int slices = vampire_feeding_turns(type) + 1;
    bool goes_on = true;

    if (type == MONS_HUMAN || type == MONS_ELF)
    {
        // Rolled anew on each call, and divided by the slices again below: level 20 with 8 slices
        // rolls from 20 * 10 / 8 = 25, a few units per slice.
        total += random2avg(you.experience_level * 10 / slices, 2);
        if (fresh)
        {
            if (type == MONS_HUMAN)
                human_blood_heal(stage, slices);
            else
                elf_blood_heal(stage);
        }
    }
    else
    {
        switch (effect)
        {
        case CORPSE_EFFECT_CLEAN:
            if (start)
                mpr("This warm blood tastes delicious!");
            else if (end && fresh)
                ghoul_feeding_heal(1, 0, false, false);
            break;
        case CORPSE_EFFECT_CONTAMINATED:
            total /= 2;
            if (start)
                mpr("Somehow this blood was not very filling!");
            else if (end && fresh)
                ghoul_feeding_heal(1, 0, false, false);
            break;
        case CORPSE_EFFECT_POISONOUS:
            // Poisonous blood costs half the corpse's total and returns before the feeding at the
            // end of the function.
            spend_nutrition(total / 2);
            mpr("Blech - this blood tastes nasty!");
            if (player_poison(1 + random2(3)))
                raise_xom_interest(random2(128));
            // At the start no feeding action exists yet; the caller simply doesn't queue one.
            if (!start)
                abort_current_delay();
            return false;
        case CORPSE_EFFECT_ROT:
            player_rot_flesh(5 + random2(5));
            if (player_sicken(50 + random2(100)))
                raise_xom_interest(random2(100));
            if (!start)
                abort_current_delay();
            // Unlike the poisonous case this goes on to the end, so the slice still feeds before
            // false is returned.
            goes_on = false;
            break;
        case CORPSE_EFFECT_MUTAGEN:
            total /= 2;
            if (start)
                mpr("This blood tastes really weird!");
            mutate(MUT_RANDOM_ANY, true);
            apply_god_conduct(CONDUCT_DELIBERATE_MUTATION, 10, true);
            raise_xom_interest(100);
            if (end && fresh && coinflip())
                ghoul_feeding_heal(1, 0, false, false);
            break;
        case CORPSE_EFFECT_BAD_MUTAGEN:
            total /= 2;
            if (start)
                mpr("This blood tastes *really* weird.");
            give_random_bad_mutation(true, false, false);
            apply_god_conduct(CONDUCT_DELIBERATE_MUTATION, 10, true);
            raise_xom_interest(random2(200));
            break;
        default:
            break;
        }
    }

    // A total of 2000 over 8 slices feeds 250 per call, or 125 where the case above halved it.
    if (!end)
        add_nutrition(total / slices, !start);
    return goes_on;
}
