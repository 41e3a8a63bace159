/*
 * Turns an item record into the descriptive text of a weapon or a missile, in the mark-up where
 * "$" breaks a line. The two builders append sentences to one string in display order, and the
 * pieces bring their own leading breaks where they need them, so moving a block moves its spacing
 * too. Identification flags decide whether brands and hidden properties are spoken of. Sentences
 * on hands, size and throwing also depend on the global `you`, so one item can read differently
 * for another character. Nothing is printed here; the caller receives the string.
 */
#include "help/describe_weapons.h"

#include "combat/melee.h"
#include "combat/melee_calc.h"
#include "foundation/version.h"
#include "help/describe_armour.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemname_fragments.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/randart.h"
#include "player/actor.h"
#include "player/player.h"
#include "player/skills2.h"

REVISION("$Rev: 10425 $");

// The highest enchantment of a weapon's or a missile's pluses.
static constexpr int MAX_WEAPON_ENCHANT = 9;

// Appends one line with three values of the weapon's type. Property 2, the delay, is multiplied by
// ten to make a percentage, so a stored 10 reads "100%" and a stored 15 reads "150%".
void append_attack_stats(std::string& description, const item_record& weapon)
{
    description += "$Damage rating: ";
    append_number(description, item_property_value(weapon, 0), false);
    description += "   Accuracy rating: ";
    append_number(description, item_property_value(weapon, 1), true);
    description += "    Base attack delay: ";
    append_number(description, item_property_value(weapon, 2) * 10, false);
    description += "%";
}

void append_ammo_loss_note(std::string& description)
{
    description += "$All pieces of ammunition may get destroyed upon impact. Enchantment reduces "
                   "the chances of such loss.";
}

// ---------------------------------------------------------------------------
// Weapons.

static const char* fixed_artefact_sentence(int special)
{
    // The numbers are the values of an item's `special` field for fixed artefacts. They are
    // written out here, so a renumbering elsewhere must be repeated in these cases.
    switch (special)
    {
    case 181: // the Singing Sword
        return "This blessed weapon loves nothing more than to sing to its owner, whether they "
               "want it to or not.";
    case 182: // the Wrath of Vezu
        return "This was the favourite weapon of the old god Vezu, before it was lost one day. It "
               "induces a bloodthirsty berserker rage in anyone who uses it to strike another.";
    case 183: // the Scythe of Curses
        return "This weapon carries a terrible and highly irritating curse.";
    case 184: // the Mace of Variability
        return "It is rather unreliable.";
    case 185: // the Glaive of Prune
        return "It is the creation of a mad god, and carries a curse which transforms anyone "
               "possessing it into a prune. Fortunately, the curse works very slowly, and one can "
               "use it briefly with no consequences worse than slightly purple skin and a few "
               "wrinkles.";
    case 186: // the Sceptre of Torment
        return "This truly accursed weapon is an instrument of Hell.";
    case 187: // the Sword of Redodeviva
        return "This dreadful weapon is used at the user's peril.";
    case 188: // the Sword of Power
        return "It rewards the powerful with power and the meek with weakness.";
    case 189: // the Staff of Duvadi
        return "It was the magical weapon wielded by the mighty wizard Duvadi before he met his "
               "fate somewhere within these dungeons. It grants its wielder resistance to the "
               "effects of poison and increases their ability to use venomous magic, and carries "
               "magical powers which can be evoked.";
    case 190: // Vampire's Tooth
        return "It is lethally vampiric.";
    case 191: // the Staff of Vedav Mu
        return "Its power varies in proportion to its wielder's intelligence. Using it can be a "
               "bit "
               "risky.";
    case 192: // the Sword of Daveruv
        return "Eerie flames cover its twisted blade.";
    case 193: // the Staff of Davarozo
        return "This legendary item can unleash the fury of Hell.";
    case 194: // the Sceptre of Zerazave
        return "It carries some of the powers of the arch-fiend Zerazave.";
    // An empty text and not null, because the caller joins the result to a std::string, which must
    // not be given a null pointer.
    default:
        return "";
    }
}

