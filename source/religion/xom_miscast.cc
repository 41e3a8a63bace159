/*
 * Turns a grade cap into one miscast of Xom. A grade is rolled from 0 up to the cap; one zero in
 * twenty ends in a strange message alone, and the other rolls go to spell_miscast with a body-part
 * word and a margin. The message is drawn from two pools filled from the terrain, the body, the
 * gear and the pack: an ordinary pool that starts with one entry, and a priority pool that takes
 * half the draws once it holds anything. Filling the pools only reads the global player and grid
 * state.
 */
#include "religion/xom_miscast.h"

#include <string>
#include <vector>

#include "foundation/command_type.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "magic/spl-miscast.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_queries.h"
#include "player/species_type.h"
#include "player/transform.h"
#include "chronicle/notes.h"
#include "religion/religion.h"
#include "religion/xom.h"
#include "world/env.h"
#include "world/feature_names.h"
#include "world/radius_iterator.h"
#include "world/terrain.h"

REVISION("$Rev: 10475 $");

namespace
{
// The two strings that go with one cap: the key under which Xom's speech is looked up, and the
// cause handed to spell_miscast.
struct miscast_grade
{
    const char* act_name;
    const char* cause;
};

// Indexed by the highest grade the act may reach, not by the rolled one.
const miscast_grade miscast_grades[4] = {
    {"zero miscast effect", "the mischief of Xom"},
    {"minor miscast effect", "the capriciousness of Xom"},
    {"medium miscast effect", "the capriciousness of Xom"},
    {"major miscast effect", "the severe capriciousness of Xom"},
};

int current_form() { return you.attribute[ATTR_CURRENT_FORM]; }

// The worn item of a slot the current form and body allow, else none.
const item_record* usable_slot_item(int slot)
{
    if (!equipment_slot_usable(slot, true))
        return nullptr;
    return you.slot_item(static_cast<equipment_type>(slot));
}

// An item in the boots slot is not enough: its sub-type must be ARM_BOOTS. With other footwear
// there, xom_body_part falls back on the foot's own name.
bool wears_real_boots()
{
    const item_record* boots = usable_slot_item(EQ_BOOTS);
    return boots && boots->sub_type == ARM_BOOTS;
}

} // namespace

