// The tutorial's own triggers: the game calls them at fixed moments (a view
// redraw, an item or a monster seen, an item picked up, a skill gained, an
// input cycle with low hit or magic points, a corpse left, a game restored)
// and they raise the matching one-time hints. The first item and the first
// monster print their own texts, with the dispatcher's bookkeeping.
#include "help/tutorial_triggers.h"

#include <string>

#include "config/options.h"
#include "foundation/message.h"
#include "foundation/message_channel.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "frontend/tilesdl.h"
#include "help/describe_skills.h"
#include "help/tutorial.h"
#include "help/tutorial_hints.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "monster_rules/mon_behaviour.h"
#include "monster_rules/mon_names.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "player/food.h"
#include "player/player.h"
#include "player/run_state.h"
#include "player/skills2.h"
#include "travel/running.h"
#include "view/feature_display.h"
#include "view/map_colour.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10321 $");

namespace
{
bool tutorial_running() { return options.tutorial.events_left != 0; }

void print_tutorial_text(const std::string& text)
{
    mpr_wrapped(text, MSGCH_TUTORIAL, 0, tutorial_message_width());
}

// A hint that a trigger gives itself: its flag cleared, the count lowered
// and the cycle marked, as the dispatcher does for its own.
void spend_own_hint(tutorial_event event)
{
    tutorial_state& tut = options.tutorial;
    tut.event_pending[event] = false;
    --tut.events_left;
    tut.hint_shown_this_turn = true;
}

// The feature event of a newly seen cell, or -1. A hatch and a branch
// entrance are ways down too, so they are tested first.
int feature_event_of(const coord_def& cell)
{
    const int feat = grd(cell);
    if (is_hatch_feature(feat))
        return TEV_HATCH_IN_VIEW;
    if (is_branch_entrance_feature(feat))
        return TEV_BRANCH_ENTRY_IN_VIEW;
    if (cell_matches_map_key('>', cell))
        return TEV_DOWNSTAIRS_IN_VIEW;
    if (cell_matches_map_key('_', cell))
        return TEV_ALTAR_IN_VIEW;
    if (cell_matches_map_key('^', cell))
        return TEV_TRAP_FOUND;
    if (feat == DNGN_CLOSED_DOOR)
        return TEV_DOOR_IN_VIEW;
    if (feat == DNGN_ENTER_SHOP)
        return TEV_SHOP_IN_VIEW;
    if (feat == DNGN_ENTER_PORTAL_VAULT)
        return TEV_PORTAL_IN_VIEW;
    return -1;
}

// The item event of a newly seen cell with items on it, or -1.
int item_event_of(const coord_def& cell)
{
    const int top = igrd(cell);
    if (top == NON_ITEM)
        return -1;
    if (options.feature_item_brand
        && (cell_matches_map_key('>', cell) || cell_matches_map_key('<', cell)))
    {
        return TEV_ITEMS_ON_STAIRS;
    }
    if (options.trap_item_brand && cell_matches_map_key('^', cell))
        return TEV_ITEMS_ON_TRAP;
    if (options.heap_brand && mitm[top].link != NON_ITEM)
        return TEV_ITEM_HEAP;
    return -1;
}

// The hints that later monsters in view may raise: highlighted, friendly,
// and the advice to go berserk for Vezu's worshippers.
void later_monster_hints(const monsters& mon, bool berserk_advice)
{
    if (monster_brand_highlighted(mon))
        tutorial_hint(TEV_BRANDED_MONSTER, mon.pos());
    if (monster_is_friendly(mon))
        tutorial_hint(TEV_FRIENDLY_MONSTER, mon.pos());
    if (berserk_advice && vezu_berserk_available() && one_chance_in(4))
        tutorial_hint(TEV_BERSERK_ADVICE);
}

void first_monster_by_kind()
{
    std::string text;
    switch (options.tutorial.tutorial_kind)
    {
    case 2:
    {
        text = "However, as a hunter you will want to deal with it using your bow. If you have "
               "a look at your bow from your <w>i</w>nventory, you'll find an explanation of "
               "how to do this. ";
        const item_record* wielded = you.weapon(-1);
        if (wielded && wielded->base_type == OBJ_WEAPONS && wielded->sub_type == WPN_BOW)
        {
            text += "Clicking with your <w>right mouse button</w> on your bow will also let you "
                    "read its description.";
        }
        else
        {
            text += "First <w>w</w>ield it, then follow the instructions.";
            text += "\nAs a short-cut you can also <w>right-click</w> on your bow to read its "
                    "description, and <w>left-click</w> to wield it.";
        }
        break;
    }
    case 1:
        text = "However, as a conjurer you will want to deal with it using magic. If you have a "
               "look at your spellbook from your <w>i</w>nventory, you'll find an explanation of "
               "how to do this.";
        text += "\nAs a short-cut you can also <w>right-click</w> on your book in your inventory "
                "to read its description.";
        break;
    default:
        return;
    }
    print_tutorial_text(text);
}
} // namespace