// Three brands read differently on a launcher.
static std::string weapon_brand_sentence(int brand, const item_record& weapon)
{
    // Venom, vorpal and chaos are the brands that ask this flag. The flame, frost, penetration and
    // shadow sentences speak of fired ammunition without asking it, so they suit a launcher and
    // have no wording for a melee weapon.
    const bool launcher = is_range_weapon(weapon);
    switch (brand)
    {
    case SPWPN_FLAMING:
        return "It emits flame when wielded, causing extra injury to most foes and up to double "
               "damage against particularly susceptible opponents.";
    case SPWPN_FREEZING:
        return "It has been specially enchanted to freeze those struck by it, causing extra "
               "injury to most foes and up to double damage against particularly susceptible "
               "opponents.";
    case SPWPN_HOLY_WRATH:
        return "It has been blessed by the Shining One to cause great damage to the undead and the "
               "unholy creatures of Hell or Pandemonium.";
    case SPWPN_ELECTROCUTION:
        return "Occasionally upon striking a foe it will discharge some electrical energy and "
               "cause terrible harm.";
    case SPWPN_ORC_SLAYING:
        return "It is especially effective against all of orcish descent.";
    case SPWPN_DRAGON_SLAYING:
        return "This legendary weapon is deadly to all dragonkind. It also provides some "
               "protection from the breath attacks of dragons and other creatures.";
    case SPWPN_VENOM:
        return launcher ? "It poisons the unbranded ammo it fires."
                        : "It poisons the flesh of those it strikes.";
    case SPWPN_PROTECTION:
        // The +5 is plain text, not computed; if the bonus changes in the rules, this sentence has
        // to be changed by hand.
        return "It protects the one who wields it against injury (+5 to AC).";
    case SPWPN_DRAINING:
        return "A truly terrible weapon, it drains the life of those it strikes.";
    case SPWPN_SPEED:
        return "Attacks with this weapon take half as long as usual.";
    case SPWPN_VORPAL:
        if (launcher)
            return std::string("Any ") + ammo_name_for_launcher(weapon)
                   + " fired from it inflicts extra damage.";
        return "It inflicts extra damage upon your enemies.";
    case SPWPN_FLAME:
        return "It turns projectiles fired from it into bolts of flame.";
    case SPWPN_FROST:
        return "It turns projectiles fired from it into bolts of frost.";
    case SPWPN_VAMPIRICISM:
        return "It inflicts no extra harm, but heals its wielder somewhat when it strikes a living "
               "foe.";
    case SPWPN_PAIN:
        return "In the hands of one skilled in necromantic magic it inflicts extra damage on "
               "living creatures.";
    case SPWPN_DISTORTION:
        return "It warps and distorts space around it. Unwielding it can cause banishment or high "
               "damage.";
    case SPWPN_REACHING:
        return "It can be evoked to extend its reach.";
    case SPWPN_RETURNING:
        return "A skilled user can throw it in such a way that it will return to its owner.";
    case SPWPN_CHAOS:
        return launcher ? "Each time it fires it turns the launched projectile into a different, "
                          "random type of bolt."
                        : "Each time it hits an enemy it has a different, random effect.";
    case SPWPN_PENETRATION:
        return "Ammo fired by it will pass through the targets it hits, potentially hitting all "
               "targets in its path until it reaches maximum range.";
    case SPWPN_SHADOW:
        return "If ammo fired by it kills a monster, causing it to leave a corpse, the corpse will "
               "be animated as a zombie friendly to the one who fired it.";
    // SPWPN_NORMAL does not get this far, as the caller tests for it. A new brand without a case
    // here would add just the caller's two line breaks.
    default:
        return "";
    }
}

static const char* hands_clause(int hands)
{
    // Returns the start of a sentence without its full stop. The caller adds the strength clause
    // and the stop: two hands and a strength weight of 8 give "It is a two handed weapon, and it
    // is best used by the strong."
    switch (hands)
    {
    case HANDS_ONE:
        return "It is a one handed weapon";
    case HANDS_HALF:
        return "It can be used with one hand, or more effectively with two (i.e. when not using a "
               "shield)";
    case HANDS_TWO:
        return "It is a two handed weapon";
    default:
        return "";
    }
}