void xom_harmless_miscast()
{
    // Pack slots whose item may be named in a message: valid, not equipped and not critical. Rows
    // 16 and 27 draw from this list separately, so they can name different items in one call.
    std::vector<int> candidates;
    for (int slot = 0; slot < ENDOFPACK; ++slot)
    {
        const item_record& item = you.inv[slot];
        if (is_valid_item(item) && !item_is_equipped(item, false) && !item_is_critical(item))
            candidates.push_back(slot);
    }

    // The ordinary pool starts with an entry, so the final draw has something to pick even when no
    // row adds a message. The priority pool may stay empty.
    std::vector<std::string> messages = {"Nothing appears to happen... Ominous!"};
    std::vector<std::string> priority;

    // One flag per feature number, so ten lava cells in view still add the lava message once. The
    // range test below keeps a grid value from indexing outside the array.
    bool seen[NUM_FEATURES] = {};
    for (radius_iterator ri(you.pos(), 8, true, true, false); ri; ++ri)
    {
        const int feat = grd(*ri);
        if (feat >= 0 && feat < NUM_FEATURES)
            seen[feat] = true;
    }

    const int feat = grd(you.pos());
    // Rows 13 to 15 need a plain feature underfoot. Solid cells, traps, arches, open doors,
    // abandoned shops and whatever has a stair direction are ruled out.
    const bool cell_ok = !grid_is_solid(feat) && grid_stair_direction(feat) == CMD_NO_CMD
                         && !is_trap_feature(feat) && feat != DNGN_STONE_ARCH
                         && feat != DNGN_OPEN_DOOR && feat != DNGN_ABANDONED_SHOP;
    const bool airborne = you.airborne();
    const int form = current_form();

    // Rows 1 to 12: the terrain in view.
    if (seen[DNGN_LAVA])
        messages.push_back("The lava spits out sparks!");
    if (seen[DNGN_SHALLOW_WATER] || seen[DNGN_DEEP_WATER])
    {
        messages.push_back("The water briefly bubbles.");
        messages.push_back("The water briefly swirls.");
        messages.push_back("The water briefly glows.");
    }
    // Deep water already added the three messages above, so it offers four in all where shallow
    // water offers three.
    if (seen[DNGN_DEEP_WATER])
        messages.push_back(
            "From the corner of your eye you spot something lurking in the deep water.");
    // The first row to use the priority pool. One entry there is enough to claim half the draws,
    // however many ordinary messages there are.
    if (seen[DNGN_ORCISH_IDOL])
    {
        priority.push_back(you.species == SP_HILL_ORC ? "The idol of Beogh turns to glare at you."
                                                      : "The orcish idol turns to glare at you.");
    }
    if (seen[DNGN_GRANITE_STATUE])
        priority.push_back("The granite statue turns to stare at you.");
    if (seen[DNGN_WAX_WALL])
        priority.push_back("The wax wall pulsates ominously.");
    if (seen[DNGN_CLEAR_ROCK_WALL] || seen[DNGN_CLEAR_STONE_WALL]
        || seen[DNGN_CLEAR_PERMAROCK_WALL])
        messages.push_back("Dim shapes swim through the translucent wall.");
    if (seen[DNGN_GREEN_CRYSTAL_WALL])
        messages.push_back("Dim shapes swim through the green crystal wall.");
    if (seen[DNGN_METAL_WALL])
        messages.push_back("Tendrils of electricity crawl over the metal wall!");
    if (seen[DNGN_FOUNTAIN_BLUE] || seen[DNGN_FOUNTAIN_SPARKLING])
    {
        priority.push_back("The water in the fountain briefly bubbles.");
        priority.push_back("The water in the fountain briefly swirls.");
        priority.push_back("The water in the fountain briefly glows.");
    }
    if (seen[DNGN_DRY_FOUNTAIN_BLUE] || seen[DNGN_DRY_FOUNTAIN_SPARKLING]
        || seen[DNGN_PERMADRY_FOUNTAIN])
    {
        priority.push_back("Water briefly sprays from the dry fountain.");
        priority.push_back("Dust puffs up from the dry fountain.");
    }
    if (seen[DNGN_STONE_ARCH])
        priority.push_back("The stone arch briefly shows a sunny meadow on the other side.");

    // Rows 13 to 15: the feature underfoot.
    if (cell_ok && airborne)
    {
        const std::string name = describe_feature_at(you.pos(), false, DESC_CAP_THE, false, false);
        // For a Kenku these two go to the ordinary pool, so being airborne does not by itself open
        // the priority pool and take half the draws. The splash message below is a priority for
        // all species.
        std::vector<std::string>& list = you.species == SP_KENKU ? messages : priority;
        list.push_back(name + " seems to fall away from under you!");
        list.push_back(name + " seems to rush up at you!");
        if (is_water_feature(feat))
            priority.push_back("Something invisible splashes into the water beneath you!");
    }
    if (cell_ok && !airborne && is_water_feature(feat))
    {
        priority.push_back("The water briefly recedes away from you.");
        priority.push_back("Something invisible splashes into the water beside you!");
    }

    // Row 16: a pack item jumps out and back in.
    if (!is_deep_liquid_feature(feat) && !grid_is_solid(feat) && !candidates.empty())
    {
        // Reached only when the feature underfoot is neither deep liquid nor solid, since the
        // message has the item fall there and jump back.
        const item_record& item = you.inv[candidates[random2(static_cast<int>(candidates.size()))]];
        // "One of your ..." keeps the subject singular for a stack, so the verb "falls" fits both
        // forms.
        const std::string name = item.quantity == 1 ? item_name(item, DESC_CAP_YOUR)
                                                    : "One of " + item_name(item, DESC_NOCAP_YOUR);
        messages.push_back(name + " falls out of your pack, then immediately jumps back in!");
    }

    // Rows 17 to 21: the body.
    if (you.species == SP_MUMMY && equipment_slot_usable(EQ_BODY_ARMOUR, false))
    {
        messages.push_back("You briefly get tangled in your bandages.");
        if (!airborne && !you.swimming())
            messages.push_back("You trip over your bandages.");
    }
    if (form != TRAN_SPIDER)
    {
        messages.push_back(std::string("A monocle briefly appears over your ")
                           + (coinflip() ? "right" : "left") + " eye.");
    }
    if (!species_is_draconian(you.species) && you.species != SP_MUMMY
        && (form == TRAN_NONE || form == TRAN_BLADE_HANDS))
    {
        messages.push_back("Your eyebrows briefly feel incredibly bushy.");
        messages.push_back("Your eyebrows wriggle.");
    }
    if (you.species != SP_NAGA && !you.swimming() && !airborne)
        messages.push_back("You do an impromptu tapdance.");
    // The cane needs an empty hand: the weapon slot must be usable and hold nothing.
    if (equipment_slot_usable(EQ_WEAPON, true) && !you.slot_item(EQ_WEAPON))
    {
        messages.push_back("A fancy cane briefly appears in your " + you.hand_name(false, nullptr)
                           + ".");
    }

    // Rows 22 to 26: the gear worn.
    if (usable_slot_item(EQ_CLOAK))
        messages.push_back("Your cloak billows in an unfelt wind.");
    if (const item_record* helmet = usable_slot_item(EQ_HELMET))
    {
        messages.push_back("Your " + item_name(*helmet, DESC_BASE_NAME)
                           + " leaps into the air, briefly spins, then lands back on your head!");
    }
    if (const item_record* boots = usable_slot_item(EQ_BOOTS))
    {
        // Other items worn in the boots slot get no message. Cutting "pair of " turns a name like
        // "pair of boots" into "boots", so that the heels are those of "your boots".
        if (boots->sub_type == ARM_BOOTS && !you.cannot_act())
        {
            messages.push_back("You compulsively click the heels of your "
                               + replace_all(item_name(*boots, DESC_BASE_NAME), "pair of ", "")
                               + " together three times.");
        }
    }
    if (const item_record* shield = usable_slot_item(EQ_SHIELD))
    {
        const std::string name = item_name(*shield, DESC_BASE_NAME);
        messages.push_back("Your " + name + " spins!");
        messages.push_back("Your " + name + " briefly flashes a lurid colour!");
    }
    if (const item_record* armour = usable_slot_item(EQ_BODY_ARMOUR))
    {
        const std::string name = item_name(*armour, DESC_BASE_NAME);
        // The first match wins. The name is tested before the sub-types, so armour with "dragon"
        // in its name gets the scales message whatever its sub-type. The last test relies on the
        // enum order from ARM_RING_MAIL to ARM_PLATE_MAIL, and armour matching no branch adds
        // nothing.
        if (name.find("dragon") != std::string::npos)
            messages.push_back("The scales on your " + name + " wiggle briefly.");
        else if (armour->sub_type == ARM_ANIMAL_SKIN)
        {
            messages.push_back(
                "The fur on your " + name
                + " grows longer at an alarming rate, then retracts back to normal.");
        }
        else if (armour->sub_type == ARM_LEATHER_ARMOUR)
            messages.push_back("Your " + name + " briefly grows fur, then returns to normal.");
        else if (armour->sub_type == ARM_ROBE)
            messages.push_back("You briefly become tangled in your " + pluralise(name) + ".");
        else if (armour->sub_type >= ARM_RING_MAIL && armour->sub_type <= ARM_PLATE_MAIL)
            messages.push_back("Your " + name + " briefly appears rusty.");
    }

    // Row 27: a pack item glows or vibrates.
    if (!candidates.empty())
    {
        const item_record& item = you.inv[candidates[random2(static_cast<int>(candidates.size()))]];
        // The verb agrees with the quantity: a single item "glows", a stack of three "glow".
        std::string verb = coinflip() ? "glow" : "vibrate";
        if (item.quantity == 1)
            verb += "s";
        messages.push_back(item_name(item, DESC_CAP_YOUR) + " briefly " + verb + ".");
    }

    // The coin is tossed only when the priority pool holds something; within a pool the entries
    // are equally likely. With 2 priority and 9 ordinary messages, each priority one has 1 chance
    // in 4 and each ordinary one 1 in 18.
    const std::vector<std::string>& chosen = !priority.empty() && coinflip() ? priority : messages;
    mpr_literal(chosen[random2(static_cast<int>(chosen.size()))], MSGCH_PLAIN);
}

