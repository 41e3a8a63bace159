/*
 * Builds the text for a skill or a spell from the descriptions database and shows it on a
 * description screen until a key comes. For some skills, notes follow the database entry, chosen
 * from the global `you` at the moment of the call: religion, species, form, mutations and
 * equipment. The text builder for skills returns a string and leaves the screen alone; the two
 * screen functions draw first and then wait.
 */
#include "help/describe_skills.h"

#include <vector>

#include "config/macro.h"
#include "foundation/format.h"
#include "foundation/join_strings.h"
#include "foundation/version.h"
#include "help/describe_print.h"
#include "player/actor.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/skills2.h"
#include "player/species_type.h"
#include "player/transform.h"
#include "textdb/database.h"

REVISION("$Rev: 10191 $");

namespace
{
bool has_mutation(int mutation) { return player_mutation_degree(mutation) > 0; }

// The unarmed attacks the character's body allows, tail, mouth, head, feet
// and hands in that order.
std::vector<std::string> unarmed_attacks()
{
    // Each group of tests adds at most one phrase. The stinger exception drops the tail phrase
    // even where dragon form, species or swimming would have given it.
    std::vector<std::string> attacks;
    const bool dragon_form = you.attribute[ATTR_CURRENT_FORM] == TRAN_DRAGON;
    const bool swimming_merfolk = you.swimming();
    const bool stinger = has_mutation(MUT_STINGER);

    // The Shining One will not have a stinger used.
    if ((dragon_form || species_is_draconian(you.species) || swimming_merfolk || stinger)
        && !(you.religion == GOD_SHINING_ONE && stinger))
        attacks.push_back("slap with your tail");

    // Dragon form counts as having teeth, so a beak is not mentioned during it.
    if (has_mutation(MUT_FANGS) || dragon_form)
        attacks.push_back("bite with your sharp teeth");
    else if (has_mutation(MUT_BEAK))
        attacks.push_back("peck with your beak");

    if (has_mutation(MUT_HORNS))
        attacks.push_back("headbutt with your horns");
    else if (you.species == SP_NAGA)
        attacks.push_back("do a headbutt attack");

    if (has_mutation(MUT_HOOVES))
        attacks.push_back("kick with your hooves");
    else if (has_mutation(MUT_TALONS))
        attacks.push_back("claw with your talons");
    else if (you.species != SP_NAGA && !swimming_merfolk)
        attacks.push_back("deliver a kick");

    // An equipment slot of -1 is empty. With both weapon and shield in hand no punch is offered.
    if (you.equip[EQ_WEAPON] == -1)
        attacks.push_back("throw a punch");
    else if (you.equip[EQ_SHIELD] == -1)
        attacks.push_back("punch with your free hand");
    return attacks;
}

// Waits for one key; a two-part key code is read whole.
void wait_for_key()
{
    // A leading 0 announces a second part; left unread, it would answer the next key request.
    if (getch_default() == 0)
        getch_default();
}
} // namespace

std::string skill_description_text(int skill, bool with_heading)
{
    // A number without a skill has no name and no entry.
    const char* label = skill_label(skill);
    const std::string name = label ? label : "";
    std::string text = with_heading ? name + "\n\n" : "";
    text += lookup_long_description(name);

    switch (skill)
    {
    case SK_SPELLCASTING:
        if (you.religion == GOD_VEZU)
            text += "\nKeep in mind, though, that Vezu will greatly disapprove of this.";
        break;
    case SK_INVOCATIONS:
        if (you.species == SP_DEMIGOD)
            text += "\nHow on earth did you manage to pick this up?";
        else if (you.religion == GOD_VEZU)
            text += "\nNote that Vezu doesn't use Invocations, its being too closely connected "
                    "to magic.";
        else if (you.religion == GOD_ROVIRAV_EZIDI)
            text += "\nNote that Rovirav Ezidi uses Evocations rather than Invocations.";
        break;
    case SK_EVOCATIONS:
        if (you.religion == GOD_ROVIRAV_EZIDI)
            text += "\nThis is the skill all of Rovirav Ezidi's abilities rely on.";
        break;
    case SK_UNARMED_COMBAT:
    {
        const std::vector<std::string> attacks = unarmed_attacks();
        // The list can be empty: a swimming merfolk with a stinger under the Shining One, holding
        // weapon and shield and having no other body attack, gets no phrase and so no sentence.
        if (!attacks.empty())
        {
            std::string sentence = "For example, you could "
                                   + join_string_list(attacks.begin(), attacks.end(), " or ", ", ")
                                   + ".";
            // Wrapped at 72 here; the printer keeps these breaks and wraps again if its own width
            // is smaller.
            linebreak_tagged_string(sentence, 72);
            text += "\n" + sentence;
        }
        break;
    }
    default:
        break;
    }
    return text;
}

void describe_skill_screen(int skill)
{
    show_description_text(skill_description_text(skill, true));
    wait_for_key();
}

void describe_spell_screen(int spell)
{
    const std::string name = spell_name_of(spell);
    std::string desc = lookup_long_description(name);
    if (desc.empty())
        desc = "This spell has no description. Casting it may therefore be unwise. Instead, go "
               "fix it. ";
    show_description_text(name + "$$" + desc);

    // The guard has to live through the wait, since it sets the mouse mode in which a click ends
    // it.
    mouse_mode_guard any_key(MOUSE_ANY_KEY);
    wait_for_key();
}
