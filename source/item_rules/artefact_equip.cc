// What a random artefact's properties do the moment it is equipped or
// removed: armour class, evasion and magic capacity change, stats rise or
// fall, some powers make themselves felt, and the player learns them.
#include "item_rules/artefact_equip.h"

#include <string>

#include "actions/interrupts.h"
#include "config/options.h"
#include "foundation/message.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/item_curses.h"
#include "item_rules/wield.h"
#include "items/artefact_assert.h"
#include "items/artefact_inscription.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/randart.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_queries.h"
#include "player/player_stats.h"
#include "player_rules/player_losses.h"
#include "religion/xom.h"

REVISION("$Rev: 10470 $");

namespace
{
// The property is set and the player does not know it yet.
bool unlearnt(const artefact_properties_t& values, const artefact_known_props_t& known,
              artefact_prop_type prop)
{
    return values[prop] != 0 && !known[prop];
}
} // namespace

// Works from values and knowledge read once at the start. Each property has its effect whether
// known or not, while most messages appear only the first time. With unmeld set the curse roll is
// left out.
void artefact_property_messages(item_record& item, bool unmeld)
{
    ARTEFACT_ASSERT(is_random_artefact(item), "is_random_artefact( item )");
    // Read before any property is learnt, because learning may change the answer needed at the
    // end.
    const bool known_before = type_is_identified(item);
    const bool threatened = monsters_threaten_player();

    artefact_properties_t values;
    artefact_known_props_t known;
    artefact_properties_with_known(item, values, known);

    // The properties whose coming into use redraws a status item and, the
    // first time, says how the player feels.
    static const struct
    {
        artefact_prop_type prop;
        // A pointer to a member lets one loop raise a different redraw flag for each row.
        bool player::*redraw;
        const char* format;
        const char* better;
        const char* worse;
    } felt[] = {
        {RAP_AC, &player::redraw_armour_class, "You feel %s.", "well-protected", "more vulnerable"},
        {RAP_EVASION, &player::redraw_evasion, "You feel somewhat %s.", "nimbler", "more awkward"},
        {RAP_MAGICAL_POWER, &player::redraw_mp, "You feel your mana capacity %s.", "increase",
         "decrease"},
    };
    for (const auto& row : felt)
    {
        if (!values[row.prop])
            continue;
        // The redraw is needed on every equip, the message only once: an unknown armour class of
        // +3 says "well-protected", one of -2 "more vulnerable".
        you.*row.redraw = true;
        if (!known[row.prop])
        {
            mpr(make_stringf(row.format, values[row.prop] > 0 ? row.better : row.worse));
            artefact_learn_property(item, row.prop);
        }
    }

    const struct
    {
        int stat;
        artefact_prop_type prop;
    } stats[] = {{STAT_STR, RAP_STRENGTH}, {STAT_INT, RAP_INTELLIGENCE}, {STAT_DEX, RAP_DEXTERITY}};
    // The first pass applies every nonzero change, known or not; knowledge matters only in the
    // second. artefact_property_loss_messages takes back the same amounts.
    for (const auto& s : stats)
        if (values[s.prop])
            modify_stat_by_item(s.stat, values[s.prop], false, item, false);
    for (const auto& s : stats)
        if (unlearnt(values, known, s.prop))
            artefact_learn_property(item, s.prop);

    const int here = item.link;
    // When other equipment already grants the power, the player notices nothing and the property
    // stays unlearnt. Teleporting and berserk follow the same rule.
    if (unlearnt(values, known, RAP_LEVITATE)
        && !other_equipment_grants_property(here, RAP_LEVITATE))
    {
        mpr(player_airborne() ? "You feel vaguely more buoyant than before." : "You feel buoyant.");
        artefact_learn_property(item, RAP_LEVITATE);
    }
    // An invisible player cannot notice the change, so the property waits for a later time.
    if (unlearnt(values, known, RAP_INVISIBLE) && you.duration[DUR_INVIS] == 0)
    {
        mpr("You become transparent for a moment.");
        artefact_learn_property(item, RAP_INVISIBLE);
    }
    if (unlearnt(values, known, RAP_CAN_TELEPORT)
        && !other_equipment_grants_property(here, RAP_CAN_TELEPORT))
    {
        mpr("You feel slightly jumpy.");
        artefact_learn_property(item, RAP_CAN_TELEPORT);
    }
    if (unlearnt(values, known, RAP_BERSERK) && !other_equipment_grants_property(here, RAP_BERSERK))
    {
        mpr("You feel a brief urge to hack something to bits.");
        artefact_learn_property(item, RAP_BERSERK);
    }

    // The value is the odds: 3 curses the item one time in three, 1 always. The test for a
    // positive value has to come before the roll, and the property is learnt only when the curse
    // strikes.
    if (!unmeld && !item_cursed(item) && values[RAP_CURSED] > 0
        && one_chance_in(values[RAP_CURSED]))
    {
        do_curse_item(item, false);
        artefact_learn_property(item, RAP_CURSED);
    }

    if (values[RAP_NOISES])
        you.wield_effect = WIELD_EFFECT_NOISY;

    // Skipped for an item already identified. The inscription is made last, so it can include what
    // was learnt above.
    if (!known_before)
    {
        if (options.autoinscribe_randarts)
            add_artefact_inscription(item, artefact_inscription(item));
        if (threatened)
            raise_xom_interest(128);
    }
}

// The counterpart for taking the item off. The item is const and nothing is learnt here, so an
// unknown property gives its message at each removal.
void artefact_property_loss_messages(const item_record& item)
{
    ARTEFACT_ASSERT(is_random_artefact(item), "is_random_artefact( item )");
    artefact_properties_t values;
    artefact_known_props_t known;
    artefact_properties_with_known(item, values, known);

    if (values[RAP_AC])
    {
        you.redraw_armour_class = true;
        // Says what is lost: a bonus that goes leaves the player less well-protected, a penalty
        // that goes less vulnerable.
        if (!known[RAP_AC])
            mpr(make_stringf("You feel less %s.",
                             values[RAP_AC] > 0 ? "well-protected" : "vulnerable"));
    }
    if (values[RAP_EVASION])
    {
        you.redraw_evasion = true;
        if (!known[RAP_EVASION])
            mpr(make_stringf("You feel less %s.", values[RAP_EVASION] > 0 ? "nimble" : "awkward"));
    }
    // The words are swapped compared with equipping, as losing a positive value lowers the
    // capacity.
    if (values[RAP_MAGICAL_POWER])
    {
        you.redraw_mp = true;
        if (!known[RAP_MAGICAL_POWER])
            mpr(make_stringf("You feel your mana capacity %s.",
                             values[RAP_MAGICAL_POWER] > 0 ? "decrease" : "increase"));
    }

    // The sign is turned to undo the equip exactly: a strength of +3 is taken back as -3. This
    // must not depend on knowledge, or unknown bonuses would remain after removal.
    if (values[RAP_STRENGTH])
        modify_stat_by_item(STAT_STR, -values[RAP_STRENGTH], false, item, true);
    if (values[RAP_INTELLIGENCE])
        modify_stat_by_item(STAT_INT, -values[RAP_INTELLIGENCE], false, item, true);
    if (values[RAP_DEXTERITY])
        modify_stat_by_item(STAT_DEX, -values[RAP_DEXTERITY], false, item, true);

    // Clears the effect that equipping set, so the noise ends with the item.
    if (values[RAP_NOISES])
        you.wield_effect = 0;
}
