/*
 * Turns a thrown or fired item into a beam and decides whether the item survives its landing.
 * setup_missile_beam reads the launcher and ammunition brands before it changes the item, fixes
 * the flavour from them, and then builds the names and hook lists, so its later steps depend on
 * the earlier ones. It keeps the item that lands apart from a naming copy that only feeds the
 * text. is_elemental_missile repeats the flavour choice from the two brands alone, so a change to
 * one has to be matched in the other.
 */
#include "item_rules/missile_beam.h"

#include <string>

#include "combat/beam.h"
#include "foundation/message.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/item_leaving.h"
#include "item_rules/missile_brands.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "items/randart.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "player/player_queries.h"
#include "world/env.h"
#include "world/feature_glyphs.h"
#include "world/terrain.h"

REVISION("$Rev: 10386 $");

// ---------------------------------------------------------------------------
// The beam of a missile.

static int missile_glyph_kind(const item_record& item)
{
    // Switching on the int value lets the bare labels 5 and 9 stand beside the enumerators; a base
    // type without a case gets the blank glyph.
    switch (static_cast<int>(item.base_type))
    {
    case OBJ_WEAPONS:
        return DCHAR_FIRED_WEAPON;
    case OBJ_MISSILES:
        return DCHAR_FIRED_MISSILE;
    case OBJ_ARMOUR:
        return DCHAR_FIRED_ARMOUR;
    case OBJ_WANDS:
    case OBJ_STAVES:
        return DCHAR_FIRED_STICK;
    case OBJ_FOOD:
        return DCHAR_FIRED_CHUNK;
    case 5:
        return DCHAR_FIRED_BURST;
    case OBJ_SCROLLS:
        return DCHAR_FIRED_SCROLL;
    case OBJ_JEWELLERY:
        return DCHAR_FIRED_TRINKET;
    case OBJ_POTIONS:
        return DCHAR_FIRED_FLASK;
    case 9:
        return DCHAR_FIRED_ZAP;
    case OBJ_BOOKS:
        return DCHAR_FIRED_BOOK;
    default:
        return DCHAR_SPACE;
    }
}

// Puts the prefix in front of both names.
static void prefix_names(beam& bolt, std::string& ammo_name, const char* beam_word,
                         const char* ammo_word)
{
    bolt.name = beam_word + bolt.name;
    ammo_name = ammo_word + ammo_name;
}

