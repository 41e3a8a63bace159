// The read command and the effects of the 25 scrolls: what each does, what
// it leaves known of its kind, and whether it is used up.
#include "item_rules/scrolls.h"

#include <string>

#include "actions/interrupts.h"
#include "combat/beam.h"
#include "combat/beam_enchant.h"
#include "dungeon_rules/magic_mapping.h"
#include "dungeon_rules/noise.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/acquire.h"
#include "item_rules/books.h"
#include "item_rules/enchant.h"
#include "item_rules/item_curses.h"
#include "item_rules/item_knowledge.h"
#include "item_rules/pack_quantity.h"
#include "items/identify.h"
#include "items/item_choice.h"
#include "items/item_origin.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "levelgen/mon_create.h"
#include "levelgen/mon_place.h"
#include "magic/holy_word_torment.h"
#include "magic/recharge.h"
#include "magic/smiting.h"
#include "magic/spells1.h"
#include "magic/spells3.h"
#include "magic/spl-extension.h"
#include "magic/spl-identify.h"
#include "magic/stat_loss.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/ench_effects.h"
#include "monster_rules/mon_behaviour.h"
#include "monsters/enchantments.h"
#include "monsters/mon_resists.h"
#include "monsters/mon_tactics.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "player/hint_events.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/skills2.h"
#include "player/stock_messages.h"
#include "player/transform.h"
#include "player_rules/skills.h"
#include "religion/conduct.h"
#include "religion/xom.h"
#include "world/branch.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/radius_iterator.h"

REVISION("$Rev: 10580 $");

// True tells the caller that the kind has shown itself. False covers both a cancelled prompt and
// an item the scroll could do nothing with, and read_scroll uses the scroll up in either case. A
// cancel leaves before the "nothing happens" message.
bool apply_unidentified_scroll(const item_record& scroll)
{
    ASSERT(scroll.base_type == OBJ_SCROLLS);
    const int slot =
        choose_inventory_item("Use on which item? (\\ to view known items)", 0, SELECT_ANY, true,
                              true, false, 0, scroll.link, nullptr, 0, true);
    if (report_prompt_cancel(slot) || slot < 0)
        return false;

    item_record& item = you.inv[slot];
    switch (scroll.sub_type)
    {
    case SCR_IDENTIFY:
        // A fully identified item leaves identify nothing to show, so the kind stays unproven and
        // control falls to the message below. Enchant armour and recharging test the item in the
        // same way, but once it is suitable the result of the called function is returned as it
        // is.
        if (item_fully_identified(item))
            break;
        mpr("This is a scroll of identify!");
        cast_identify(-1, slot);
        return true;
    case SCR_ENCHANT_ARMOUR:
        if (is_enchantable_armour(item, true, false))
            return enchant_armour_prompt(slot);
        break;
    case SCR_RECHARGING:
        if (item_is_rechargeable(item, false, true))
            return recharge_item(slot);
        break;
    default:
        mpr_printf("Buggy scroll %d can't modify item!", scroll.sub_type);
        break;
    }
    stock_message(STOCK_NOTHING_HAPPENS);
    return false;
}

namespace
{
// What a reading has found out so far.
struct reading
{
    int slot;
    item_record scroll; // a copy taken before the effect
    bool was_known;
    // Starts true, so an effect that doesn't touch it leaves the kind known. Effects without a
    // visible result clear it, and several cases overwrite it with the result of the function they
    // call.
    bool id = true;
    // Only has meaning when `id` is false: it picks "tried on an item" over plain "tried" as the
    // recorded state.
    bool tried_on_item = false;
    // Set once harm has been done, not for the kind as such: a curse scroll that finds nothing to
    // curse leaves it false. It doubles the interest raised in Xom.
    bool bad = false;

    void nothing_happens()
    {
        stock_message(STOCK_NOTHING_HAPPENS);
        id = false;
    }
    // The identify, enchant armour and recharging scrolls of a kind not yet
    // known ask for the item to try them on.
    void try_on_item()
    {
        id = apply_unidentified_scroll(scroll);
        if (!id)
            tried_on_item = true;
    }
};
} // namespace

