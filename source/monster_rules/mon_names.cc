/*
 * Turns a monster record into the words the player reads, and typed words back into a monster
 * type. monster_name assembles the text from article, condition, head count and kind.
 * monsters::name chooses between it and monster_full_name, which places the given name around the
 * kind with the help of monster_base_name, and that in turn calls monsters::name with the given
 * name taken out. The type lookup by exact name reads a cache that has to be built first, while
 * the partial lookup walks the species table itself. Given names are drawn or copied here too, and
 * the equipment text puts item names behind the monster's name.
 */
#include "monster_rules/mon_names.h"

#include <map>

#include "files/ghost.h"
#include "foundation/debug.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "monsters/mon-util.h"
#include "monsters/mon_shape.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/player.h"
#include "textdb/database.h"
#include "world/env.h"

REVISION("$Rev: 10493 $");

// Lower-cased species-table names to their types, filled once at start-up.
static std::map<std::string, int> monster_name_cache;

static bool player_sees(const monsters& mon) { return you.can_see(&mon); }

// The row test comes first, so mons_genus is asked only about types that have a species row.
static bool is_hydra_kind(int type) { return species_row(type) && mons_genus(type) == MONS_HYDRA; }

// The pronoun an unseen monster is named by. Levels that have no pronoun
// form give a visible marker rather than a wrong word.
static std::string unseen_name(name_detail_level desc)
{
    // The possessive levels have no case here, as monsters::name maps them to DESC_NOCAP_THE
    // before it asks. A direct call at DESC_BASE_NAME or DESC_DATABASE_NAME for an unseen monster
    // ends in the marker.
    switch (desc)
    {
    case DESC_NOCAP_THE:
    case DESC_NOCAP_A:
    case DESC_PLAIN:
        return "it";
    case DESC_CAP_THE:
    case DESC_CAP_A:
        return "It";
    default:
        return "it (buggy)";
    }
}

static const char* const head_count_words[] = {"one", "two",   "three", "four", "five",
                                               "six", "seven", "eight", "nine", "ten"};

static std::string head_count(int heads)
{
    // The table starts at one head, hence the shift: 5 heads read entry 4, "five". Eleven heads
    // fall outside it and come back as "11".
    if (heads >= 1 && heads <= 10)
        return head_count_words[heads - 1];
    return make_stringf("%d", heads);
}

// The article that begins a name at a description level.
static std::string name_article(const monsters& mon, name_detail_level desc, bool named_hydra)
{
    // Friendliness changes only the definite levels; an ally at DESC_CAP_A is still "A ". A hydra
    // with a given name takes the definite article even at the indefinite levels, because a name
    // marks one individual.
    const bool ours = monster_is_friendly(mon);
    switch (desc)
    {
    case DESC_CAP_THE:
        return ours ? "Your " : "The ";
    case DESC_NOCAP_THE:
        return ours ? "your " : "the ";
    case DESC_CAP_A:
        return named_hydra ? "The " : "A ";
    case DESC_NOCAP_A:
        return named_hydra ? "the " : "a ";
    default:
        return "";
    }
}