void setup_missile_beam(const actor* thrower, beam& bolt, item_record& item, std::string& ammo_name,
                        bool& returning, std::unique_ptr<beam>& explosion)
{
    bolt.glyph = display_char_glyph(missile_glyph_kind(item));
    returning = (item.base_type == OBJ_WEAPONS && weapon_brand_of(item) == SPWPN_RETURNING)
                || get_ammo_brand(item) == SPMSL_RETURNING;

    if (thrower->atype() == ACT_PLAYER)
    {
        bolt.firer_attitude = 3;
        bolt.firer_index = NON_MONSTER;
        bolt.firer_is_clever = true;
        bolt.killer = KILL_PLAYER_MISSILE;
    }
    else
    {
        // A thrower that is not the player is taken to be a monster; the cast itself checks
        // nothing.
        const monsters& mon = static_cast<const monsters&>(*thrower);
        bolt.firer_attitude = monster_attitude_level(mon);
        bolt.firer_index = mon.monster_index();
        bolt.firer_is_clever = monster_intelligence(mon) > 2;
        bolt.killer = KILL_MONSTER_MISSILE;
    }

    bolt.item = &item;
    bolt.source = thrower->pos();
    bolt.flavour = BEAM_MISSILE;
    bolt.colour = item.colour;
    bolt.passes_through = false;
    bolt.cause_text.clear();
    bolt.firer_sees_invisible = thrower->can_see_invisible();

    // A wielded item counts only when the missile fits it. Otherwise bow stays SPWPN_NORMAL, so a
    // flame launcher in hand adds nothing to an unrelated thrown item.
    const item_record* launcher = const_cast<actor*>(thrower)->weapon(0);
    if (launcher && !ammo_fits_launcher(item, *launcher))
        launcher = nullptr;
    const int bow = launcher ? weapon_brand_of(*launcher) : SPWPN_NORMAL;
    const int ammo = get_ammo_brand(item);

    bool poisoned = ammo == SPMSL_POISONED;
    // Only unbranded missiles are rebranded for landing. A flame missile from a venom launcher
    // still poisons on a hit but keeps its own brand, while curare gets neither.
    const bool venom_brands_item = bow == SPWPN_VENOM && ammo == SPMSL_NORMAL
                                   && item.base_type == OBJ_MISSILES;
    if (bow == SPWPN_VENOM && ammo != SPMSL_CURARE)
        poisoned = true;

    const bool exploding = ammo == SPMSL_EXPLODING;
    // Exploding wins over penetration: an exploding missile from a penetration launcher gets no
    // penetrate_on_hit.
    const bool penetrating = !exploding && (bow == SPWPN_PENETRATION || ammo == SPMSL_PENETRATION);
    const bool silver = ammo == SPMSL_SILVER;
    const bool disperses = ammo == SPMSL_DISPERSAL;
    const bool shadow = bow == SPWPN_SHADOW || ammo == SPMSL_SHADOW;
    ASSERT(!exploding || !is_artefact(item));

    // The names are taken before a venom launcher brands the item, so a
    // plain arrow flies as a "poison arrow" and only lands poisoned.
    bolt.name = item_name(item, DESC_PLAIN, false, false, false);
    // Copied before the rebranding below, so a plain arrow from a venom launcher is still
    // SPMSL_NORMAL here and the poison prefixes are added to it later.
    item_record naming = item;
    if (venom_brands_item)
        item.special = SPMSL_POISONED;

    // Chaos is tested first and so beats flame or frost from the other side. Resetting
    // item.special changes only what lands: penetrating is already fixed, so a penetration missile
    // from a chaos launcher keeps its range hook and flies as a "bolt of penetrating chaos".
    if (bow == SPWPN_CHAOS || ammo == SPMSL_CHAOS)
    {
        // A venom launcher firing chaos ammunition had set this; clearing it before the hooks and
        // names are built drops both the poison effect and its prefix.
        poisoned = false;
        if (item.base_type == OBJ_MISSILES
            && (item.special == SPMSL_PENETRATION || item.special == SPMSL_CURARE))
        {
            item.special = SPMSL_NORMAL;
        }
        bolt.known_effect = false;
        bolt.flavour = BEAM_CHAOS;
        bolt.name = "chaos";
        naming.special = SPMSL_CHAOS;
        bolt.colour = ETC_RANDOM;
    }
    else if ((bow == SPWPN_FLAME || ammo == SPMSL_FLAME) && ammo != SPMSL_FROST
             && bow != SPWPN_FROST)
    {
        // Reached only with no frost on either side. A flame launcher firing frost ammunition
        // skips this branch and the next, and stays BEAM_MISSILE under the item's own name.
        bolt.flavour = BEAM_FIRE;
        bolt.name = "flame";
        naming.special = SPMSL_FLAME;
        bolt.colour = RED;
    }
    else if ((bow == SPWPN_FROST || ammo == SPMSL_FROST) && ammo != SPMSL_FLAME
             && bow != SPWPN_FLAME)
    {
        bolt.flavour = BEAM_COLD;
        bolt.name = "frost";
        naming.special = SPMSL_FROST;
        bolt.colour = WHITE;
    }
    // An artefact must not get this far with a flame, frost or chaos flavour.
    ASSERT(bolt.flavour == BEAM_MISSILE || !is_artefact(item));

    ammo_name = item_name(naming, DESC_PLAIN);

    if (silver)
        bolt.damage_hooks.push_back(silver_on_damage);
    if (poisoned)
        bolt.hit_hooks.push_back(poison_on_hit);
    if (penetrating)
        bolt.range_hooks.push_back(penetrate_on_hit);
    if (shadow)
        bolt.hit_hooks.push_back(reaping_on_hit);
    if (disperses)
        bolt.hit_hooks.push_back(disperse_on_hit);

    // The naming copy's brand already says the word in its own name.
    const int own = naming.base_type == OBJ_MISSILES ? static_cast<int>(naming.special) : 0;
    // For a flavoured shot, own is the flame, frost or chaos brand, so an ammunition brand that it
    // replaced, such as silver, comes back as a prefix. With silver ammunition and no flavour, own
    // is SPMSL_SILVER and nothing is added.
    if (shadow && own != SPMSL_SHADOW)
        prefix_names(bolt, ammo_name, "shadowy ", "shadowy ");
    if (disperses && own != SPMSL_DISPERSAL)
        prefix_names(bolt, ammo_name, "dispersing ", "dispersing ");
    if (poisoned && own != SPMSL_POISONED)
        prefix_names(bolt, ammo_name, "poison ", "poisoned ");
    if (penetrating && own != SPMSL_PENETRATION)
        prefix_names(bolt, ammo_name, "penetrating ", "penetrating ");
    if (silver && own != SPMSL_SILVER)
        prefix_names(bolt, ammo_name, "silvery ", "silvery ");

    if (exploding)
    {
        // The copy takes over source, firer, colour and glyph from the shot. The hooks were
        // already hung, so they are cleared below; otherwise the blast would carry the shot's
        // poison or silver effects too.
        explosion.reset(new beam(bolt));
        beam& blast = *explosion;
        blast.is_explosion = true;
        blast.ex_size = 1;
        blast.damage = dice_def(2, 5);
        blast.special_explosion = nullptr;
        blast.range_hooks.clear();
        blast.damage_hooks.clear();
        blast.hit_hooks.clear();
        // A flavoured shot skips this, so a flame launcher's exploding missile gives an "explosion
        // of flame" without fragments.
        if (bolt.flavour == BEAM_MISSILE)
        {
            blast.flavour = BEAM_FRAGMENTS;
            blast.name += " fragments";
            // The fragments are named as the missile looks, not as it is
            // known to be.
            blast.name = replace_all(
                blast.name, item_name(naming, DESC_PLAIN),
                item_name(naming, DESC_PLAIN, false, false, false, false,
                          ISFLAG_IDENT_MASK | ISFLAG_COSMETIC_MASK | ISFLAG_RACIAL_MASK));
        }
        blast.name = "explosion of " + blast.name;
        // A bare pointer into the caller's unique_ptr: resetting that while the bolt is still in
        // use would leave it dangling.
        bolt.special_explosion = &blast;
        // Added after the blast has its name, so only the shot reads "exploding", for instance
        // when a flame launcher has replaced the naming brand.
        if (own != SPMSL_EXPLODING)
            prefix_names(bolt, ammo_name, "exploding ", "exploding ");
    }

    // Flavoured shots never return. This runs last so that "bolt of" stands in front of every
    // prefix; the blast, copied earlier, keeps the missile's glyph.
    if (bolt.flavour != BEAM_MISSILE)
    {
        returning = false;
        bolt.glyph = display_char_glyph(DCHAR_FIRED_BOLT);
        bolt.name = "bolt of " + bolt.name;
    }

    ammo_name = is_artefact(item) ? "the " + ammo_name : article_a(ammo_name, true);
}