static void _summon_abomination(reading& r)
{
    placement_request request;
    request.type = MONS_SMALL_ABOMINATION;
    request.behaviour = BEH_FRIENDLY;
    request.pos = you.pos();
    request.foe = MHITYOU;
    request.flags = PLACE_FORCE_BEHAVIOUR;
    request.power = you.your_level;
    request.level_type = you.level_type;
    const int made = create_monster_near(request, false);
    // A result of -1 means no monster was made, perhaps for want of room. It must be ruled out
    // before the value serves as an index into the monster array.
    if (made == -1)
    {
        r.nothing_happens();
        return;
    }
    mpr("A horrible Thing appears!");
    check_aura_enrage(menv[made]);
}

static void _curse_weapon(reading& r)
{
    item_record* weapon = you.slot_item(EQ_WEAPON);
    // Bare hands, a wielded thing that isn't a weapon and a weapon already cursed all count as
    // nothing to curse, and the kind then stays unknown.
    if (!weapon || weapon->base_type != OBJ_WEAPONS || item_cursed(*weapon))
    {
        r.nothing_happens();
        return;
    }
    do_curse_item(*weapon, false);
    tutorial_hint(TEV_CURSED_ITEM);
    r.bad = true;
}

static void _curse_armour(reading& r)
{
    // One worn, uncursed piece, each with the same chance.
    item_record* pick = nullptr;
    int candidates = 0;
    // Relies on the armour slots lying side by side in the enumeration from cloak to body armour.
    // A slot put between them would join the draw.
    for (int eq = EQ_CLOAK; eq <= EQ_BODY_ARMOUR; ++eq)
    {
        item_record* piece = you.slot_item(static_cast<equipment_type>(eq));
        if (!piece || item_cursed(*piece))
            continue;
        // A fair draw in one pass: the nth candidate replaces the pick with chance 1/n. With three
        // pieces the first is taken, survives the second with 1/2 and the third with 2/3, which
        // makes 1/3, the same as for the others.
        if (one_chance_in(++candidates))
            pick = piece;
    }
    if (!pick)
    {
        r.nothing_happens();
        return;
    }
    do_curse_item(*pick, false);
    tutorial_hint(TEV_CURSED_ITEM);
    r.bad = true;
}

static void _holy_word(reading& r)
{
    // The Shining One adds the whole piety and another good god half of it. At piety 120 the power
    // is 220 or 160, against 100 without such a god.
    int power = 100;
    if (god_is_good(you.religion))
        power += you.religion == GOD_SHINING_ONE ? you.piety : you.piety / 2;
    const int affected = holy_word_area(power, -2, you.pos(), !r.was_known, &you);
    if (!affected)
        r.nothing_happens();
    // Reading a known scroll counts as a holy act even if it touches nobody. An unknown one counts
    // only when it affected something, since otherwise the player never learns what was read.
    if (r.was_known || affected)
        apply_god_conduct(CONDUCT_HOLY, 10, r.was_known);
}

static void _vulnerability()
{
    // The player's own effects go first and the lowered resistance is set at the very end, so this
    // call can't take away what the scroll itself puts on.
    dispel_timed_effects();
    static const int removed[] = {ENCH_SLOW,       ENCH_HASTE,    ENCH_FEAR,  ENCH_CONF,
                                  ENCH_INV,        ENCH_BACKLIT,  ENCH_CHARM, ENCH_PARALYSIS,
                                  ENCH_PETRIFYING, ENCH_PETRIFIED};
    const monster_enchantment lowered_mr(ENCH_MAGIC_VULNERABLE, 1, KC_YOU, 40);
    for (radius_iterator ri(you.pos(), 8, true, true, false); ri; ++ri)
    {
        monsters* mon = monster_at(*ri);
        if (!mon)
            continue;
        for (int ench : removed)
            delete_enchantment(*mon, ench, true, true);
        // Asked only after the removals, so a monster that is no longer alive by then gets neither
        // the new enchantment nor the event.
        if (!mon->alive())
            continue;
        if (!monster_magic_immune(*mon))
            add_enchantment(*mon, lowered_mr);
        // ENCH_CHARM has been removed by now, so a monster that was charmed is judged without the
        // charm and can be annoyed like the rest.
        if (!monster_is_peaceful(*mon))
            monster_event(*mon, MEV_ANNOY, MHITYOU, you.pos(), false);
    }
    mpr("Magic dampens around you!");
    // Assigned, not added: a second reading resets the time to 40 and doesn't stack. The monsters'
    // enchantment above uses the same number.
    you.duration[DUR_LOWERED_MR] = 40;
}