std::string monster_name(const monsters& mon, name_detail_level desc, bool force_visible)
{
    // The checks for a dead record and an invalid type stand before the visibility test, so such a
    // record shows its state even when the player can't see it. MONS_PROGRAM_BUG is let through
    // and named from its own species row.
    if (mon.type == -1)
        return "DEAD MONSTER";
    if (mon.type != MONS_PROGRAM_BUG && invalid_monster_class(mon.type))
        return make_stringf("INVALID MONSTER (#%d)", mon.type);

    // In the arena a submerged monster is named as such instead of unseen.
    const bool submerged_mark = yorel_state.arena && !force_visible && mons_is_submerged(mon);
    // Everything below assumes the monster may be named. A caller that needs the true name
    // whatever the player sees, for instance at DESC_DATABASE_NAME, must pass force_visible.
    if (!force_visible && !submerged_mark && !player_sees(mon))
        return unseen_name(desc);

    // A mimic is named as the item it imitates, built afresh into a local record. The gold mimic
    // is left out of this and goes on to be named like an ordinary monster.
    if (mons_is_mimic(mon.type) && mon.type != MONS_GOLD_MIMIC)
    {
        item_record item;
        mimic_item(mon, item);
        return item_name(item, desc, false, false, true);
    }

    // A dancing weapon whose weapon slot is empty skips this branch and is named by its kind,
    // which keeps NON_ITEM from being used as an index into mitm.
    if (mon.type == MONS_DANCING_WEAPON && mon.inv[MSLOT_WEAPON] != NON_ITEM)
    {
        const int index = mon.inv[MSLOT_WEAPON];
        ASSERT(index < MAX_ITEMS);
        const bool inscribed =
            desc != DESC_BASE_NAME && desc != DESC_KIND_NAME && desc != DESC_DATABASE_NAME;
        // The weapon is named as if its curse and enchantment were unknown.
        return item_name(mitm[index], desc, false, false, inscribed, false,
                         ISFLAG_CURSE_KNOWN | ISFLAG_PLUSES_KNOWN);
    }

    // The database name is the bare row name of mon.type: no article, no given name, and for a
    // zombie the zombie's own row rather than that of the creature it was.
    if (desc == DESC_DATABASE_NAME)
        return species_row_name(mon.type);

    // For a zombified monster t is the creature it was made from. The kind, the hydra test and the
    // article go by t, while the ending (" zombie", " skeleton") goes by mon.type.
    const int t = mons_class_is_zombified(mon.type) ? mon.base_monster : mon.type;
    if (mon.type == MONS_PLAYER_GHOST)
        return possessive_form(mon.given_name) + " ghost";

    const bool hydra = is_hydra_kind(t);
    // A given name normally stands alone, without article, "submerged" or a shifter's ending.
    // Hydras go on so that they keep their head count, and DESC_BASE_NAME goes on so that endings
    // such as " zombie" are still added.
    if (desc != DESC_BASE_NAME && !mon.given_name.empty() && !hydra)
        return mon.given_name;

    std::string text;
    const bool unique = species_row(t) && mons_type_unique(t);
    // Uniques get no article here, and neither does a given name that reached this point at
    // DESC_BASE_NAME.
    if (!unique && (mon.given_name.empty() || hydra))
        text += name_article(mon, desc, hydra && !mon.given_name.empty());
    if (submerged_mark)
        text += "submerged ";
    // The comparison needs the draconian callings to stay together in the enumeration, from caller
    // to scorcher. For them base_monster holds the colour, and without one the colour word is left
    // out.
    if (mon.type >= MONS_DRACONIAN_CALLER && mon.type <= MONS_DRACONIAN_SCORCHER
        && mon.base_monster != MONS_PROGRAM_BUG)
    {
        text += draconian_colour_name(mon.base_monster) + " ";
    }
    else if (mon.type == MONS_SPECTRAL_THING)
        text += "spectral ";
    // The number field is the head count for everything whose kind t is a hydra, a hydra zombie
    // included. With 5 it adds "five-headed ", with 27 "27-headed ", and with 0 nothing.
    if (hydra && mon.number != 0)
    {
        if (t == MONS_LERNAEAN_HYDRA)
            text += "the ";
        text += head_count(mon.number) + "-headed ";
    }

    if (!mon.given_name.empty())
        text += mon.given_name;
    else if (t == MONS_LERNAEAN_HYDRA)
        text += "Lernaean hydra";
    else if (t != MONS_PROGRAM_BUG && invalid_monster_class(t))
        text += make_stringf("INVALID MONSTER (#%d)", t);
    else
        text += species_row_name(t);

    switch (mon.type)
    {
    case MONS_SMALL_ZOMBIE:
    case MONS_LARGE_ZOMBIE:
        text += " zombie";
        break;
    case MONS_SMALL_SKELETON:
    case MONS_LARGE_SKELETON:
        text += " skeleton";
        break;
    case MONS_SMALL_SIMULACRUM:
    case MONS_LARGE_SIMULACRUM:
        text += " simulacrum";
        break;
    default:
        break;
    }

    // The article was written before the word after it was known, so "a " before a vowel can be
    // put right only now, when the whole text stands. It must stay after the last word that can
    // follow the article.
    fix_indefinite_article(text);

    // "the royal jelly" begins a sentence with a capital.
    if (mons_type_unique(mon.type) && text.compare(0, 4, "the ") == 0
        && (desc == DESC_CAP_THE || desc == DESC_CAP_A))
    {
        text = uppercase_first(text);
    }

    if ((mon.flags & MF_MIMIC_REVEALED) && monster_is_shapeshifter(mon))
        text += " shaped shifter";
    return text;
}