static const char* strength_clause(int str_weight)
{
    // The tests run downwards, so each one relies on the higher values being gone already: 8 and
    // more is best for the strong, 6 and 7 better, 5 says nothing, 3 and 4 better for the
    // dexterous, and 2 or less best for them. The leading comma joins the clause to the one about
    // hands.
    if (str_weight >= 8)
        return ", and it is best used by the strong";
    if (str_weight >= 6)
        return ", and it is better for the strong";
    if (str_weight == 5)
        return "";
    if (str_weight >= 3)
        return ", and it is better for the dexterous";
    return ", and it is best used by the dexterous";
}

// Who a racial make favours, capitalised for weapons, lower case for
// missiles; null for an item of no make.
static const char* racial_people(const item_record& item, bool capital)
{
    // The null result doubles as the test for a racial make: both callers take it in an `if` and
    // skip their racial sentences on null.
    switch (get_item_race_flags(item))
    {
    case ISFLAG_DWARVEN:
        return capital ? "Dwarves" : "dwarves";
    case ISFLAG_ELVEN:
        return capital ? "Elves" : "elves";
    case ISFLAG_ORCISH:
        return capital ? "Orcs" : "orcs";
    default:
        return nullptr;
    }
}

// Its skill, hands, strength, size and racial sentences.
static void append_weapon_handling(std::string& description, const item_record& weapon)
{
    const bool launcher = is_range_weapon(weapon);

    const int skill = launcher ? range_skill(weapon) : weapon_skill(weapon);
    // Skill 0 is taken as no skill at all and is not looked up. That case and a skill without a
    // label both show as 'buggy', which also keeps a null pointer out of the string.
    const char* label = skill == 0 ? nullptr : skill_label(skill);
    description += "$$This weapon falls into the";
    description += std::string(" '") + (label ? label : "buggy") + "' category. ";

    if (!launcher)
    {
        // The number of hands depends on the character's torso size, so the same weapon may be one
        // handed for one character and two handed for another. Launchers skip the whole sentence,
        // its full stop included.
        description +=
            hands_clause(weapon_hands_at_size(weapon, you.body_size(PSIZE_TORSO, false)));
        description += strength_clause(weapon_type_str_weight(weapon.base_type, weapon.sub_type));
        description += ".";
    }

    // This test uses the size of the whole body, not of the torso as above. The remark is limited
    // to characters of at most SIZE_SMALL; a larger one does not get it even when the weapon
    // cannot be wielded.
    const int size = you.body_size(PSIZE_BODY, false);
    if (size <= SIZE_SMALL && !weapon_wieldable_at_size(weapon, size))
        description += "$It is too large for you to wield.";

    // The demonic sentence takes precedence: a demonic melee weapon gets no racial sentence,
    // whatever its race flags. A demonic launcher goes on to the racial test.
    if (is_demonic_weapon(weapon) && !launcher)
        description += "$Demonspawn are more deadly with it.";
    else if (const char* people = racial_people(weapon, true))
    {
        if (get_item_race_flags(weapon) == ISFLAG_DWARVEN)
            description += "$It is well-crafted and very durable.";
        description += std::string("$") + people + " are more deadly with it";
        if (launcher)
        {
            description += ", and it is most deadly when used with ";
            // No blank is added between this string and "ammunition", so the call has to supply
            // the trailing one itself.
            description += racial_description_string(weapon, false);
            description += "ammunition";
        }
        description += ".";
    }
}

