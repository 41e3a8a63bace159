/*
 * Turns the text bound to a map glyph into weighted feature choices, monster and item lists and
 * mask bits, and picks one feature on request. Feature text is split at "/", and each piece is
 * tried as a single glyph, then a trap, a shop and a feature name. The feature parsers report
 * failure only through the shared error member, so it must be empty before they run; set_feat
 * clears it first.
 */
#include "levelgen/glyph_spec.h"

#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "levelgen/map_transformer.h"
#include "world/shop_record.h"
#include "world/terrain.h"
#include "world/traps.h"

REVISION("$Rev: 1 $");

// "opaque" is bit 64, the bit the level builder reads as a closed cell;
// "no_wall_fixup" names bit 32, which the map tag of that name gives.
const char* const mask_flag_names[] = {"vault",           "no_item_gen",   "no_monster_gen",
                                       "no_pool_fixup",   "no_secret_doors", "no_wall_fixup",
                                       "opaque",          ""};

feature_spec feature_slot::get_feat(int default_glyph)
{
    feature_spec result;
    result.glyph = default_glyph;
    int total = 0;
    // A single pass: total carries over from choice to choice, and a later choice may replace an
    // earlier one. Without choices the default glyph stands.
    for (const feature_spec& choice : choices)
    {
        if (weighted_choice_replaces(total, choice.weight))
            result = choice;
    }
    // With no choices, the default glyph itself becomes the stored choice, so later calls return
    // it whatever default they pass.
    if (fix_slot)
    {
        choices.clear();
        choices.push_back(result);
    }
    return result;
}

std::string glyph_spec::set_feat(const std::string& text, bool fix)
{
    error.clear();
    parse_features(text);
    feat.fix_slot = fix;
    return error;
}

void glyph_spec::parse_features(const std::string& text)
{
    feat.choices.clear();
    for (const std::string& piece : split_string("/", text))
    {
        const std::vector<feature_spec> parsed = parse_feature(piece);
        // Choices from the pieces before the failing one stay in the slot.
        if (!error.empty())
            return;
        feat.choices.insert(feat.choices.end(), parsed.begin(), parsed.end());
    }
}

std::vector<feature_spec> glyph_spec::parse_feature(const std::string& piece)
{
    std::string s = piece;
    int weight = strip_weight_tag(s, 10);
    // A weight below 1 falls back to 10, where an item list refuses it with an error.
    if (weight < 1)
        weight = 10;
    trim_string(s);

    if (s.size() == 1)
    {
        feature_spec glyph;
        glyph.weight = weight;
        glyph.glyph = static_cast<signed char>(s[0]);
        return {glyph};
    }
    // The search is case-sensitive and matches anywhere in the text, so a feature name containing
    // "trap" never reaches the lookup below.
    if (s.find("trap") != std::string::npos)
    {
        const feature_spec trap = parse_trap(s, weight);
        return error.empty() ? std::vector<feature_spec>{trap} : std::vector<feature_spec>();
    }
    if (s.find("shop") != std::string::npos || s.find("store") != std::string::npos)
    {
        const feature_spec shop = parse_shop(s, weight);
        return error.empty() ? std::vector<feature_spec>{shop} : std::vector<feature_spec>();
    }
    const int feature = feature_by_key_name(s);
    if (!feature)
    {
        error = make_stringf("no features matching \"%s\"", piece.c_str());
        return {};
    }
    feature_spec spec;
    spec.weight = weight;
    spec.feat = feature;
    return {spec};
}

feature_spec glyph_spec::parse_trap(std::string text, int weight)
{
    strip_bool_tag(text, "trap");
    trim_string(text);
    lowercase(text);
    feature_spec spec;
    spec.weight = weight;
    spec.trap = trap_type_from_name(text);
    if (spec.trap < 0)
        error = make_stringf("bad trap name: '%s'", text.c_str());
    return spec;
}

feature_spec glyph_spec::parse_shop(std::string text, int weight)
{
    // Only "shop" is stripped; a text that matched through "store" keeps that word for the type
    // lookup.
    strip_bool_tag(text, "shop");
    trim_string(text);
    lowercase(text);
    feature_spec spec;
    spec.weight = weight;
    spec.shop = shop_type_from_name(text);
    if (spec.shop < 0)
        error = make_stringf("bad shop type: '%s'", text.c_str());
    return spec;
}

std::string glyph_spec::set_monsters(const std::string& text, bool fix)
{
    error.clear();
    monsters.clear();
    for (const std::string& piece : split_string(",", text))
    {
        const std::string failure = monsters.add_mons(piece, fix);
        // Monsters added by earlier pieces stay in the list, and the message is returned without
        // being kept in error.
        if (!failure.empty())
            return failure;
    }
    return "";
}

std::string glyph_spec::set_items(const std::string& text, bool fix)
{
    error.clear();
    items.clear();
    for (const std::string& piece : split_string(",", text))
    {
        error = items.add_item(piece, fix);
        if (!error.empty())
            break;
    }
    return error;
}

std::string glyph_spec::set_mask(const std::string& text, bool)
{
    error.clear();
    try
    {
        // A failed parse throws its message as a string, which skips the assignment and leaves the
        // old mask in place.
        mask = map_flags::parse(mask_flag_names, text);
    }
    catch (const std::string& failure)
    {
        error = failure;
        return error;
    }
    // A glyph with only a mask must still read as itself: without this choice get_feat() would
    // return "." for it. A later set_feat clears the choice again.
    if (feat.choices.empty())
    {
        feature_spec own;
        own.glyph = key;
        feat.choices.push_back(own);
    }
    return error;
}