std::string monsters::name(name_detail_level desc, bool force_visible) const
{
    if (desc == DESC_EMPTY)
        return "";
    // monster_name has no article for the possessive levels, so the name is made at DESC_NOCAP_THE
    // and the finished text is turned into its possessive at the end.
    bool possessive = false;
    if (desc == DESC_NOCAP_YOUR || desc == DESC_NOCAP_ITS)
    {
        desc = DESC_NOCAP_THE;
        possessive = true;
    }

    std::string text;
    // monster_full_name forces visibility, so a monster with placement bits is sent there only
    // when the player sees it or the caller forces it. Without that test an unseen named monster
    // would give its name away. In the arena zombified monsters go there regardless.
    if (((flags & name_placement_bits) && (force_visible || player_sees(*this)))
        || (yorel_state.arena && mons_class_is_zombified(type)))
    {
        text = monster_full_name(*this, desc, false);
    }
    else
        text = monster_name(*this, desc, force_visible);
    return possessive ? possessive_form(text) : text;
}

std::string monster_full_name(const monsters& mon, name_detail_level desc, bool use_comma)
{
    if (desc == DESC_EMPTY)
        return "";
    // The text is made with visibility forced, so the caller has to decide beforehand whether the
    // player may learn the name.
    const std::string s = monster_name(mon, desc, true);

    // The placement bits are one field: the switch below compares the masked value as a whole, and
    // 0, no placement, falls to its default case.
    const uint32_t placement = mon.flags & name_placement_bits;
    const int t = mons_class_is_zombified(mon.type) ? mon.base_monster : mon.type;
    // For a hydra without placement bits monster_name has already joined article, head count and
    // given name, so adding the kind would repeat it.
    if (is_hydra_kind(t) && !placement)
        return s;
    if (!monster_has_own_name(mon))
        return s;

    switch (placement)
    {
    // For an orc named Grel the cases read: after the kind at DESC_NOCAP_THE "the orc Grel",
    // before the kind "Grel orc", replacing the kind "Grel". The default gives "Grel the orc", or
    // "Grel, the orc" with use_comma.
    case MF_NAME_AFTER_KIND:
        return monster_base_name(mon, desc, true) + " " + mon.given_name;
    case MF_NAME_BEFORE_KIND:
        return s + " " + monster_base_name(mon, DESC_PLAIN, true);
    case MF_NAME_REPLACES_KIND:
        return s;
    default:
        return s + (use_comma ? "," : "") + " " + monster_base_name(mon, DESC_NOCAP_THE, true);
    }
}

std::string monster_base_name(const monsters& mon, name_detail_level desc, bool force_visible)
{
    if (desc == DESC_EMPTY)
        return "";
    // Ghosts and uniques are named as they stand, with nothing taken out of the record.
    if (mon.ghost || mons_type_unique(mon.type))
        return mon.name(desc, force_visible);

    // The record is named with its given name set aside for the call. The
    // name reads the record as it stands (its index and cell included), so a
    // copy would not do; every record naming reaches is a mutable object.
    monsters& record = const_cast<monsters&>(mon);
    // Swapping empties the name in the record and keeps the text here. Nothing may return between
    // the two swaps, or the monster would lose its given name. The call to name can lead back into
    // monster_full_name, which then finds the record nameless.
    std::string given;
    given.swap(record.given_name);
    const std::string text = record.name(desc, force_visible);
    record.given_name.swap(given);
    return text;
}

// ---------------------------------------------------------------------------
// The name cache

// Rows that repeat an earlier row's name on purpose: the fake rakshasa and
// the mimics of the other item classes. The earlier row keeps the name.
static bool known_duplicate(int type)
{
    return type == MONS_RAKSHASA_FAKE || type == MONS_ARMOUR_MIMIC || type == MONS_SCROLL_MIMIC
           || type == MONS_POTION_MIMIC;
}

void clear_monster_name_cache() { monster_name_cache.clear(); }

void build_monster_name_cache(const monster_species_def* rows, int count)
{
    // Emptying first lets the cache be built again; otherwise a second build would meet its own
    // names as duplicates.
    monster_name_cache.clear();
    for (int i = 0; i < count; ++i)
    {
        std::string key = rows[i].name;
        lowercase(key);
        // The first row with a name owns the key. A known duplicate must therefore stand after the
        // row it repeats: placed before, it would take the key, and the ordinary row would end the
        // program here.
        if (monster_name_cache.count(key))
        {
            if (known_duplicate(rows[i].type))
                continue;
            fatal_internal_error("Un-handled duplicate monster name: %s", key.c_str());
        }
        monster_name_cache[key] = rows[i].type;
    }
}

void init_monster_name_cache()
{
    build_monster_name_cache(monster_species_table, NUM_SPECIES_ROWS);
}

