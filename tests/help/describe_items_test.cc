// The class paragraphs of the item description: armour, jewellery and
// artefact properties, weapons and missiles, identified and not, pluses
// known and not, random and fixed artefacts, racial makes, launchers and
// thrown missiles; and the numbers and tests they share.
#include <gtest/gtest.h>

#include <string>

#include "combat/melee.h"
#include "combat/melee_calc.h"
#include "help/describe_armour.h"
#include "help/describe_weapons.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "items/randart.h"
#include "player/actor.h"
#include "player/player.h"
#include "test_items.h"

namespace
{
// Builds items in memory, passes them to the functions that write the class paragraphs and
// compares the returned text, down to its blanks and the $ marks that stand for line breaks.
// Ordinary items come from item(), random artefacts from artefact(); both take the flags saying
// what the player knows, so one kind of item can be tried identified and unidentified. The tables
// pair an item with its expected result, and a loop below each runs the cases. The fixture builds
// the item property index and fixes the player's species before each test, because the handling
// sentences of weapons depend on the player's size.
class ItemParagraphs : public testing::Test
{
protected:
    void SetUp() override
    {
        // Done before any item is made, as the tests read item properties both directly and
        // through the descriptions.
        build_item_prop_index();
        // Saved before the next line overwrites it; TearDown puts it back even when a test has
        // changed the species and stopped early.
        saved_species = you.species;
        you.species = SP_HUMAN;
        // Body size is read from the player later on, so the form is set to a fixed value along
        // with the species.
        you.attribute[ATTR_CURRENT_FORM] = 0;
    }
    void TearDown() override { you.species = saved_species; }

    species_type saved_species = SP_UNKNOWN;
};

// The three kinds of knowledge are separate bits joined with |. TYPE | PLUSES, for example, knows
// the kind and the enchantment, but leaves an artefact's properties open.
constexpr uint32_t TYPE = ISFLAG_TYPE_KNOWN;
constexpr uint32_t PLUSES = ISFLAG_PLUSES_KNOWN;
constexpr uint32_t PROPS = ISFLAG_PROPERTIES_KNOWN;

// Mind the argument order: special, which holds the ego or brand, comes before the pluses. In
// item(OBJ_JEWELLERY, RING_STRENGTH, TYPE | PLUSES, 0, 3) the 0 is special and the 3 is plus. For
// missiles and weapons a brand can thus be given without touching the enchantment.
item_record item(item_class_type cls, int sub, uint32_t flags = 0, int special = 0, int plus = 0,
                 int plus2 = 0)
{
    item_record it = make_item(cls, sub, flags, special);
    // The fields are 16 bits wide, so the int arguments are narrowed explicitly; the values used
    // here are small and keep their sign.
    it.plus = static_cast<int16_t>(plus);
    it.plus2 = static_cast<int16_t>(plus2);
    return it;
}

// A random artefact with the given properties stored, each known or not.
struct prop
{
    artefact_prop_type which;
    int value;
    // Known unless said otherwise: {RAP_FIRE, 2} is a known property, while {RAP_STRENGTH, 4,
    // false} is stored but hidden from the player.
    bool known = true;
};
// The flags default to an identified kind. Passing 0 gives an artefact the player has not
// recognised, which the descriptions treat much like an ordinary item. The special value is fixed,
// so each call starts from the same item.
item_record artefact(item_class_type cls, int sub, std::initializer_list<prop> props,
                     uint32_t flags = TYPE)
{
    item_record it = make_item(cls, sub, ISFLAG_RANDOM_ARTEFACT | flags, 0x1234);
    // The property vector has to exist before the loop stores values in it.
    make_artefact_vector(it, RANDART_PROPS_KEY, false);
    for (const prop& p : props)
    {
        artefact_set_property(it, p.which, p.value);
        // Value and knowledge are stored apart, the knowledge in a vector indexed by the
        // property's enum value. Setting both lets a case hold a real value that the text must not
        // reveal.
        it.props[KNOWN_PROPS_KEY].get_vector()[p.which] = p.known;
    }
    return it;
}

// The limit is asked of the game's own rule for the given armour, so the cases check the sentence
// and where it stands, and need no change when the limit of a kind does.
std::string max_armour(const item_record& armour)
{
    return "$It can be maximally enchanted to +" + std::to_string(armour_max_enchant(armour)) + ".";
}
} // namespace