// The order is: fixed artefact text, attack figures, brand, artefact properties, handling,
// enchantment limit. `verbose` adds the figures and the handling, and also decides whether a plain
// weapon's brand is explained. Fixed artefacts skip the brand and property block, as their
// sentence takes its place.
std::string weapon_description(const item_record& weapon, bool verbose)
{
    std::string description;
    description.reserve(200);
    const bool type_known = type_is_identified(weapon);
    const bool properties_known = has_ident_flags(weapon, ISFLAG_PROPERTIES_KNOWN);
    const bool fixed = is_fixed_artefact(weapon);

    if (fixed)
    {
        // Known properties are enough for the artefact's own sentence. If they are not known, an
        // identified type yields the hint about hidden properties, and an unidentified weapon
        // yields nothing, so the text does not give the artefact away.
        if (properties_known && weapon.special != 0)
            description += std::string("$$") + fixed_artefact_sentence(weapon.special) + "$";
        else if (type_known)
            description += "$This weapon may have some hidden properties.";
    }

    if (verbose)
        append_attack_stats(description, weapon);

    if (!fixed)
    {
        const bool artefact = is_random_artefact(weapon);
        // The short forms name a plain weapon's brand only in its name.
        const int brand = artefact || verbose ? weapon_brand_of(weapon) : SPWPN_NORMAL;
        // A random artefact's brand is explained in the short form too. The brand waits for the
        // type to be identified; until then it is passed over without a hint.
        if (brand != SPWPN_NORMAL && type_known)
            description += "$$" + weapon_brand_sentence(brand, weapon);

        if (artefact)
        {
            const std::string properties = artefact_property_text(weapon);
            if (!properties.empty())
                description += "$$" + properties;
            // This can follow a property list: what the property text returned is printed first,
            // and the hint then says that there may be more.
            if (!properties_known && type_known)
                description += "$This weapon may have some hidden properties.";
        }
    }

    if (verbose)
        append_weapon_handling(description, weapon);

    if (!is_known_artefact(weapon))
    {
        // Both pluses must be known and have reached the limit. A weapon at +9, +8 is told it can
        // go to +9, +9, and so is one at +9, +9 whose pluses are not yet known, which keeps the
        // text from revealing them.
        if (has_ident_flags(weapon, ISFLAG_PLUSES_KNOWN) && weapon.plus >= MAX_WEAPON_ENCHANT
            && weapon.plus2 >= MAX_WEAPON_ENCHANT)
        {
            description += "$It is maximally enchanted.";
        }
        else
        {
            description += "$It can be maximally enchanted to +";
            append_number(description, MAX_WEAPON_ENCHANT, false);
            description += ", +";
            append_number(description, MAX_WEAPON_ENCHANT, false);
            description += ".";
        }
    }
    return description;
}

// ---------------------------------------------------------------------------
// Missiles.

static const char* net_wear_word(int plus)
{
    // The tests run from best to worst, each taking what the earlier ones left: -1 and -2 are "a
    // little worn", -3 and -4 "slightly damaged", -5 and -6 "damaged", -7 and below "heavily
    // frayed". The caller leaves out 0 and 1, though this function would call them "a little worn"
    // as well.
    if (plus >= 2)
        return "brand-new";
    if (plus >= -2)
        return "a little worn";
    if (plus >= -4)
        return "slightly damaged";
    if (plus >= -6)
        return "damaged";
    return "heavily frayed";
}

// "When thrown, or fired from an appropriate launcher, it turns into a
// bolt of ...", with only the ways the missile can go.
static std::string bolt_sentence(const char* word, bool thrown, bool launched)
{
    // A missile that can only be thrown gives "When thrown, it turns into a bolt of flame."; one
    // that can only be launched gives "When fired from an appropriate launcher, it turns into a
    // bolt of flame."
    std::string sentence = "When ";
    if (thrown)
        sentence += "thrown, ";
    if (thrown && launched)
        sentence += "or ";
    if (launched)
        sentence += "fired from an appropriate launcher, ";
    return sentence + "it turns into a bolt of " + word + ".";
}