void tutorial_cell_hints(const coord_def& cell)
{
    if (!tutorial_running() || !in_bounds(cell))
        return;
    const int feature_event = feature_event_of(cell);
    if (feature_event >= 0)
        tutorial_hint(static_cast<tutorial_event>(feature_event), cell);
    const int item_event = item_event_of(cell);
    if (item_event >= 0)
        tutorial_hint(static_cast<tutorial_event>(item_event), cell);
}

void tutorial_hints::item_first_seen(const item_record& item)
{
    if (!tutorial_running())
        return;
    const coord_def cell = item.pos;
    if (!in_bounds(cell) || monster_at(cell))
        return;

    tutorial_state& tut = options.tutorial;
    if (!tut.event_pending[TEV_ITEM_IN_VIEW])
    {
        if (!tut.hint_shown_this_turn && item.base_type == OBJ_CORPSES)
            tutorial_hint(TEV_CORPSE_FOUND, cell);
        return;
    }
    // Held back, flag and all, for a quieter cycle.
    if (tut.hint_shown_this_turn)
        return;

    halt_running();
    spend_own_hint(TEV_ITEM_IN_VIEW);
    tutorial_point_at(cell, item_name(item, DESC_CAP_A));
    print_tutorial_text(
        "That is an item. If you move there and press <w>g</w> or <w>,</w> you will pick it "
        "up. Standing on it, you can also pick it up by clicking on your own square with your "
        "<w>left mouse button</w>. Some kinds of objects are picked up automatically as you step "
        "onto them. (In Vezaz, these will be marked with a green frame around them.)"
        "\nAn item in your pack is dropped with <w>d</w>, or by clicking on it with your <w>left "
        "mouse button</w> while holding <w>Shift</w>. Clicking on any item with your <w>right "
        "mouse button</w> tells you more about it.");
}

void tutorial_hints::monster_first_seen(const monsters& mon)
{
    if (!tutorial_running())
        return;
    tutorial_state& tut = options.tutorial;
    if (!tut.event_pending[TEV_MONSTER_IN_VIEW])
    {
        if (!tut.hint_shown_this_turn)
            later_monster_hints(mon, true);
        return;
    }

    // A highlighted monster (asleep, say) notices the player first, so the
    // hint does not invite a stab that the tutorial never explains.
    const coord_def cell = mon.pos();
    if (monster_brand_highlighted(mon))
        if (monsters* target = monster_at(cell))
            monster_event(*target, MEV_ALERT, MHITYOU, you.pos(), true);

    // The first monster is shown at once, whatever else this cycle showed.
    halt_running();
    spend_own_hint(TEV_MONSTER_IN_VIEW);
    tutorial_cursor_at(cell);
    vezaz_framework.add_monster_name_tag(mon);

    std::string text = "That monster is a ";
    text += tutorial_markup_escape(monster_name(mon, DESC_PLAIN, true));
    text += ". Examples for typical early monsters are rats, giant newts, kobolds, or goblins. "
            "You can gain information about it by hovering your mouse over it, and read its "
            "description by clicking on it with your <w>right mouse button</w>."
            "\nTo attack this monster with your wielded weapon, just move into it. "
            "Note that as long as there's a non-friendly monster in view you won't be able to "
            "automatically move to distant squares, to avoid death by misclicking.";
    tutorial_view_redraw();
    print_tutorial_text(text);
    first_monster_by_kind();

    // Neither is a burst event, so both wait for a later monster.
    later_monster_hints(mon, false);
}

void tutorial_hints::skill_gained(int skill)
{
    if (!tutorial_running())
        return;
    tutorial_hint(TEV_SKILL_RAISED);
    switch (skill)
    {
    case SK_FIGHTING:
    case SK_THROWING:
    case SK_ARMOUR:
    case SK_DODGING:
    case SK_STEALTH:
    case SK_STABBING:
    case SK_SHIELDS:
    case SK_TRAPS_DOORS:
    case SK_UNARMED_COMBAT:
    case SK_SPELLCASTING:
    case SK_INVOCATIONS:
    case SK_EVOCATIONS:
        // Not an event: every such skill is explained when it is gained.
        print_tutorial_text(skill_description_text(skill, false));
        halt_running();
        break;
    case SK_SHORT_BLADES:
    case SK_LONG_BLADES:
    case SK_AXES:
    case SK_MACES_FLAILS:
    case SK_POLEARMS:
    case SK_STAVES:
        tutorial_hint(TEV_WEAPON_SKILL_GAINED);
        break;
    case SK_SLINGS:
    case SK_BOWS:
    case SK_CROSSBOWS:
    case SK_DARTS:
        tutorial_hint(TEV_RANGED_SKILL_GAINED);
        break;
    default:
        if (skill >= SK_CONJURATIONS && skill <= SK_POISON_MAGIC)
            tutorial_hint(TEV_MAGIC_SKILL_GAINED);
        break;
    }
}