// The sign flag matters for zero and positive values: 0 becomes "+0" with it and "0" without. A
// negative number brings its own minus, so -3 reads the same both ways.
TEST(ItemNumbers, AppendNumber)
{
    const struct
    {
        int value;
        bool show_plus;
        const char* expected;
    } cases[] = {{0, true, "+0"},  {0, false, "0"},   {5, true, "+5"},
                 {-3, true, "-3"}, {-3, false, "-3"}, {12, false, "12"}};
    for (const auto& c : cases)
    {
        // Starting from "x" shows that the number is added to the text and does not replace it.
        std::string text = "x";
        append_number(text, c.value, c.show_plus);
        EXPECT_EQ(text, std::string("x") + c.expected);
    }
}

// Each sentence opens with its own $, and sentences follow the order of the property table, not
// the order in which a case lists them: RAP_DAMAGE is given before RAP_AC, yet the AC sentence
// comes first. A property stored as 0 writes nothing, as RAP_MAGICAL_POWER shows. Wording changes
// with the size and sign of the value: fire 2 "greatly protects", fire -3 makes "extremely
// vulnerable", mutagenic 3 "emits" and 4 "glows".
TEST_F(ItemParagraphs, ArtefactPropertySentences)
{
    const struct
    {
        const char* what;
        item_record artefact;
        std::string expected;
    } cases[] = {
        {"resistances on the scale",
         artefact(OBJ_ARMOUR, ARM_ROBE, {{RAP_FIRE, 2}, {RAP_COLD, -1}}),
         "$It greatly protects you from fire.$It makes you vulnerable to cold."},
        {"the ends of the scale",
         artefact(OBJ_ARMOUR, ARM_ROBE, {{RAP_NEGATIVE_ENERGY, 3}, {RAP_FIRE, -3}}),
         "$It makes you extremely vulnerable to fire.$It renders you almost immune to negative "
         "energy."},
        {"signed values in the table's order",
         artefact(OBJ_ARMOUR, ARM_ROBE, {{RAP_DAMAGE, 3}, {RAP_AC, -2}, {RAP_MAGICAL_POWER, 0}}),
         "$It affects your AC (-2).$It affects your damage-dealing abilities (+3)."},
        {"an unknown property says nothing",
         artefact(OBJ_ARMOUR, ARM_ROBE, {{RAP_STRENGTH, 4, false}, {RAP_BLINK, 1}}),
         "$It lets you blink."},
        {"a negative curse says nothing", artefact(OBJ_ARMOUR, ARM_ROBE, {{RAP_CURSED, -1}}), ""},
        {"a positive curse", artefact(OBJ_ARMOUR, ARM_ROBE, {{RAP_CURSED, 1}}),
         "$It may recurse itself."},
        {"much more stealthy", artefact(OBJ_ARMOUR, ARM_ROBE, {{RAP_STEALTH, 30}}),
         "$It makes you much more stealthy."},
        {"less stealthy", artefact(OBJ_ARMOUR, ARM_ROBE, {{RAP_STEALTH, -5}}),
         "$It makes you less stealthy."},
        {"the lesser metabolism keeps its blank",
         artefact(OBJ_ARMOUR, ARM_ROBE, {{RAP_METABOLISM, 1}}), "$It speeds your metabolism. "},
        {"the greater metabolism", artefact(OBJ_ARMOUR, ARM_ROBE, {{RAP_METABOLISM, 3}}),
         "$It greatly speeds your metabolism."},
        {"mutagenic, weak and strong", artefact(OBJ_ARMOUR, ARM_ROBE, {{RAP_MUTAGENIC, 3}}),
         "$It emits mutagenic radiation."},
        {"mutagenic strong", artefact(OBJ_ARMOUR, ARM_ROBE, {{RAP_MUTAGENIC, 4}}),
         "$It glows with mutagenic radiation."},
        {"nothing known", artefact(OBJ_ARMOUR, ARM_ROBE, {}), ""},
    };
    // The label is printed on a mismatch, since the cases share one line of code and could not be
    // told apart otherwise.
    for (const auto& c : cases)
        EXPECT_EQ(artefact_property_text(c.artefact), c.expected) << c.what;
}