// Runs the effect and leaves its verdict in `r`; the scroll itself is not used up here. Blank
// paper can come here with a confused player, but the other kinds can't, because read_scroll has
// dealt with confusion before.
static void _scroll_effect(reading& r)
{
    switch (r.scroll.sub_type)
    {
    case SCR_IDENTIFY:
        // An unknown scroll asks for any item and may fail on it. A known one goes straight to its
        // own prompt, whose result is ignored: the kind stays known and the scroll is spent even
        // if the player backs out. Enchant armour and recharging follow the same pattern.
        if (!r.was_known)
            r.try_on_item();
        else
            cast_identify(-1, -1);
        break;
    case SCR_TELEPORTATION:
        toggle_delayed_teleport();
        break;
    case SCR_FEAR:
    {
        int attempted = 0;
        enchant_visible_monsters(ENCH_FEAR, 1000, MHITYOU, nullptr, &attempted);
        // Counts the monsters the fear was tried on, not those that gave in. If all of them
        // resist, the scroll still becomes known; with nobody to try it on, it doesn't.
        if (!attempted)
            r.id = false;
        break;
    }
    case SCR_NOISE:
        make_noise(25, you.pos(), "You hear a loud clanging noise!", false);
        break;
    case SCR_REMOVE_CURSE:
        r.id = cast_remove_curse(false);
        break;
    case SCR_DETECT_CURSE:
        r.id = cast_detect_curse(false);
        break;
    case SCR_SUMMONING:
        _summon_abomination(r);
        break;
    case SCR_ENCHANT_WEAPON_I:
        r.id = enchant_wielded_weapon(ENCHANT_TO_HIT, false, -1);
        break;
    case SCR_ENCHANT_ARMOUR:
        if (!r.was_known)
            r.try_on_item();
        else
            enchant_armour_prompt(-1);
        break;
    case SCR_TORMENT:
        torment_area(-4, you.pos());
        apply_god_conduct(CONDUCT_UNHOLY, 10, r.was_known);
        r.bad = true;
        break;
    case SCR_RANDOM_USELESSNESS:
        harmless_random_effect(r.slot);
        break;
    case SCR_CURSE_WEAPON:
        _curse_weapon(r);
        break;
    case SCR_CURSE_ARMOUR:
        _curse_armour(r);
        break;
    case SCR_IMMOLATION:
        mpr("The scroll explodes in your hands!");
        immolation(10, IMMOLATION_SCROLL, you.pos(), r.was_known, &you);
        r.bad = true;
        break;
    case SCR_BLINKING:
        cast_controlled_blink(1000, false, false);
        break;
    case SCR_PAPER:
        mpr("This scroll appears to be blank.");
        // At this level of the mutation read_scroll sometimes shows the same message for a scroll
        // that merely couldn't be read, so seeing it proves nothing about the kind.
        if (you.mutations[MUT_BLURRY_VISION] == 3)
            r.id = false;
        break;
    case SCR_MAGIC_MAPPING:
        if (you.level_type == LEVEL_PANDEMONIUM)
        {
            mpr(r.was_known ? "Your Earth magic cannot map Pandemonium."
                            : "You feel momentarily disoriented.");
        }
        else
            magic_mapping(50, 90 + random2(11), false, false);
        break;
    case SCR_FOG:
    {
        mpr("The scroll dissolves into smoke.");
        // The smoke's kind is drawn before the cloud's size.
        const cloud_type smoke = random_smoke_type();
        // From 8 to 15.
        const int size = 8 + random2(8);
        big_cloud(smoke, KC_YOU, you.pos(), 50, size, -1);
        break;
    }
    case SCR_ACQUIREMENT:
        mpr("This is a scroll of acquirement!");
        more_prompt();
        acquirement_menu(OBJ_RANDOM, AQ_SCROLL, false);
        break;
    case SCR_ENCHANT_WEAPON_II:
        r.id = enchant_wielded_weapon(ENCHANT_TO_DAM, false, -1);
        break;
    case SCR_VORPALISE_WEAPON:
        if (!vorpalise_weapon())
            r.nothing_happens();
        break;
    case SCR_RECHARGING:
        if (!r.was_known)
            r.try_on_item();
        else
            recharge_item(-1);
        break;
    case SCR_ENCHANT_WEAPON_III:
        r.id = enchant_weapon_three();
        break;
    case SCR_HOLY_WORD:
        _holy_word(r);
        break;
    case SCR_VULNERABILITY:
        _vulnerability();
        break;
    default:
        mpr("Read a buggy scroll, please report this.");
        break;
    }
}