// Builds two parallel lists, a word and its plural flag, and reads both at one random index. The
// hand goes in unconditionally, the rest depends on species, form and boots. With `changed` false,
// an ordinary species without a beak has five entries: hand, foot or boot, nose, ear and elbow. A
// mummy has three: hand, foot or boot, and elbow.
void xom_body_part(std::string& hand, bool& can_plural)
{
    hand.clear();
    can_plural = true;
    std::vector<std::string> hand_vec;
    std::vector<bool> plural_vec;
    const int form = current_form();
    const bool changed = transform_form_class(false);

    bool plural = true;
    hand_vec.push_back(you.hand_name(false, &plural));
    plural_vec.push_back(plural);

    if (you.species != SP_NAGA || changed)
    {
        if (wears_real_boots())
        {
            hand_vec.push_back("boot");
            plural_vec.push_back(true);
        }
        else
        {
            // Set again so that the answer written for the hand cannot carry over to the foot.
            plural = true;
            hand_vec.push_back(you.foot_name(false, &plural));
            plural_vec.push_back(plural);
        }
    }

    // A spider gets the mandible instead of a nose. Otherwise a changed form has a nose whatever
    // the species or beak; an unchanged player has one only without a beak and when not a mummy.
    if (form == TRAN_SPIDER)
    {
        hand_vec.push_back("mandible");
        plural_vec.push_back(true);
    }
    else if ((you.species != SP_MUMMY && player_mutation_degree(MUT_BEAK) == 0) || changed)
    {
        hand_vec.push_back("nose");
        plural_vec.push_back(false);
    }

    // Bat form has ears even for a mummy; other changed forms have none.
    if (form == TRAN_BAT || (you.species != SP_MUMMY && !changed))
    {
        hand_vec.push_back("ear");
        plural_vec.push_back(true);
    }

    if (!changed)
    {
        hand_vec.push_back("elbow");
        plural_vec.push_back(true);
    }

    // Each push above must be made to both lists, or the flag would belong to another word.
    ASSERT(hand_vec.size() == plural_vec.size());
    ASSERT(hand_vec.size() > 0);
    const int which = random2(static_cast<int>(hand_vec.size()));
    hand = hand_vec[which];
    can_plural = plural_vec[which];
}

