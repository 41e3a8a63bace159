// The pray command: at an altar of another god it leads to joining that
// god; at one's own altar it may bless the weapon and takes the offerings;
// elsewhere it starts or renews the praying state, in which some gods take
// what lies on the floor and Zin feeds the starving.
#include "religion/prayer.h"

#include <string>

#include "config/options.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "items/item_choice.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/randart.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/species_type.h"
#include "religion/altars.h"
#include "religion/god_gifts.h"
#include "religion/god_texts.h"
#include "religion/religion.h"
#include "religion/sacrifice.h"
#include "travel/stash_update.h"
#include "travel/travel.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10471 $");

bool prayer_has_effect(god_type god)
{
    switch (god)
    {
    case GOD_VEDIREDI:
    {
        const int protection = god_protects_from_harm(GOD_VEDIREDI, false);
        return protection == 3 || protection == 4;
    }
    case GOD_ZIN:
        return zin_sustains(false);
    case GOD_DEROVERIDED:
        return deroverided_mirrors_injury(false);
    case GOD_ROVIRAV_EZIDI:
    case GOD_BEOGH:
        return true;
    default:
        return god_likes_butchery(god);
    }
}

void end_prayer()
{
    mpr("Your prayer is over.", MSGCH_PRAY, you.religion);
    you.duration[DUR_PRAYER] = 0;
}

// The Shining One's and Lugonu's one-time blessing of the wielded weapon at
// their altar, for a worshipper in high favour who has had no gift yet.
static void consider_weapon_blessing(god_type god)
{
    if (you.num_gifts[god] != 0 || you.penance[god] || you.piety <= 160)
        return;
    item_record* weapon = you.weapon(0);
    if (!weapon || (weapon->base_type != OBJ_WEAPONS && weapon->base_type != OBJ_STAVES))
        return;

    if (god == GOD_SHINING_ONE)
    {
        // A weapon of holy wrath is blessed again only to become an artefact.
        if (weapon_brand_of(*weapon) != SPWPN_HOLY_WRATH
            || (!is_artefact(*weapon) && blessing_makes_artefact(*weapon)))
        {
            bless_weapon(GOD_SHINING_ONE, SPWPN_HOLY_WRATH, YELLOW);
        }
    }
    else if (god == GOD_LUGONU && weapon_brand_of(*weapon) != SPWPN_DISTORTION)
        bless_weapon(GOD_LUGONU, SPWPN_DISTORTION, RED);
}

// Before a prayer sacrifices the floor away from an altar: a marked stash is
// never offered, and the orb, runes and items inscribed against prayer need
// a yes. False when the prayer should not go on.
static bool floor_sacrifice_allowed()
{
    if (options.stash_tracking == 1 && stash_known_at(-1, -1))
    {
        mpr("You can't sacrifice explicitly marked stashes.");
        return false;
    }
    for (int index = igrd(you.pos()); index != NON_ITEM; index = mitm[index].link)
    {
        const item_record& item = mitm[index];
        if (!god_likes_item(you.religion, item))
            continue;
        if (!is_orb_or_rune(item) && !inscription_warns(item, 'p'))
            continue;
        const std::string question =
            "Really sacrifice stack with " + item_name(item, DESC_NOCAP_A) + " in it?";
        if (!yesno(question.c_str(), false, 'n'))
            return false;
    }
    return true;
}

// The prayer's length by piety and god.
static int prayer_duration(god_type god)
{
    const int first = random2(you.piety) / 20;
    int duration = first + random2(you.piety) / 20 + 9;
    if (you.penance[god])
        god_message(" demands penance!", god);
    else
    {
        mpr(piety_description(), MSGCH_PRAY, god);
        if (you.piety > 130)
            duration *= 3;
        else if (you.piety > 70)
            duration *= 2;
    }
    switch (god)
    {
    case GOD_ZIN:
    case GOD_BEOGH:
    case GOD_ROVIRAV_EZIDI:
        return 1;
    case GOD_DEROVERIDED:
    case GOD_VEDIREDI:
        return 20;
    default:
        return duration;
    }
}

void pray()
{
    if (square_silenced(you.pos()))
    {
        mpr("You are unable to make a sound!");
        return;
    }
    you.turn_is_over = true;
    const bool was_praying = you.duration[DUR_PRAYER] > 0;
    const god_type god = you.religion;

    const int altar_god = altar_feature_god(grd(you.pos()));
    const bool at_altar = altar_god != GOD_NO_GOD;
    if (at_altar)
    {
        if (you.flight_kind() == FL_LEVITATE)
        {
            mpr("You are floating high above the altar.");
            you.turn_is_over = false;
            return;
        }
        if (altar_god != god)
        {
            if (you.species == SP_DEMIGOD)
            {
                mpr("Sorry, a being of your status cannot worship here.");
                you.turn_is_over = false;
                return;
            }
            offer_to_join_god(static_cast<god_type>(altar_god));
            return;
        }
        mpr("You prostrate yourself in front of the altar and pray.");
        if (god != GOD_XOM)
        {
            yorel_state.enter_god_action(god);
            consider_weapon_blessing(god);
            offer_items();
            yorel_state.leave_god_action(god);
        }
    }

    if (god == GOD_NO_GOD)
    {
        mprf_channel(MSGCH_PRAY, "You spend a moment contemplating the meaning of %slife.",
                     you.is_undead ? "un" : "");
        you.turn_is_over = false;
        return;
    }
    if (!prayer_has_effect(god))
    {
        god_message(" ignores your prayer.", god);
        you.turn_is_over = false;
        return;
    }

    const bool floor_offering = !at_altar && (god == GOD_BEOGH || god == GOD_ROVIRAV_EZIDI);
    if (floor_offering && !floor_sacrifice_allowed())
    {
        you.turn_is_over = false;
        return;
    }

    mprf_channel_param(MSGCH_PRAY, god, "You %s prayer to %s.",
                       was_praying ? "renew your" : "offer a", god_display_name(god).c_str());
    you.duration[DUR_PRAYER] = prayer_duration(god);

    if (floor_offering)
        offer_items();
    if (!was_praying)
        consider_god_gift(true);
}