// Works in a fixed order: refusals that cost no turn, then the turn, blurred sight, confusion, the
// effect, the knowledge gained, the using up and last Xom. Apart from -1, `slot` must be a valid
// pack index, as it is used without a range check.
void read_scroll(int slot)
{
    if (you.duration[DUR_BERSERKER])
    {
        stock_message(STOCK_TOO_BERSERK);
        return;
    }
    if (you.attribute[ATTR_CURRENT_FORM] == TRAN_BAT)
    {
        stock_message(STOCK_PRESENT_FORM);
        return;
    }
    if (inv_count() < 1)
    {
        stock_message(STOCK_UNCARRYING);
        return;
    }

    if (slot == -1)
    {
        slot = choose_inventory_item("Read which item?", 0, OBJ_SCROLLS, true, true, true, 0, -1,
                                     nullptr, 'r');
        if (report_prompt_cancel(slot) || slot < 0)
            return;
    }

    item_record& item = you.inv[slot];
    if (!is_valid_item(item) || (item.base_type != OBJ_SCROLLS && item.base_type != OBJ_BOOKS))
    {
        mpr("You can't read that!");
        stop_repetition_no_turn(yorel_state);
        return;
    }
    // Books leave before the silence check and before the turn is charged, so neither applies to
    // them here.
    if (item.base_type == OBJ_BOOKS)
    {
        read_book_item(slot);
        return;
    }
    if (square_silenced(you.pos()))
    {
        mpr("Magic scrolls do not work when you're silenced!");
        return;
    }

    // From here on the reading takes its turn, whatever the scroll does.
    you.turn_is_over = true;

    const int blurry = you.mutations[MUT_BLURRY_VISION];
    // The chance to fail is 20, 40 or 60 percent for mutation levels 1 to 3. A failure costs the
    // turn but neither uses up the scroll nor teaches anything.
    if (blurry > 0 && x_in_y_chance(blurry, 5))
    {
        mpr(blurry == 3 && one_chance_in(3) ? "This scroll appears to be blank."
                                            : "The writing blurs in front of your eyes.");
        return;
    }

    // Kept in locals because the slot may hold something else once the effect has run, and the
    // last steps still need the kind that was read.
    const int kind = item.sub_type;
    const bool paper = kind == SCR_PAPER;
    // Immolation announces itself with its own explosion. When the player is confused that effect
    // never runs, so the common message is needed after all.
    if (!paper && (kind != SCR_IMMOLATION || you.confused()))
        mpr("As you read the scroll, it crumbles to dust.");

    // The scroll, whether its kind was known and whether monsters threaten are all noted before
    // the effect, which can identify the kind, move the player or change who is near.
    reading r{slot, item, type_is_identified(item)};
    const bool dangerous = monsters_threaten_player();

    if (!paper)
    {
        if (you.confused())
        {
            // A confused reading swaps the real effect for a harmless one. The scroll is lost,
            // nothing is recorded about its kind and Xom is not told.
            harmless_random_effect(slot);
            reduce_inventory_quantity(slot, 1, false);
            return;
        }
        // Reading trains spellcasting only while the skill is still at zero, so it can give a
        // start but no further growth.
        if (!you.skills[SK_SPELLCASTING])
            practise_skill(SK_SPELLCASTING, coinflip() ? 2 : 1);
    }

    _scroll_effect(r);

    // Written through the copy, which still names the kind after the original has left the pack.
    set_item_id_state(r.scroll, r.id              ? IDSTATE_KNOWN
                                : r.tried_on_item ? IDSTATE_TRIED_ON_ITEM
                                                  : IDSTATE_TRIED);
    // The effect may have moved the pack about (an acquired item, a
    // reassembled scroll), so only a scroll still in its slot is used up.
    item_record& left = you.inv[slot];
    if (!paper && is_valid_item(left) && left.base_type == OBJ_SCROLLS && left.sub_type == kind)
    {
        // Marks what is left of the stack. This has to come before the reduction, after which the
        // slot may be empty.
        if (r.id)
            set_item_ident_flags(left, ISFLAG_TYPE_KNOWN);
        reduce_inventory_quantity(slot, 1, false);
    }

    // Xom cares only about a gamble: an unknown kind, read while monsters threatened. Whether the
    // kind became known makes no difference.
    if (!r.was_known && dangerous)
        raise_xom_interest(r.bad ? 128 : 64, 0, false);
}