void tutorial_hints::item_picked_up(int item_class)
{
    // Classes 5 and 9, orbs and anything past gold raise nothing.
    static const struct
    {
        int item_class;
        tutorial_event event;
    } pickup_events[] = {
        {OBJ_WEAPONS, TEV_WEAPON_PICKED},      {OBJ_MISSILES, TEV_MISSILE_PICKED},
        {OBJ_ARMOUR, TEV_ARMOUR_PICKED},       {OBJ_WANDS, TEV_WAND_PICKED},
        {OBJ_FOOD, TEV_FOOD_PICKED},           {OBJ_SCROLLS, TEV_SCROLL_PICKED},
        {OBJ_JEWELLERY, TEV_JEWELLERY_PICKED}, {OBJ_POTIONS, TEV_POTION_PICKED},
        {OBJ_BOOKS, TEV_BOOK_PICKED},          {OBJ_STAVES, TEV_STAFF_PICKED},
        {OBJ_MISCELLANY, TEV_MISC_PICKED},     {OBJ_CORPSES, TEV_CORPSE_FOUND},
        {OBJ_GOLD, TEV_GOLD_PICKED},
    };
    for (const auto& row : pickup_events)
        if (row.item_class == item_class)
            tutorial_hint(row.event);
}

void tutorial_rest_reminder()
{
    if (!tutorial_running())
        return;
    tutorial_state& tut = options.tutorial;
    const uint32_t now = static_cast<uint32_t>(you.num_turns);
    const bool poisoned = you.duration[DUR_POISONING] > 0;

    // Below half exactly, as the main loop tests before calling: 5 of 11 is.
    if (poisoned && you.hp * 2 < you.hp_max)
    {
        tutorial_hint(TEV_POISON_DANGER);
        return;
    }
    if (tut.invisible_noticed_turn != 0 && now - tut.invisible_noticed_turn <= 20)
    {
        tutorial_hint(TEV_UNSAFE_REST);
        return;
    }
    if (tut.event_pending[TEV_REST_ADVICE])
    {
        tutorial_hint(TEV_REST_ADVICE);
        tut.last_rest_reminder_turn = now;
        return;
    }
    // Only a stretch of 50 turns without a call brings the reminder back.
    if (now - tut.last_rest_reminder_turn <= 49 || poisoned)
    {
        tut.last_rest_reminder_turn = now;
        return;
    }
    if (tut.hint_shown_this_turn)
        return;

    tut.hint_shown_this_turn = true;
    std::string text =
        "Remember to rest between fights and to enter unexplored terrain with full hitpoints "
        "and magic. Ideally you should retreat into areas you've already explored and cleared "
        "of monsters, since resting out in the open invites unwelcome company, and a wounded "
        "character meeting something new is how most deaths begin. For resting, press "
        "<w>5</w> or <w>Shift-numpad 5</w>, or click on the stat area with your mouse.";
    if (vezu_berserk_available())
    {
        text += "\nAlso, berserking might help you not to lose so many hitpoints in the first "
                "place. To use your abilities type <w>a</w>.";
    }
    print_tutorial_text(text);
    if (running_mode() != 0)
        halt_running();
    tut.last_rest_reminder_turn = now;
}

void tutorial_hints::corpse_seen(bool safe_to_eat)
{
    tutorial_state& tut = options.tutorial;
    if (tut.hint_shown_this_turn || !tutorial_running())
        return;
    if (you.hunger_state <= HUNGER_HUNGRY && safe_to_eat)
    {
        tutorial_hint(TEV_CORPSE_TO_EAT);
        return;
    }
    if (!god_likes_butchery(you.religion))
        return;
    if (tut.event_pending[TEV_CORPSE_TO_SACRIFICE])
    {
        tutorial_hint(TEV_CORPSE_TO_SACRIFICE);
        return;
    }
    // A reminder that repeats now and then, with no flag of its own.
    if (!one_chance_in(8))
        return;
    tut.hint_shown_this_turn = true;
    print_tutorial_text(
        "If you don't want to eat it, consider <w>c</w>hopping this corpse up under "
        "<w>p</w>rayer as a sacrifice to "
        + tutorial_markup_escape(god_display_name(you.religion, false))
        + ". You can also chop up any corpse that shows in the floor part of your inventory "
          "tiles by clicking on it with your <w>left mouse button</w>. Whenever you view a "
          "corpse while in tutorial mode you can reread this information.");
    if (running_mode() != 0)
        halt_running();
}

void tutorial_game_restored()
{
    if (!tutorial_running())
        return;
    tutorial_state& tut = options.tutorial;
    tutorial_hint(TEV_WELCOME_BACK);
    tut.find_items_tip_pending = true;
    tut.travel_tip_pending = true;
    tut.autoexplore_tip_pending = tut.event_pending[TEV_AUTOEXPLORE_ADVICE];
}