// The grade is uniform from 0 to the cap, so with cap 3 each grade has 1 chance in 4 and the
// harmless message 1 in 80; with cap 0 it has 1 in 20. The speech and the cause follow the cap, so
// a grade 0 roll under cap 3 still speaks as a major miscast.
bool xom_miscast(int max_level, bool nasty)
{
    ASSERT(max_level >= 0 && max_level <= 3);
    const miscast_grade& grade = miscast_grades[max_level];
    const int level = random2(max_level + 1);

    // The note is taken before the outcome is settled, so the harmless message leaves the same
    // note as a real miscast.
    record_journal_note(make_journal_note(NOTE_XOM, you.piety, -1, "miscast effect", ""), true);

    // The other nineteen zeros in twenty go on to spell_miscast with level 0.
    if (level == 0 && one_chance_in(20))
    {
        god_speaks(GOD_XOM, xom_effect_text(grade.act_name));
        xom_harmless_miscast();
        return true;
    }

    std::string hand;
    bool can_plural = true;
    xom_body_part(hand, can_plural);
    // This is all that `nasty` changes: a margin of 0 instead of 1 to 4. The grade roll does not
    // depend on it.
    const int margin = nasty ? 0 : random_range(1, 4);

    // Xom speaks first, so that his words stand above the messages of the miscast itself.
    god_speaks(GOD_XOM, xom_effect_text(grade.act_name));
    spell_miscast(&you, -GOD_XOM, SPTYP_RANDOM, level, grade.cause, NO_EFFECT_DEFAULT, margin, hand,
                  can_plural);
    return true;
}