int monster_type_by_name(std::string& name, bool exact)
{
    // The cache keys and the row names below are lower-cased as well, so case never matters. The
    // caller's string stays changed.
    lowercase(name);
    if (exact)
    {
        // This depends on init_monster_name_cache having run; with an empty cache every exact name
        // gives MONS_PROGRAM_BUG.
        const auto it = monster_name_cache.find(name);
        return it == monster_name_cache.end() ? MONS_PROGRAM_BUG : it->second;
    }

    int found = MONS_PROGRAM_BUG;
    for (const monster_species_def& row : monster_species_table)
    {
        std::string candidate = row.name;
        lowercase(candidate);
        // Were the rows "big orc", "cave orc" and "orc" in that order, the text "orc" would be
        // found at 4, then at 5, and at 0 in the third row, which ends the search. An empty text
        // is found at 0 in the first row and returns its type.
        const size_t at = candidate.find(name);
        if (at == std::string::npos)
            continue;
        if (at == 0)
            return row.type;
        found = row.type;
    }
    return found;
}

// ---------------------------------------------------------------------------
// Given names

bool give_monster_random_name(monsters& mon, bool orcs_only)
{
    // False here means that no new name was given, although the monster has one.
    if (mons_is_named(mon))
        return false;
    if (orcs_only)
    {
        if (!species_row(mon.type) || !mons_type_is_orc(mon.type))
            return false;
        // The roll is made for plain orcs alone; other orc kinds pass without drawing a random
        // number.
        if (mon.type == MONS_ORC && !one_chance_in(8))
            return false;
    }

    std::string name;
    // A record without a usable species row skips the lookups. Its name stays empty, and the
    // function then reports false.
    if (mon.type != -1 && mon.type != MONS_PROGRAM_BUG && species_row(mon.type))
    {
        // Each wider lookup runs only when the narrower one gave nothing: species first, then
        // genus, then the generic list.
        name = lookup_random_name(species_row_name(mon.type), " name");
        if (name.empty())
            name = lookup_random_name(species_row_name(mons_genus(mon.type)), " name");
        if (name.empty())
            name = lookup_random_name("generic_monster_name");
    }
    mon.given_name = name;
    return mons_is_named(mon);
}

bool set_monster_given_name(monsters& mon, int source_type, const std::string& name)
{
    // For these two source types the name is fixed here and the text passed in is not stored, so
    // it does not matter whether the caller had a given name or a kind name.
    if (source_type == MONS_BLORK_THE_ORC)
        mon.given_name = "Blork";
    else if (source_type == MONS_LERNAEAN_HYDRA)
        mon.given_name = "Lernaean hydra";
    else
        mon.given_name = name;
    // A shapeshifter's copied name ("shaped ...") reads after the kind.
    if (name.compare(0, 7, "shaped ") == 0)
        mon.flags |= MF_NAME_AFTER_KIND;
    return true;
}

bool copy_monster_given_name(monsters& target, const monsters& source)
{
    // A unique usually carries its name as its kind, so with an empty given_name the plain type
    // name is handed on. Other nameless monsters leave the target untouched.
    const bool unique = species_row(source.type) && mons_type_unique(source.type);
    if (!unique && source.given_name.empty())
        return false;
    const std::string name =
        source.given_name.empty() ? monster_type_name(source.type, DESC_PLAIN) : source.given_name;
    return set_monster_given_name(target, source.type, name);
}

bool monster_has_travel_path(const monsters& mon) { return !mon.travel_path.empty(); }

// ---------------------------------------------------------------------------
// The name with what the monster carries.

// The naming flags item_name leaves out: a wielded weapon is named without
// its known curse, as the monster may not care.
static constexpr uint32_t WEAPON_NAME_IGNORED_FLAGS = 0x1;

static std::string _weapon_name(const item_record& item, bool quantity_in_words = false)
{
    return item_name(item, DESC_NOCAP_A, false, false, true, quantity_in_words,
                     WEAPON_NAME_IGNORED_FLAGS);
}

static std::string _other_item_name(const item_record* item)
{
    return item_name(*item, DESC_NOCAP_A, false, false, true, false, 0);
}