// The full form adds the rating line, the exercise sentence and a known ego; the racial sentences
// and the enchantment line appear in the short form too. Artefacts with a known kind get their
// properties in place of the enchantment line.
TEST_F(ItemParagraphs, ArmourParagraphs)
{
    const item_record robe = item(OBJ_ARMOUR, ARM_ROBE);
    // A known plus of 1 is below the limit, so the text still names the limit.
    const item_record plate = item(OBJ_ARMOUR, ARM_PLATE_MAIL, PLUSES, 0, 1);
    // TYPE is missing, so the ego in special stays hidden, while the racial sentence is written
    // without any identification.
    const item_record cloak = item(OBJ_ARMOUR, ARM_CLOAK, ISFLAG_ORCISH, 2);
    const item_record boots = item(OBJ_ARMOUR, ARM_BOOTS, ISFLAG_ELVEN);
    const item_record helmet = item(OBJ_ARMOUR, ARM_HELMET, ISFLAG_DWARVEN);
    const item_record buckler = item(OBJ_ARMOUR, ARM_BUCKLER, TYPE, SPARM_REFLECTION);
    // The plus comes from the robe's limit with 5 added, though the item is a cap. That meets or
    // passes the cap's limit as long as it is no more than 5 above the robe's, and PLUSES lets the
    // text say so.
    const item_record maxed = item(OBJ_ARMOUR, ARM_CAP, PLUSES, 0, armour_max_enchant(robe) + 5);
    // With no flags the artefact is not recognised, so its paragraph is the plain enchantment
    // line, without a hint of hidden properties.
    const item_record unknown_artefact = artefact(OBJ_ARMOUR, ARM_CAP, {}, 0);
    // Property 0 is the armour rating and 1 the evasion modifier. The robe's +0 is spelled out
    // because std::to_string would give a bare 0.
    const std::string robe_stats = "$Armour rating: " + std::to_string(item_property_value(robe, 0))
                                   + "       Evasion modifier: +0";
    // The three $ before an artefact's property are two from the paragraph and one that opens the
    // property sentence itself. The closing remark on hidden properties goes away once PROPS is
    // set, even though the property shown is the same.
    const struct
    {
        const char* what;
        item_record armour;
        bool verbose;
        std::string expected;
    } cases[] = {
        {"a plain robe", robe, true,
         robe_stats + "$$This is a light armour. Wearing it will exercise Dodging and Stealth."
             + max_armour(robe)},
        {"its short form", robe, false, max_armour(robe)},
        {"heavy armour", plate, true,
         "$Armour rating: " + std::to_string(item_property_value(plate, 0))
             + "       Evasion modifier: " + std::to_string(item_property_value(plate, 1))
             + "$$This is a heavy armour. Wearing it will exercise Armour." + max_armour(plate)},
        {"an unidentified orcish cloak hides its ego", cloak, false,
         "$$It fits orcs well." + max_armour(cloak)},
        {"elven boots", boots, false,
         "$$It is well-crafted and unobstructive, and helps its wearer avoid being noticed.$It "
         "fits elves well."
             + max_armour(boots)},
        {"a dwarven helmet", helmet, false,
         "$$It is well-crafted and very durable.$It fits dwarves well." + max_armour(helmet)},
        {"a shield has no rating line", buckler, true,
         "$$It reflects blocked things back in the direction they came from."
             + max_armour(buckler)},
        {"the ego only in the full form", buckler, false, max_armour(buckler)},
        {"a raw hide", item(OBJ_ARMOUR, ARM_DRAGON_HIDE), false,
         "$Enchanting it will turn it into a suit of magical armour."},
        {"maximally enchanted", maxed, false, "$It is maximally enchanted."},
        {"a random artefact with hidden properties",
         artefact(OBJ_ARMOUR, ARM_CAP, {{RAP_EYESIGHT, 1}}), false,
         "$$$It enhances your eyesight.$This armour may have some hidden properties."},
        {"all its properties known",
         artefact(OBJ_ARMOUR, ARM_CAP, {{RAP_EYESIGHT, 1}}, TYPE | PROPS), false,
         "$$$It enhances your eyesight."},
        {"an unidentified artefact: the enchantment line", unknown_artefact, false,
         max_armour(unknown_artefact)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(armour_description(c.armour, c.verbose), c.expected) << c.what;
}

// The effect lines of ordinary rings need the full form and known pluses, and a plus of 0 writes
// no line. A ring of slaying uses plus for accuracy and plus2 for damage, each with a line of its
// own: plus 0 and plus2 4 give the damage line alone. The artefact ring with neither gets its
// sentence in the short form, without a leading $. The amulet has no stored property; its berserk
// sentence comes from its identified kind.
TEST_F(ItemParagraphs, JewelleryParagraphs)
{
    const struct
    {
        const char* what;
        item_record jewellery;
        bool verbose;
        std::string expected;
    } cases[] = {
        {"strength +0 writes no line", item(OBJ_JEWELLERY, RING_STRENGTH, TYPE | PLUSES), true, ""},
        {"strength +3", item(OBJ_JEWELLERY, RING_STRENGTH, TYPE | PLUSES, 0, 3), true,
         "$It affects your strength (+3)."},
        {"only in the full form", item(OBJ_JEWELLERY, RING_STRENGTH, TYPE | PLUSES, 0, 3), false,
         ""},
        {"pluses unknown", item(OBJ_JEWELLERY, RING_PROTECTION, TYPE, 0, 3), true, ""},
        {"protection -2", item(OBJ_JEWELLERY, RING_PROTECTION, TYPE | PLUSES, 0, -2), true,
         "$It affects your AC (-2)."},
        {"slaying without damage", item(OBJ_JEWELLERY, RING_SLAYING, TYPE | PLUSES, 0, 2), true,
         "$It affects your accuracy (+2)."},
        {"slaying without accuracy", item(OBJ_JEWELLERY, RING_SLAYING, TYPE | PLUSES, 0, 0, 4),
         true, "$It affects your damage-dealing abilities (+4)."},
        {"evasion, dexterity, intelligence", item(OBJ_JEWELLERY, RING_EVASION, TYPE | PLUSES, 0, 1),
         true, "$It affects your evasion (+1)."},
        {"dexterity", item(OBJ_JEWELLERY, RING_DEXTERITY, TYPE | PLUSES, 0, -1), true,
         "$It affects your dexterity (-1)."},
        {"intelligence", item(OBJ_JEWELLERY, RING_INTELLIGENCE, TYPE | PLUSES, 0, 2), true,
         "$It affects your intelligence (+2)."},
        {"a random artefact slaying ring of no pluses",
         artefact(OBJ_JEWELLERY, RING_SLAYING, {}, TYPE | PLUSES | PROPS), false,
         "This buggy ring affects neither your accuracy nor your damage-dealing abilities."},
        {"a random artefact ring with hidden properties, type unknown",
         artefact(OBJ_JEWELLERY, RING_FIRE, {{RAP_BERSERK, 1}}, 0), false,
         "$$It lets you go berserk.$This ring may have hidden properties."},
        {"a random artefact amulet shows what its kind gives",
         artefact(OBJ_JEWELLERY, AMU_RAGE, {}, TYPE), false,
         "$$It lets you go berserk.$This amulet may have hidden properties."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(jewellery_description(c.jewellery, c.verbose), c.expected) << c.what;
}

// For an artefact the PROPS bit decides, and check_egos does not make up for its absence. Ordinary
// armour counts with check_egos set, its kind identified and an ego such as running or
// preservation; reflection does not count. Identified jewellery counts, but a weapon with an
// identified brand does not.
TEST_F(ItemParagraphs, PropertiesKnown)
{
    const struct
    {
        const char* what;
        item_record it;
        bool check_egos;
        bool expected;
    } cases[] = {
        {"known artefact, properties known", artefact(OBJ_ARMOUR, ARM_CAP, {}, TYPE | PROPS), false,
         true},
        {"known artefact, properties not known", artefact(OBJ_ARMOUR, ARM_CAP, {}, TYPE), true,
         false},
        {"armour of running", item(OBJ_ARMOUR, ARM_BOOTS, TYPE, SPARM_RUNNING), true, true},
        {"without checking egos", item(OBJ_ARMOUR, ARM_BOOTS, TYPE, SPARM_RUNNING), false, false},
        {"preservation", item(OBJ_ARMOUR, ARM_CLOAK, TYPE, SPARM_PRESERVATION), true, true},
        {"reflection", item(OBJ_ARMOUR, ARM_SHIELD, TYPE, SPARM_REFLECTION), true, false},
        {"plain armour", item(OBJ_ARMOUR, ARM_ROBE, TYPE), true, false},
        {"unidentified ego", item(OBJ_ARMOUR, ARM_BOOTS, 0, SPARM_RUNNING), true, false},
        {"identified jewellery", item(OBJ_JEWELLERY, RING_STRENGTH, TYPE), true, true},
        {"a weapon", item(OBJ_WEAPONS, WPN_DAGGER, TYPE, SPWPN_FLAMING), true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(item_properties_known(c.it, c.check_egos), c.expected) << c.what;
}

// The blanks between the ratings are part of the expected text: three after the damage, four
// before the delay.
TEST_F(ItemParagraphs, AttackStatsAndAmmoNote)
{
    const item_record dagger = item(OBJ_WEAPONS, WPN_DAGGER);
    std::string text;
    append_attack_stats(text, dagger);
    // Kept apart because the sign must be added by hand: std::to_string writes a minus but no
    // plus, and the line shows a plus for zero as well.
    const int to_hit = item_property_value(dagger, 1);
    // Property 2 is the delay in tenths of a normal turn's attack, so it is multiplied by 10 for
    // the percentage: 12 would read 120%.
    EXPECT_EQ(text, "$Damage rating: " + std::to_string(item_property_value(dagger, 0))
                        + "   Accuracy rating: " + (to_hit >= 0 ? "+" : "") + std::to_string(to_hit)
                        + "    Base attack delay: "
                        + std::to_string(item_property_value(dagger, 2) * 10) + "%");
    // The append functions add to what is there; without clearing, the note would follow the stat
    // line and the comparison would fail.
    text.clear();
    append_ammo_loss_note(text);
    EXPECT_EQ(text, "$All pieces of ammunition may get destroyed upon impact. Enchantment reduces "
                    "the chances of such loss.");
}

TEST_F(ItemParagraphs, WeaponParagraphs)
{
    // Weapons name two limits, accuracy and damage, where armour and missiles name one.
    const std::string limit = "$It can be maximally enchanted to +9, +9.";
    const std::string flame = "$$It emits flame when wielded, causing extra injury to most foes "
                              "and up to double damage against particularly susceptible opponents.";
    const item_record sword = item(OBJ_WEAPONS, WPN_LONG_SWORD);
    const item_record flaming = item(OBJ_WEAPONS, WPN_LONG_SWORD, 0, SPWPN_FLAMING);
    const item_record known_flaming = item(OBJ_WEAPONS, WPN_LONG_SWORD, TYPE, SPWPN_FLAMING);
    // An artefact's brand is stored as the property RAP_BRAND, not in special as for the ordinary
    // swords above.
    item_record flaming_artefact =
        artefact(OBJ_WEAPONS, WPN_LONG_SWORD, {{RAP_BRAND, SPWPN_FLAMING}});
    // "Maximally enchanted" needs both pluses at 9 and PLUSES set: 9 and 8 still give the limit,
    // and 9 and 9 with the pluses unknown do too, so the text does not give away what the player
    // has not learned. For the fixed artefact, no flags give the limit of an ordinary weapon, TYPE
    // the remark on hidden properties, and TYPE with PROPS its own sentence.
    const struct
    {
        const char* what;
        item_record weapon;
        bool verbose;
        std::string expected;
    } cases[] = {
        {"a plain sword's short form", sword, false, limit},
        {"an unidentified brand's short form", flaming, false, limit},
        {"an identified brand only in the full form", known_flaming, false, limit},
        {"a random artefact's brand in the short form", flaming_artefact, false,
         flame + "$This weapon may have some hidden properties."},
        {"pluses known, at the top", item(OBJ_WEAPONS, WPN_MACE, PLUSES, 0, 9, 9), false,
         "$It is maximally enchanted."},
        {"pluses known, one short", item(OBJ_WEAPONS, WPN_MACE, PLUSES, 0, 9, 8), false, limit},
        {"pluses unknown", item(OBJ_WEAPONS, WPN_MACE, 0, 0, 9, 9), false, limit},
        {"a fixed artefact known by name only", item(OBJ_WEAPONS, WPN_MACE, TYPE, 184), false,
         "$This weapon may have some hidden properties."},
        {"a fixed artefact fully known", item(OBJ_WEAPONS, WPN_MACE, TYPE | PROPS, 184), false,
         "$$It is rather unreliable.$"},
        {"an unidentified fixed artefact", item(OBJ_WEAPONS, WPN_MACE, 0, 184), false, limit},
    };
    for (const auto& c : cases)
        EXPECT_EQ(weapon_description(c.weapon, c.verbose), c.expected) << c.what;

    // The full form: the stat line, the brand once known, then the
    // category, hands and strength.
    std::string stats;
    // Built from the unbranded sword: the stat line depends on the kind, so it also opens the text
    // of the flaming one.
    append_attack_stats(stats, sword);
    // The full form must hide a brand as long as the kind is not identified.
    EXPECT_EQ(weapon_description(flaming, true).find("It emits flame"), std::string::npos);
    EXPECT_EQ(weapon_description(known_flaming, true),
              stats + flame
                  + "$$This weapon falls into the 'Long Blades' category. It is a one handed "
                    "weapon, and it is better for the dexterous."
                  + limit);
}

TEST_F(ItemParagraphs, WeaponHandlingSentences)
{
    // Checks that the full form opens with the stat line and returns the rest, so the expectations
    // below start at the brand or the category.
    const auto full = [](const item_record& weapon)
    {
        std::string text = weapon_description(weapon, true);
        std::string stats;
        append_attack_stats(stats, weapon);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this lambda
        // has to return a string.
        EXPECT_EQ(text.substr(0, stats.size()), stats);
        return text.substr(stats.size());
    };
    const std::string limit = "$It can be maximally enchanted to +9, +9.";

    EXPECT_EQ(full(item(OBJ_WEAPONS, WPN_DAGGER)),
              "$$This weapon falls into the 'Short Blades' category. It is a one handed weapon, "
              "and it is best used by the dexterous."
                  + limit);
    // A launcher gets no sentence on hands or strength, which leaves the blank after "category."
    // directly before the next $. Its racial sentence also gains a clause on matching ammunition,
    // which the elven sword below lacks.
    EXPECT_EQ(full(item(OBJ_WEAPONS, WPN_CROSSBOW, ISFLAG_DWARVEN)),
              "$$This weapon falls into the 'Crossbows' category. $It is well-crafted and very "
              "durable.$Dwarves are more deadly with it, and it is most deadly when used with "
              "dwarven ammunition."
                  + limit);
    EXPECT_EQ(full(item(OBJ_WEAPONS, WPN_LONG_SWORD, ISFLAG_ELVEN)),
              "$$This weapon falls into the 'Long Blades' category. It is a one handed weapon, "
              "and it is better for the dexterous.$Elves are more deadly with it."
                  + limit);
    EXPECT_EQ(full(item(OBJ_WEAPONS, WPN_GREAT_SWORD)),
              "$$This weapon falls into the 'Long Blades' category. It is a two handed weapon."
                  + limit);
    // The clause of every melee weapon follows its hands and its strength
    // weighting; a weighting of 5 adds nothing.
    bool seen_half = false, seen_even = false;
    // Walks the whole weapon table, so a kind added later is checked as well.
    for (int sub = 0; sub < NUM_WEAPONS; ++sub)
    {
        const item_record weapon = item(OBJ_WEAPONS, sub);
        // Launchers have no clause on hands, and kinds without a skill are left out.
        if (is_range_weapon(weapon) || weapon_skill(weapon) == 0)
            continue;
        // The hands needed depend on the wielder's torso size, here that of the human set up by
        // the fixture.
        const int hands = weapon_hands_at_size(weapon, you.body_size(PSIZE_TORSO, false));
        const int weight = weapon_type_str_weight(OBJ_WEAPONS, sub);
        const std::string text = full(weapon);
        // The text searched for stops before any full stop, because a strength clause may still
        // follow.
        if (hands == HANDS_HALF)
        {
            seen_half = true;
            EXPECT_NE(text.find(" category. It can be used with one hand, or more effectively with "
                                "two (i.e. when not using a shield)"),
                      std::string::npos)
                << text;
        }
        // Here the full stop is part of the search: it must come straight after the hands, which
        // proves that no strength clause was added.
        if (weight == 5)
        {
            seen_even = true;
            EXPECT_NE(text.find(hands == HANDS_ONE   ? "It is a one handed weapon."
                                : hands == HANDS_TWO ? "It is a two handed weapon."
                                                     : "(i.e. when not using a shield)."),
                      std::string::npos)
                << text;
        }
    }
    // Without these two checks the loop would pass even if no weapon had reached the branches
    // above.
    EXPECT_TRUE(seen_half);
    EXPECT_TRUE(seen_even);

    // A demon weapon never gets the racial sentence.
    const std::string whip = full(item(OBJ_WEAPONS, WPN_DEMON_WHIP, ISFLAG_ORCISH));
    // The whip is flagged orcish on purpose: the demonspawn sentence has to appear and the orcish
    // one must not.
    EXPECT_NE(whip.find("$Demonspawn are more deadly with it."), std::string::npos) << whip;
    EXPECT_EQ(whip.find("Orcs"), std::string::npos) << whip;

    // Launchers read three brands their own way.
    EXPECT_NE(full(item(OBJ_WEAPONS, WPN_BOW, TYPE, SPWPN_VENOM))
                  .find("$$It poisons the unbranded ammo it fires.$$"),
              std::string::npos);
    // The same brand on a melee weapon, to set its wording against the bow's. The closing $$ shows
    // that the category paragraph follows.
    EXPECT_NE(full(item(OBJ_WEAPONS, WPN_DAGGER, TYPE, SPWPN_VENOM))
                  .find("$$It poisons the flesh of those it strikes.$$"),
              std::string::npos);
    // The sentence names the launcher's own ammunition, an arrow for the bow.
    EXPECT_NE(full(item(OBJ_WEAPONS, WPN_BOW, TYPE, SPWPN_VORPAL))
                  .find("$$Any arrow fired from it inflicts extra damage.$$"),
              std::string::npos);

    // A small player cannot wield a great sword.
    you.species = SP_HALFLING;
    EXPECT_NE(full(item(OBJ_WEAPONS, WPN_GREAT_SWORD)).find("$It is too large for you to wield."),
              std::string::npos);
    // Set back at once, since the next line checks that the same sword carries no such remark for
    // a human.
    you.species = SP_HUMAN;
    EXPECT_EQ(full(item(OBJ_WEAPONS, WPN_GREAT_SWORD)).find("too large"), std::string::npos);
}

// Missiles have one form, without a verbose flag. Their text runs from brand to racial sentence,
// then the loss note or its replacement, then the enchantment line.
TEST_F(ItemParagraphs, MissileParagraphs)
{
    const std::string note = "$All pieces of ammunition may get destroyed upon impact. "
                             "Enchantment reduces the chances of such loss.";
    const std::string limit = "$It can be maximally enchanted to +9.";
    // Takes the place of the loss note for brands that use up the missile, here flame, frost,
    // chaos and exploding.
    const std::string destroyed = "$It will always be destroyed upon impact.";
    // The verb follows how the missile is used: a javelin is thrown, an arrow or bolt fired, a
    // dart either. An unidentified brand reads like a plain missile, and one past the table leaves
    // just its $$ behind. Nets have no loss note; their wear comes from a negative plus, shown
    // even with the pluses unknown: -1 is a little worn, -5 damaged, -7 heavily frayed, and +1
    // says nothing.
    const struct
    {
        const char* what;
        item_record missile;
        std::string expected;
    } cases[] = {
        {"a plain arrow", item(OBJ_MISSILES, MI_ARROW), note + limit},
        {"a thrown flame javelin", item(OBJ_MISSILES, MI_JAVELIN, TYPE, SPMSL_FLAME),
         "$$When thrown, it turns into a bolt of flame." + destroyed + limit},
        {"its brand unknown", item(OBJ_MISSILES, MI_JAVELIN, 0, SPMSL_FLAME), note + limit},
        {"fired frost", item(OBJ_MISSILES, MI_ARROW, TYPE, SPMSL_FROST),
         "$$When fired from an appropriate launcher, it turns into a bolt of frost." + destroyed
             + limit},
        {"thrown or fired chaos", item(OBJ_MISSILES, MI_DART, TYPE, SPMSL_CHAOS),
         "$$When thrown, or fired from an appropriate launcher, it turns into a bolt of a random "
         "type."
             + destroyed + limit},
        {"dispersal", item(OBJ_MISSILES, MI_DART, TYPE, SPMSL_DISPERSAL),
         "$$Any target it hits will blink, with a tendency towards blinking further away from the "
         "one who threw or fired it."
             + note + limit},
        {"shadows, fired", item(OBJ_MISSILES, MI_BOLT, TYPE, SPMSL_SHADOW),
         "$$If it kills a monster, causing it to leave a corpse, the corpse will be animated as a "
         "zombie friendly to the one who fired it."
             + note + limit},
        {"exploding", item(OBJ_MISSILES, MI_BOLT, TYPE, SPMSL_EXPLODING),
         "$$It will explode into fragments upon hitting a target, hitting an obstruction, or "
         "reaching the end of its range."
             + destroyed + limit},
        {"a brand past the table", item(OBJ_MISSILES, MI_BOLT, TYPE, 13), "$$" + note + limit},
        {"an orcish arrow, fired only", item(OBJ_MISSILES, MI_ARROW, ISFLAG_ORCISH),
         "$$It is more effective in conjunction with orcish launchers." + note + limit},
        {"an elven javelin, thrown only", item(OBJ_MISSILES, MI_JAVELIN, ISFLAG_ELVEN),
         "$$It is more deadly when thrown by elves. " + note + limit},
        {"a dwarven poisoned dart, both",
         item(OBJ_MISSILES, MI_DART, ISFLAG_DWARVEN | TYPE, SPMSL_POISONED),
         "$$It is coated with poison.$It is more deadly when thrown by dwarves, and it is more "
         "effective in conjunction with dwarven launchers."
             + note + limit},
        {"a damaged net", item(OBJ_MISSILES, MI_THROWING_NET, 0, 0, -5),
         "It looks damaged." + limit},
        {"a new net", item(OBJ_MISSILES, MI_THROWING_NET, 0, 0, 1), limit},
        {"a frayed net", item(OBJ_MISSILES, MI_THROWING_NET, 0, 0, -7),
         "It looks heavily frayed." + limit},
        {"a worn net", item(OBJ_MISSILES, MI_THROWING_NET, 0, 0, -1),
         "It looks a little worn." + limit},
        {"pluses known at the top", item(OBJ_MISSILES, MI_ARROW, PLUSES, 0, 9),
         note + "$It is maximally enchanted."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(missile_description(c.missile), c.expected) << c.what;
}
