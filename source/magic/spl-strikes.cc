/*
 * Turns a spell's power into harm for one monster, or into poison on the wielded missiles.
 * Airstrike and Smiting look up the monster on the cell and hand strike_monster a closure that
 * rolls the damage, so both share one order of confirmation, conducts, message, hurt and wound
 * report. Sandblast leaves the shot to zap_bolt and settles the cost in rocks afterwards. Poison
 * Ammunition works on the weapon slot and touches no monster.
 */
#include "magic/spl-strikes.h"

#include <functional>
#include <string>

#include "actions/movement.h"
#include "actions/target_choice.h"
#include "combat/beam.h"
#include "combat/beam_enchant.h"
#include "combat/zap.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/pack_quantity.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "monster_rules/mon-stuff.h"
#include "monster_rules/mon_behaviour.h"
#include "monster_rules/mon_names.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "player/quiver.h"
#include "player/stock_messages.h"
#include "religion/conduct.h"

REVISION("$Rev: 10611 $");

// The frame of a direct attack on one monster: the confirmation, the
// conducts recorded but held back, the announcement, then the damage (drawn
// only once the attack goes ahead). The triggers apply the god conducts as
// they go out of scope, after the damage. False when the player stopped.
static bool strike_monster(monsters& mon, const char* before, const char* after,
                           const std::function<int()>& damage)
{
    conduct_trigger conducts[3];
    // Held back from the start, so that leaving at the confirmation below ends their scope without
    // effect.
    disable_conduct_triggers(conducts);

    if (confirm_attack_on_monster(mon, false, you.pos()))
        return false;

    record_attack_conducts(conducts, mon, true);
    mpr_literal(before + monster_name(mon, DESC_NOCAP_THE) + after);
    monster_event(mon, MEV_ANNOY, MHITYOU, you.pos(), true);
    alert_mimic(mon);

    enable_conduct_triggers(conducts);
    mon.hurt(&you, damage(), BEAM_MISSILE, true);
    // The blow may have killed it, and the wound report is for survivors.
    if (mon.alive())
        monster_wound_message(mon);
    return true;
}

bool cast_airstrike(int power, const target_choice& target)
{
    monsters* mon = monster_at(target.target);
    if (!mon)
    {
        stock_message(STOCK_SPELL_FIZZLES);
        return false;
    }
    return strike_monster(*mon, "The air twists around and strikes ", "!",
                          [mon, power]
                          {
                              // At power 100 the bound is at most 3 + 99 / 6 + 99 / 7 = 33, so the
                              // roll gives 8 to 40 before flight and armour.
                              const int a = random2(4);
                              const int b = random2(power);
                              const int c = random2(power);
                              int hurted = random2(a + b / 6 + c / 7) + 8;
                              if (monster_flight_kind(*mon, true))
                                  hurted = hurted * 3 / 2;
                              // Armour comes off after the flight bonus and is not scaled by it; a
                              // larger armour roll ends as 0 damage.
                              hurted -= random2(mon->ac + 1);
                              return hurted < 0 ? 0 : hurted;
                          });
}

bool cast_smiting(int power, const coord_def& target)
{
    monsters* mon = monster_at(target);
    if (!mon)
    {
        mpr("There's nothing there!");
        return true;
    }
    // Multiplying before dividing keeps the precision: at power 100 the top draw gives 99 * 33 /
    // 191 = 17, so 7 to 24 damage.
    return strike_monster(*mon, "You smite ", "!",
                          [power] { return 7 + random2(power) * 33 / 191; });
}

bool cast_sandblast(int power, beam& bolt)
{
    const bool rocks = wielding_rocks();
    const bool fired =
        zap_bolt(rocks ? ZAP_ROCKY_BLAST : ZAP_BLAST_OF_SAND, power, bolt, true, nullptr);
    // A zap that did not fire costs no rock.
    if (fired && rocks)
        reduce_inventory_quantity(you.equip[EQ_WEAPON], 1, false);
    return fired;
}

void cast_poison_ammunition()
{
    item_record* ammo = you.slot_item(EQ_WEAPON);
    // The brand test also turns away missiles that are poisoned or otherwise branded already.
    if (!ammo || ammo->base_type != OBJ_MISSILES || ammo->special != SPMSL_NORMAL
        || ammo->sub_type == MI_STONE || ammo->sub_type == MI_LARGE_ROCK
        || ammo->sub_type == MI_SLING_BULLET || ammo->sub_type == MI_THROWING_NET)
    {
        stock_message(STOCK_NOTHING_HAPPENS);
        return;
    }

    // The quiver keeps firing the changed stack.
    preserve_quiver_slots keep_quiver;
    // Taken before the brand is set, so the message names the stack as it was.
    const std::string name = item_name(*ammo, DESC_CAP_YOUR);
    if (!set_item_ego_type(*ammo, OBJ_MISSILES, SPMSL_POISONED))
    {
        stock_message(STOCK_NOTHING_HAPPENS);
        return;
    }
    mpr_literal(format_whole("%s %s covered in a thin film of poison.", name.c_str(),
                             ammo->quantity == 1 ? "is" : "are"));
    you.redraw_weapon = true;
}
