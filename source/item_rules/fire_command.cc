/*
 * Turns a fire or throw command into a call of throw_item. throw_command goes through
 * choose_missile_and_target, which lends a fire_target_behaviour to choose_target; keys pressed
 * while aiming change its offered_slot, and the slot left there at the end is the one launched.
 * fire_command skips the aiming and launches what was picked from the pack. Both paths ask
 * cannot_fire_or_throw before anything else and can_throw_pack_item before the launch. A slot of
 * -1 means no item, so it has to be ruled out before you.inv is indexed.
 */
#include "item_rules/fire_command.h"

#include <algorithm>
#include <string>
#include <vector>

#include "actions/target_choice.h"
#include "combat/beam.h"
#include "config/macro.h"
#include "foundation/command_type.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "foundation/view_geometry.h"
#include "item_rules/throw_item.h"
#include "item_rules/wear.h"
#include "items/item_choice.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "monster_rules/mon_messages.h"
#include "player/player.h"
#include "player/quiver.h"
#include "player/stock_messages.h"
#include "player/transform.h"

REVISION("$Rev: 10386 $");

fire_target_behaviour::fire_target_behaviour() : targeting_behaviour(false) {}

fire_target_behaviour::~fire_target_behaviour() = default;

// Keys that change or explain the ammunition are used up here and come back as CMD_NO_CMD, so the
// aiming goes on; any other key is left to the base class. A key of -1 means that none has been
// read yet.
command_type fire_target_behaviour::next_command(int key)
{
    if (key == -1)
        key = next_key();

    switch (key)
    {
    case 14:  // Ctrl-N
    case '(': // 40
    case 16:  // Ctrl-P
    case ')': // 41
    {
        const int step = key == 14 || key == '(' ? 1 : -1;
        const int next = cycle_quiver_candidate(offered_slot, step);
        // With an empty order, or one holding just the current slot, the offer and both flags stay
        // as they were, so a cycling key that changes nothing does not count as a choice by the
        // player.
        if (next != offered_slot && next != -1)
        {
            offered_slot = next;
            from_inventory = false;
            ammo_chosen = true;
        }
        show_fire_prompt(*this);
        break;
    }
    case '?':
        show_targeting_keys_help();
        redraw_screen();
        show_fire_prompt(*this);
        break;
    case 'i':
    {
        std::string reason;
        const int slot = choose_throw_item(reason);
        // A refused or abandoned pick keeps the earlier offer, and the reason appears above the
        // redrawn prompt.
        if (slot != -1 && can_throw_pack_item(slot, reason))
        {
            offered_slot = slot;
            from_inventory = true;
            ammo_chosen = true;
            reason.clear();
        }
        show_fire_prompt(*this, reason);
        break;
    }
    default:
        return targeting_behaviour::next_command(key);
    }
    prompt_refreshed = true;
    return CMD_NO_CMD;
}

// Reading the flag also clears it, so one handled key is reported once.
bool fire_target_behaviour::prompt_needs_redraw()
{
    const bool answer = prompt_refreshed;
    prompt_refreshed = false;
    return answer;
}

void fire_target_behaviour::drop_ammo_choice() { ammo_chosen = false; }

// The first `width` visible characters of a colour-tagged text: tags do not
// count, and "<<" stands for one visible '<'.
static std::string cut_tagged_text(const std::string& text, int width)
{
    std::string out;
    int visible = 0;
    for (size_t i = 0; i < text.size();)
    {
        // The escape is tested before the tag, or "<<" would be taken for the start of one. Both
        // characters go out together, so a cut can't leave half an escape behind.
        if (text[i] == '<' && i + 1 < text.size() && text[i + 1] == '<')
        {
            if (visible >= width)
                break;
            out += "<<";
            ++visible;
            i += 2;
            continue;
        }
        // Tags are copied without a width test, so a closing tag right after the last fitting
        // character survives: "<w>a<<b</w>" at width 3 comes back whole, with a, < and b counted.
        // A '<' that has no '>' after it ends the text.
        if (text[i] == '<')
        {
            const size_t end = text.find('>', i);
            if (end == std::string::npos)
                break;
            out.append(text, i, end - i + 1);
            i = end + 1;
            continue;
        }
        if (visible >= width)
            break;
        out += text[i++];
        ++visible;
    }
    return out;
}