// The brand's sentence; always_destroyed tells whether such a missile never
// survives its impact.
static std::string missile_brand_sentence(int brand, bool thrown, bool launched,
                                          bool& always_destroyed)
{
    // The shadow and dispersal sentences share this verb, as in "the one who threw or fired it".
    const std::string verb = thrown && launched ? "threw or fired"
                             : thrown           ? "threw"
                             : launched         ? "fired"
                                                : "";
    // Cleared first, so that the cases for missiles that may survive need not touch it and a
    // caller's old value cannot leak through.
    always_destroyed = false;
    switch (brand)
    {
    case SPMSL_FLAME:
        always_destroyed = true;
        return bolt_sentence("flame", thrown, launched);
    case SPMSL_FROST:
        always_destroyed = true;
        return bolt_sentence("frost", thrown, launched);
    case SPMSL_POISONED:
        return "It is coated with poison.";
    case SPMSL_CURARE:
        return "It is tipped with asphyxiating poison.";
    case SPMSL_RETURNING:
        return "A skilled user can throw it in such a way that it will return to its owner.";
    case SPMSL_CHAOS:
        always_destroyed = true;
        // The words are chosen to fit the end of the shared sentence: "it turns into a bolt of a
        // random type."
        return bolt_sentence("a random type", thrown, launched);
    case SPMSL_PENETRATION:
        return "It will pass through any targets it hits, potentially hitting all targets in its "
               "path until it reaches maximum range.";
    case SPMSL_SHADOW:
        return "If it kills a monster, causing it to leave a corpse, the corpse will be animated "
               "as a zombie friendly to the one who "
               + verb + " it.";
    case SPMSL_DISPERSAL:
        return "Any target it hits will blink, with a tendency towards blinking further away from "
               "the one who "
               + verb + " it.";
    case SPMSL_EXPLODING:
        always_destroyed = true;
        return "It will explode into fragments upon hitting a target, hitting an obstruction, or "
               "reaching the end of its range.";
    case SPMSL_STEEL:
        // The figures here and in the silver sentence are fixed text and do not follow the combat
        // rules by themselves.
        return "Compared to normal ammo it does 50% more damage, is destroyed only 1/10th upon "
               "impact, and weighs three times as much.";
    case SPMSL_SILVER:
        return "Compared to normal ammo it does twice as much damage to the undead, demons and "
               "shapeshifters, and weighs twice as much.";
    default:
        return "";
    }
}

std::string missile_description(const item_record& missile)
{
    std::string description;
    description.reserve(64);
    const bool net = missile.sub_type == MI_THROWING_NET;

    // A net's `plus` is read as its wear. At 0 or 1 no remark is made; at 2 it looks "brand-new",
    // at -3 "slightly damaged".
    if (net && missile.plus != 0 && missile.plus != 1)
        description += std::string("It looks ") + net_wear_word(missile.plus) + ".";

    const bool launched = has_launcher(missile);
    // The answer is for the current character, so the wording of the brand and racial sentences
    // may change with who is looking.
    const bool thrown = is_throwable(&you, missile, true);

    bool brand_written = false;
    // Stays false when the brand is not identified. Such a missile then gets the ordinary loss
    // note below, which does not betray that it would always be destroyed.
    bool always_destroyed = false;
    if (missile.special != SPMSL_NORMAL && type_is_identified(missile))
    {
        description +=
            "$$" + missile_brand_sentence(missile.special, thrown, launched, always_destroyed);
        brand_written = true;
    }

    if (const char* people = racial_people(missile, false))
    {
        // After a brand sentence one break starts the next line; without one, two breaks set the
        // paragraph apart.
        description += brand_written ? "$" : "$$";
        // Two halves make one sentence when both ways apply: "It is more deadly when thrown by
        // elves, and it " is continued by "is more effective in conjunction with". With throwing
        // alone the first half ends in a full stop; with launching alone the second half gets its
        // own "It ".
        if (thrown)
        {
            description += std::string("It is more deadly when thrown by ") + people
                           + (launched ? ", and it" : ".") + " ";
        }
        if (launched)
        {
            if (!thrown)
                description += "It ";
            description += "is more effective in conjunction with ";
            description += racial_description_string(missile, false);
            description += "launchers.";
        }
    }

    // Certain destruction replaces the general loss note, since enchantment could not reduce the
    // chance. A net gets neither sentence unless its brand always destroys it.
    if (always_destroyed)
        description += "$It will always be destroyed upon impact.";
    else if (!net)
        append_ammo_loss_note(description);

    // Missiles are judged on `plus` alone, where weapons need both pluses. Unknown pluses lead to
    // the second sentence even at +9, so the wording does not reveal them.
    if (has_ident_flags(missile, ISFLAG_PLUSES_KNOWN) && missile.plus >= MAX_WEAPON_ENCHANT)
        description += "$It is maximally enchanted.";
    else
    {
        description += "$It can be maximally enchanted to +";
        append_number(description, MAX_WEAPON_ENCHANT, false);
        description += ".";
    }
    return description;
}