bool is_elemental_missile(int bow_brand, int ammo_brand)
{
    if (bow_brand == SPWPN_CHAOS || ammo_brand == SPMSL_CHAOS)
        return true;
    // A flame launcher with plain ammunition gives true against false, an elemental shot; flame
    // against frost gives true twice, and no brand gives false twice, so neither counts.
    const bool flame = bow_brand == SPWPN_FLAME || ammo_brand == SPMSL_FLAME;
    const bool frost = bow_brand == SPWPN_FROST || ammo_brand == SPMSL_FROST;
    // Flame and frost from the two sides cancel out, as for the flavour.
    return flame != frost;
}

// ---------------------------------------------------------------------------
// What becomes of the missile where it lands.

// The one-in-n breakage chance of a missile kind; 0 never breaks.
static int breakage_chance(const item_record& item)
{
    int n;
    switch (item.sub_type)
    {
    case MI_DART:
        n = 3;
        break;
    case MI_NEEDLE:
        n = get_ammo_brand(item) == SPMSL_CURARE ? 3 : 6;
        break;
    case MI_ARROW:
    case MI_BOLT:
    case MI_STONE:
    case MI_SLING_BULLET:
        n = 4;
        break;
    case MI_JAVELIN:
        n = 10;
        break;
    case MI_LARGE_ROCK:
        n = 25;
        break;
    case MI_THROWING_NET:
        n = 0;
        break;
    default:
        n = 25;
        break;
    }
    // Multiplying leaves zero at zero, so a steel net still never breaks, while a steel dart goes
    // from 3 to 30.
    if (get_ammo_brand(item) == SPMSL_STEEL)
        n *= 10;
    return n;
}

bool setup_exploding_missile(const item_record& item, const coord_def& where, bool returning)
{
    // Recognised by the text of the name, so rewording that brand would change the result.
    // Returning here skips the breakage roll, the sound of the fall and item_was_destroyed.
    if (item_name(item, DESC_PLAIN, false, true, true).find("explod") != std::string::npos)
        return true;

    bool destroyed = false;
    if (item.base_type == OBJ_MISSILES)
    {
        const int n = breakage_chance(item);
        // The n > 0 test comes first so that a net's zero never reaches one_chance_in.
        destroyed = n > 0 && one_chance_in(n) && one_chance_in(item.plus);
    }

    // A returning missile is spared the liquid unless the roll above broke it; others are lost
    // even when unbroken. Only this path calls item_was_destroyed, as breakage on solid ground
    // just returns true.
    if (is_deep_liquid_feature(grd(where)) && (!returning || destroyed))
    {
        if (can_hear_at(where))
            mpr(item_fall_sound(grd(where)), MSGCH_SOUND);
        item_was_destroyed(item, NON_MONSTER);
        destroyed = true;
    }
    return destroyed;
}
