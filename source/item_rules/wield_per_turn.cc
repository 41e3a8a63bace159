// What a special wielded item does on its own each turn, by the player's
// `wield_effect`: talking weapons speak, the Mace of Variability shifts,
// the Sword of Power and two artefact staves follow their wielder, some
// artefacts do harm and the lantern of shadows calls shadows. The world
// turn runs it on every turn that took time while an effect is set.
#include "item_rules/wield_per_turn.h"

#include <algorithm>
#include <string>

#include "dungeon_rules/noise.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/wield.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "levelgen/mon_create.h"
#include "magic/holy_word_torment.h"
#include "magic/raise_dead.h"
#include "monster_rules/mon_corpse.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/player_rates.h"
#include "player/skills2.h"
#include "religion/conduct.h"
#include "textdb/database.h"

REVISION("$Rev: 10533 $");

// The wield effects of the fixed artefacts that act each turn.
enum turn_wield_effect
{
    WIELD_SINGING_SWORD = 1,
    WIELD_SCYTHE_OF_CURSES = 3,
    WIELD_MACE_OF_VARIABILITY = 4,
    WIELD_SCEPTRE_OF_TORMENT = 6,
    WIELD_SWORD_OF_REDODEVIVA = 7,
    WIELD_SWORD_OF_POWER = 8,
    WIELD_STAFF_OF_VEDAV_MU = 9,
    WIELD_STAFF_OF_DUVADI = 10
};

// ---------------------------------------------------------------------------
// Speech.

// The channel a text's prefix asks for: the prefix is cut off the text, or
// the whole text dropped for a prefix that speaks of something seen or
// cast. A prefix of another word is part of the text.
static void _route_by_prefix(std::string& text, int& channel)
{
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0)
        return;
    const std::string prefix = text.substr(0, colon);
    static const struct
    {
        const char* word;
        int channel;
    } channels[] = {{"DANGER", MSGCH_DANGER},
                    {"WARN", MSGCH_WARN},
                    {"SOUND", MSGCH_SOUND},
                    {"PLAIN", MSGCH_PLAIN},
                    {"TALK", MSGCH_TALK}};
    for (const auto& row : channels)
        if (prefix == row.word)
        {
            channel = row.channel;
            text.erase(0, colon + 1);
            return;
        }
    if (prefix == "SPELL" || prefix == "ENCHANT")
        text.clear();
}

static void _weapon_speaks(const item_record& weapon, bool singing_sword)
{
    if (square_silenced(you.pos()) || !one_chance_in(20))
        return;

    // The Singing Sword speaks of itself by its title, another talking
    // artefact as the player's own weapon.
    std::string text = lookup_speech_string(singing_sword ? "Singing Sword" : "noisy weapon");
    if (!text.empty())
    {
        text = replace_all(text, "@Your_weapon@", singing_sword ? "@The_weapon@" : "Your @weapon@");
        text = replace_all(text, "@your_weapon@", singing_sword ? "@the_weapon@" : "your @weapon@");
    }

    int channel = MSGCH_TALK;
    // A weapon has no face to pull: what it would be seen doing is not
    // shown.
    if (text.find("VISUAL") != std::string::npos)
        text.clear();
    if (!text.empty())
        _route_by_prefix(text, channel);

    if (text.empty())
    {
        if (singing_sword)
            text = "@The_weapon@ sings.";
        else
        {
            text = "You hear a strange noise.";
            channel = MSGCH_SOUND;
        }
    }

    text = replace_all(text, "@The_weapon@", "The @weapon@");
    text = replace_all(text, "@the_weapon@", "the @weapon@");
    text = replace_all(text, "@weapon@", item_name(weapon, DESC_BASE_NAME));
    text = replace_all(text, "@player_name@", you.your_name);
    const std::string god = you.religion == GOD_NO_GOD ? std::string("atheism")
                                                       : god_display_name(you.religion, coinflip());
    text = replace_all(text, "@player_god@", god);

    mpr_literal(text, channel);
    make_noise(25, you.pos());
}

// ---------------------------------------------------------------------------
// The other effects.

// One step up or down, at random, two times in five.
static void _maybe_shift(int16_t& bonus)
{
    if (x_in_y_chance(2, 5))
        bonus = static_cast<int16_t>(bonus + (coinflip() ? 1 : -1));
    if (bonus < -4)
        bonus = -4;
    else if (bonus > 16)
        bonus = 16;
}

static void _call_shadow()
{
    if (!x_in_y_chance(player_necromancy_bonus() + 1, 8))
        return;
    placement_request request;
    request.type = MONS_SHADOW;
    request.behaviour = BEH_FRIENDLY;
    request.abj = 2;
    request.pos = you.pos();
    request.foe = MHITYOU;
    request.power = you.your_level;
    request.level_type = you.level_type;
    // A shadow that finds no room simply does not come.
    create_monster_near(request, false);
    apply_god_conduct(CONDUCT_NECROMANCY, 1, true);
}

static void _wielded_item_acts(item_record& weapon)
{
    switch (you.wield_effect)
    {
    case WIELD_SINGING_SWORD:
        _weapon_speaks(weapon, true);
        break;
    case WIELD_EFFECT_NOISY:
        _weapon_speaks(weapon, false);
        break;
    case WIELD_SCYTHE_OF_CURSES:
        if (one_chance_in(30))
            curse_an_item(false, false);
        break;
    case WIELD_MACE_OF_VARIABILITY:
        do_uncurse_item(weapon);
        _maybe_shift(weapon.plus);
        _maybe_shift(weapon.plus2);
        weapon.colour = static_cast<uint8_t>(random_plain_colour());
        break;
    case WIELD_SCEPTRE_OF_TORMENT:
        if (one_chance_in(200))
        {
            torment_area(-3, you.pos());
            apply_god_conduct(CONDUCT_UNHOLY, 1, true);
        }
        break;
    case WIELD_SWORD_OF_REDODEVIVA:
        if (one_chance_in(5))
        {
            raise_corpses_around(&you, BEH_HOSTILE, MHITYOU, GOD_NO_GOD, true);
            apply_god_conduct(CONDUCT_NECROMANCY, 1, true);
        }
        break;
    case WIELD_SWORD_OF_POWER:
    {
        const int bonus = diminishing_value(you.hp / 5 - 4, 4, 4, 4, 20);
        weapon.plus = weapon.plus2 = static_cast<int16_t>(bonus);
        break;
    }
    case WIELD_STAFF_OF_VEDAV_MU:
        weapon.plus = static_cast<int16_t>(std::min(you.stat_int - 3, 22));
        weapon.plus2 = static_cast<int16_t>(std::min(you.stat_int / 2, 13));
        break;
    case WIELD_STAFF_OF_DUVADI:
        weapon.plus = weapon.plus2 = static_cast<int16_t>(you.skills[SK_POISON_MAGIC] / 3);
        break;
    case WIELD_EFFECT_LANTERN:
        _call_shadow();
        break;
    default:
        break;
    }
}

void noisy_weapon_speech()
{
    item_record* weapon = you.slot_item(EQ_WEAPON);
    if (!weapon || you.wield_effect == 0)
        return;
    const int old_plus = weapon->plus;
    const int old_plus2 = weapon->plus2;
    const int old_colour = weapon->colour;

    _wielded_item_acts(*weapon);

    if (weapon->plus != old_plus || weapon->plus2 != old_plus2 || weapon->colour != old_colour)
        you.redraw_weapon = true;
}