std::string monster_weapon_text(const monsters& mon)
{
    const item_record* first = monster_inventory_item(mon, MSLOT_WEAPON);
    const item_record* second = monster_inventory_item(mon, MSLOT_ALT_WEAPON);

    std::string name1 = first ? _weapon_name(*first) : "";
    // The second weapon counts only for a monster that fights with both; for others it is merely
    // carried, and monster_equipment_text may list it as such.
    std::string name2 = second && monster_is_dual_wielder(mon) ? _weapon_name(*second) : "";
    // A two-weapon wielder with only its second hand filled is moved to name1, so that the tests
    // below need to look at one name for "no weapon".
    if (name1.empty() && !name2.empty())
        std::swap(name1, name2);
    // The names are compared as text, not the records. An absent second weapon is an empty string
    // and doesn't match, so equal names mean two weapons. The count is raised on a copy, since the
    // real stack must not change.
    if (name1 == name2 && first)
    {
        // Two identical single weapons read as one name with the count.
        item_record pair = *first;
        ++pair.quantity;
        name1 = _weapon_name(pair, true);
        name2.clear();
    }
    if (name1.empty())
        return "";
    std::string text = " wielding " + name1;
    if (!name2.empty())
        text += " and " + name2;
    return text;
}

// The "(friendly, summoned ghost)" note of monster_equipment_text, without
// its parentheses.
static std::string _attitude_note(const monsters& mon)
{
    std::string note;
    if (monster_is_friendly(mon))
        note = "friendly";
    else if (monster_is_neutral(mon))
        note = "neutral";
    // The comma separates attitude and summoning, while the kind below follows after a space:
    // "friendly, summoned ghost", or just "ghost" when neither applies.
    if (monster_is_summoned(mon))
        note += (note.empty() ? "" : ", ") + std::string("summoned");

    const char* kind = nullptr;
    if (mon.type == MONS_DANCING_WEAPON)
        kind = "dancing weapon";
    else if (mon.type == MONS_PANDEMONIUM_LORD)
        kind = "pandemonium demon";
    else if (mon.type == MONS_PLAYER_GHOST)
        kind = "ghost";
    else if (monster_is_known_mimic(mon))
        kind = "mimic";
    if (kind)
        note += (note.empty() ? "" : " ") + std::string(kind);
    return note;
}

std::string monster_equipment_text(const monsters& mon, bool full, name_detail_level level,
                                   bool with_attitude)
{
    std::string text;
    if (level != DESC_EMPTY)
    {
        // A ghost is described by its character line instead of its name, and needs its ghost data
        // for that. The attitude note is still added behind it.
        if (with_attitude && mon.type == MONS_PLAYER_GHOST)
        {
            ASSERT(mon.ghost.get());
            text = ghost_character_line(*mon.ghost, false);
        }
        else
            text = monster_full_name(mon, level);
        if (with_attitude)
        {
            const std::string note = _attitude_note(mon);
            if (!note.empty())
                text += " (" + note + ")";
        }
    }

    const bool friendly = monster_is_friendly(mon);
    // A rakshasa's illusions hide what it carries from those it fights.
    const bool hides_kit = mon.type == MONS_RAKSHASA && !friendly;

    std::string weapons;
    if (mon.type != MONS_DANCING_WEAPON && !hides_kit)
        weapons = monster_weapon_text(mon);
    if (!weapons.empty())
    {
        // The weapon text begins with its own space, so only the comma is added: "the orc,
        // wielding a dagger" in full, "the orc wielding a dagger" otherwise. With DESC_EMPTY the
        // full text begins with the comma.
        if (full)
            text += ",";
        text += weapons;
    }

    if (!full || hides_kit)
        return text;

    const item_record* armour = monster_inventory_item(mon, MSLOT_ARMOUR);
    const item_record* shield = monster_inventory_item(mon, MSLOT_SHIELD);
    const item_record* missiles = monster_inventory_item(mon, MSLOT_MISSILE);
    const item_record* alternative = monster_inventory_item(mon, MSLOT_ALT_WEAPON);
    // These two flags tell the earlier pieces whether something still follows, so that "and "
    // lands before the last piece only. A hostile orc with mace, robe and shield reads ", wielding
    // a mace, wearing a robe, and wearing a shield".
    const bool show_quiver = missiles && friendly;
    const bool show_carried = alternative && friendly && !monster_is_dual_wielder(mon);
    bool found = !weapons.empty();

    if (armour)
    {
        text += ", ";
        if (found && !shield && !show_quiver && !show_carried)
            text += "and ";
        text += "wearing " + _other_item_name(armour);
        found = true;
    }
    if (shield)
    {
        text += ", ";
        if (found && !show_quiver && !show_carried)
            text += "and ";
        text += "wearing " + _other_item_name(shield);
        found = true;
    }
    if (friendly)
    {
        if (missiles)
        {
            text += ", ";
            if (found && !show_carried)
                text += "and ";
            text += "quivering " + _other_item_name(missiles);
            found = true;
        }
        if (show_carried)
        {
            text += ", ";
            if (found)
                text += "and ";
            text += "carrying " + _other_item_name(alternative);
        }
    }
    return text;
}