// Escapes '<' so that outside text is not read as colour tags.
static std::string escape_tags(const std::string& text) { return replace_all(text, "<", "<<"); }

void show_fire_prompt(const fire_target_behaviour& behaviour, const std::string& extra)
{
    const int slot = behaviour.offered_slot;
    const int next = cycle_quiver_candidate(slot, 1);
    // With no slot on offer, a non-empty order still yields its first entry, so the cycling keys
    // are advertised then too.
    const bool nothing_to_cycle = next == -1 || next == slot;

    // The clearing comes first, since it would otherwise wipe the extra message.
    mesclr();
    if (!extra.empty())
        mpr(extra);

    std::string line;
    if (slot == -1)
        line = "Firing ";
    else
    {
        switch (missile_launch_type(&you, you.weapon(0), you.inv[slot]))
        {
        case 1:
            line = "Firing ";
            break;
        case 2:
            line = "Throwing ";
            break;
        default:
            line = "Awkwardly throwing ";
            break;
        }
    }
    line += nothing_to_cycle ? "(i - inventory)" : "(i - inventory. (,) - cycle)";
    line += ": ";

    if (slot == -1)
        line += "<red>" + escape_tags(behaviour.no_item_reason) + "</red>";
    else
    {
        const char* colour = behaviour.from_inventory ? "lightgrey" : "w";
        line += std::string("<") + colour + ">"
                + escape_tags(item_name(you.inv[slot], DESC_INVENTORY_EQUIP)) + "</" + colour + ">";
    }

    // The cut is made last, on the complete mark-up, so that only visible characters count towards
    // the width of the message area.
    mpr_wrapped(cut_tagged_text(line, yorel_view.msg_size.x), MSGCH_PROMPT);
}

// Every negative answer of the menu is turned into -1, which is the value callers compare with.
int choose_throw_item(std::string& reason)
{
    if (inv_count() < 1)
    {
        reason = "You aren't carrying anything.";
        return -1;
    }
    const int slot = choose_inventory_item("Fire/throw which item? (* to show all)", 0,
                                           SELECT_THROWABLE, true, true, true, 0, -1, nullptr, 'f');
    if (slot < 0)
    {
        reason = "Nothing selected.";
        return -1;
    }
    return slot;
}

// The slot must be a real one, as it indexes the pack unchecked. On success the reason is left
// untouched.
bool can_throw_pack_item(int slot, std::string& reason)
{
    const item_record& item = you.inv[slot];
    // Only a cursed item of the weapon class is held back here; other things in the weapon slot
    // pass this test.
    if (slot == you.equip[EQ_WEAPON] && item.base_type == OBJ_WEAPONS && item_cursed(item))
    {
        reason = "That weapon is stuck to your hand!";
        return false;
    }
    if (item_is_worn(slot))
    {
        reason = "You are wearing that object!";
        return false;
    }
    return true;
}

bool cannot_fire_or_throw()
{
    switch (you.attribute[ATTR_CURRENT_FORM])
    {
    case TRAN_SPIDER:
    case TRAN_BLADE_HANDS:
    case TRAN_ICE_BEAST:
    case TRAN_DRAGON:
    case TRAN_BAT:
        stock_message(STOCK_PRESENT_FORM);
        return true;
    default:
        break;
    }

    // In a net a wielded blowgun is the one way through: without a ranged weapon the throw is
    // refused, and with another launcher the shot is. The blowgun user still has to pass the
    // berserk test below.
    if (you.attribute[ATTR_HELD])
    {
        const item_record* weapon = you.weapon(0);
        if (!weapon || !is_range_weapon(*weapon))
        {
            mpr("You cannot throw anything while held in a net!");
            return true;
        }
        if (weapon->sub_type != WPN_BLOWGUN)
        {
            mpr_literal(format_whole("You cannot shoot with your %s while held in a net!",
                                     item_name(*weapon, DESC_BASE_NAME).c_str()));
            return true;
        }
    }

    if (you.duration[DUR_BERSERKER])
    {
        stock_message(STOCK_TOO_BERSERK);
        return true;
    }
    return false;
}

