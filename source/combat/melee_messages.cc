// The words of melee messages: the attacker, the defender and the weapon as
// the player may see them, the punctuation of a hit by its strength and the
// description of a monster's weapon.
#include "combat/melee_messages.h"

#include <string>

#include "combat/melee.h"
#include "foundation/debug.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "monsters/monster_type.h"
#include "player/actor.h"
#include "player/player.h"

// Builds the pieces of a melee message as strings for the callers to join into one line. A name or
// pronoun takes one of two paths: an actor the player can see is asked for its own words, while an
// unseen one gets neutral words from two free functions. The seen and in-view flags, the weapon
// and the damage figures are state of the melee_context, which this code reads but does not set.
// The only message it prints itself is the pending one.
REVISION("$Rev: 10431 $");

// in_view chooses between "it" and "something" only for the plain forms; the possessives are the
// same either way. A level without a case, such as DESC_NOCAP_THE, takes the lower-case default.
std::string unseen_actor_name(name_detail_level level, bool in_view)
{
    switch (level)
    {
    case DESC_CAP_THE:
    case DESC_CAP_A:
        return in_view ? "It" : "Something";
    case DESC_CAP_YOUR:
        return "Its";
    case DESC_NOCAP_YOUR:
    case DESC_NOCAP_ITS:
        return "its";
    case DESC_EMPTY:
        return "";
    default:
        return in_view ? "it" : "something";
    }
}

std::string unseen_actor_pronoun(int pronoun_kind)
{
    switch (pronoun_kind)
    {
    case 1:
        return "it";
    case 2:
        return "Its";
    case 3:
        return "its";
    case 4:
        return "itself";
    // Kind 0, and any number without a case, gives the capital subject form.
    default:
        return "It";
    }
}

std::string melee_context::actor_name_if_seen(const actor& act, name_detail_level level,
                                              bool visible, bool in_view)
{
    return visible ? act.name(level, false) : unseen_actor_name(level, in_view);
}

std::string melee_context::actor_pronoun_if_seen(const actor& act, int pronoun_kind, bool visible)
{
    return visible ? act.pronoun(pronoun_kind, false) : unseen_actor_pronoun(pronoun_kind);
}

std::string melee_context::defender_name(name_detail_level level) const
{
    return actor_name_if_seen(*defender, level, defender_seen, defender_unseen_in_view);
}

std::string melee_context::attacker_subject_name(name_detail_level level) const
{
    return actor_name_if_seen(*attacker, level, attacker_seen, attacker_unseen_in_view);
}

std::string melee_context::defender_object_name() const
{
    // Kind 4 is the reflexive, so an unseen monster that strikes at itself "misses itself" instead
    // of being named twice.
    if (attacker == defender)
        return actor_pronoun_if_seen(*attacker, 4, attacker_seen);
    return defender_name(DESC_NOCAP_THE);
}

std::string melee_context::weapon_name(name_detail_level level, uint32_t ignore_flags) const
{
    // An attacker may have no weapon at all, so callers must check for one first.
    ASSERT(weapon != nullptr);
    if (attacker->atype() == ACT_PLAYER)
        return item_name(*weapon, level, false, false, true, false, ignore_flags);

    std::string name;
    if (level == DESC_CAP_YOUR || level == DESC_NOCAP_YOUR)
    {
        // An unseen wielder's weapon is "its" weapon, never "it's".
        const name_detail_level owner = level == DESC_CAP_YOUR ? DESC_CAP_THE : DESC_NOCAP_THE;
        name = (attacker_seen ? possessive_form(attacker->name(owner, false))
                              : unseen_actor_name(level, attacker_unseen_in_view))
               + " ";
    }
    // For a monster, level only shapes the owner's part: any level but the two YOUR ones gives the
    // plain item name, with no owner in front.
    return name + item_name(*weapon, DESC_PLAIN, false, false, true, false, ignore_flags);
}

std::string melee_context::mons_weapon_desc()
{
    if (!you.can_see(attacker) || !weapon)
        return "";
    std::string desc;
    if (weapon->base_type == OBJ_WEAPONS && weapon_brand_of(*weapon) == SPWPN_REACHING && defender
        && grid_distance(attacker->pos(), defender->pos()) == 2)
    {
        desc += " from afar";
    }
    // A dancing weapon is itself the weapon, so it is not said to attack with one. Each part
    // begins with a space, so the result can be appended straight to a sentence.
    if (attacker->monster_type() != MONS_DANCING_WEAPON)
        desc += " with " + item_name(*weapon, DESC_NOCAP_A);
    return desc;
}

std::string melee_context::attack_strength_punctuation() const
{
    if (attacker->atype() == ACT_PLAYER)
    {
        // For the player 6 gives ".", 7 and 17 give "!", 18 and 35 give "!!", and 36 gives "!!!".
        // Monsters have just two steps, split between 6 and 7.
        if (damage_done < 7)
            return ".";
        if (damage_done < 18)
            return "!";
        if (damage_done < 36)
            return "!!";
        return "!!!";
    }
    return damage_done > 6 ? "!" : ".";
}

std::string melee_context::special_attack_punctuation() const
{
    return extra_damage > 5 ? "!" : ".";
}

// Kept as a hook in every hit message; release builds show no numbers.
std::string melee_context::damage_debug_suffix() const { return ""; }

void melee_context::print_pending_hit_message()
{
    if (pending_hit_message.empty())
        return;
    mpr_literal(pending_hit_message);
    // Cleared once shown, so a second call prints nothing.
    pending_hit_message.clear();
}