int choose_missile_and_target(int slot, target_choice& target, bool magical)
{
    if (cannot_fire_or_throw())
    {
        flush_input_buffer(FLUSH_ON_FAILURE);
        return -1;
    }

    int answer = -1;
    {
        fire_target_behaviour behaviour;
        // The quiver's proposal is fetched even when a slot was given, which then replaces it. If
        // there is none, no_item_reason is what the prompt shows in red.
        behaviour.offered_slot = quiver_next_item(you.quiver, &behaviour.no_item_reason);
        if (slot != -1)
        {
            std::string reason;
            if (!can_throw_pack_item(slot, reason))
            {
                mpr(reason);
                return -1;
            }
            behaviour.offered_slot = slot;
        }

        show_fire_prompt(behaviour);
        print_current_target();
        choose_target(target, RESTRICT_NONE, TARG_ENEMY, -1, false, !magical, true, false, nullptr,
                      &behaviour, false);

        // This has to precede the use of the target, because a valid target may come back with no
        // ammunition on offer and the slot indexes you.inv below.
        if (behaviour.offered_slot == -1)
        {
            stock_message(STOCK_OK_THEN);
            return -1;
        }
        if (target.valid)
        {
            // The quiver also learns whether the player picked this ammunition or merely accepted
            // the offer.
            if (you.quiver)
                you.quiver->on_item_fired(you.inv[behaviour.offered_slot], behaviour.ammo_chosen);
            you.redraw_quiver = true;
            answer = behaviour.offered_slot;
        }
        else if (target.cancelled)
            stock_message(STOCK_OK_THEN);
    }

    if (answer != -1)
    {
        std::string reason;
        // The test is made on the final slot because the quiver's own proposal and the cycling
        // keys never went through it; only a slot passed in or picked with 'i' did.
        if (!can_throw_pack_item(answer, reason))
        {
            mpr(reason);
            return -1;
        }
    }
    return answer;
}

void throw_command(int slot)
{
    target_choice target;
    const int chosen = choose_missile_and_target(slot, target, false);
    if (chosen == -1)
        return;
    // The inscription is checked after aiming, since the item may have changed until then.
    if (!confirm_inscribed_action(you.inv[chosen], 'f'))
        return;
    beam bolt;
    throw_item(bolt, chosen, false, 0, &target);
}

// No target is chosen here: throw_item receives a null one. The pack is tested before the menu
// opens, so an empty pack gets its own message.
void fire_command()
{
    if (cannot_fire_or_throw())
    {
        flush_input_buffer(FLUSH_ON_FAILURE);
        return;
    }
    if (inv_count() < 1)
    {
        stock_message(STOCK_UNCARRYING);
        return;
    }
    std::string reason;
    const int slot = choose_throw_item(reason);
    if (slot == -1)
    {
        stock_message(STOCK_OK_THEN);
        return;
    }
    if (!can_throw_pack_item(slot, reason))
    {
        mpr(reason);
        return;
    }
    beam bolt;
    throw_item(bolt, slot, false, 0, nullptr);
}

int cycle_quiver_candidate(int slot, int step)
{
    std::vector<int> order;
    if (you.quiver)
        you.quiver->fire_order(order);
    if (order.empty())
        return -1;
    if (slot == -1)
        return order.front();
    const auto here = std::find(order.begin(), order.end(), slot);
    if (here == order.end())
        return order.front();
    const int n = static_cast<int>(order.size());
    const int at = static_cast<int>(here - order.begin());
    // Adding n keeps the left side of % from going negative when stepping back from the front:
    // with n = 3, at = 0 and step = -1 this gives 2 % 3 = 2, the last entry. From at = 2 with step
    // = 1 it gives 6 % 3 = 0. A single entry returns itself, which callers read as nothing to
    // cycle.
    return order[(at + step + n) % n];
}

bool item_is_quivered(const item_record& item)
{
    // The link is compared as a pack slot only once the position says that the item is in the
    // pack.
    return item.pos == ITEM_IN_INVENTORY && item.link == quiver_next_item(you.quiver, nullptr);
}
