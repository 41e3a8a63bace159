/*
 * Carries out Xom's direct acts on the player: a spell, a gift, mutations, confusion, draining or
 * torment, lightning, and the undoing of a death. Most acts test their conditions first and return
 * false before Xom speaks, so a refused act leaves no message; one that goes ahead speaks, writes
 * a note and changes the player. Gifts run from a chooser through two makers, which share the
 * chaos switch, the note and the refusal line. The death repair works from values its caller took
 * before the act, so these must be saved before any act that might kill.
 */
#include "religion/xom_player_acts.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "actions/interrupts.h"
#include "combat/beam.h"
#include "combat/ouch.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/acquire.h"
#include "item_rules/makeitem.h"
#include "item_rules/makeitem_armour.h"
#include "item_rules/makeitem_other.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "items/randart.h"
#include "magic/holy_word_torment.h"
#include "magic/spl-book.h"
#include "magic/spl-cast-perform.h"
#include "magic/spl-miscast.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/mon_messages.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/mon_tactics.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/player_resists.h"
#include "player/player_stats.h"
#include "player/stock_messages.h"
#include "player/transform.h"
#include "player_rules/mutate.h"
#include "player_rules/player_conditions.h"
#include "player_rules/transformation.h"
#include "religion/religion.h"
#include "religion/xom.h"
#include "religion/xom_acts.h"
#include "travel/running.h"
#include "world/env.h"
#include "world/feature_glyphs.h"
#include "world/los.h"
#include "world/radius_iterator.h"
#include "world/terrain.h"

REVISION("$Rev: 10473 $");

namespace
{
// Order matters here: the draw covers only the first entries, and a higher severity reaches
// further down. Moving an entry changes how severe Xom must be before it can come up.
const spell_type calm_spells[] = {
    SPELL_MAGIC_MAPPING, SPELL_DETECT_ITEMS, SPELL_SUMMON_BUTTERFLIES, SPELL_DETECT_CREATURES,
    SPELL_FLIGHT,        SPELL_SPIDER_FORM,  SPELL_STATUE_FORM,        SPELL_ICE_FORM,
    SPELL_DRAGON_FORM,   SPELL_NECROMUTATION,
};

// Drawn from the front like the calm list, but with no minimum reach: severity 1 can give only the
// first entry, blink, and severity 5 one of the first five. The whole list is open from severity
// 39.
const spell_type tense_spells[] = {
    SPELL_BLINK,
    SPELL_CONFUSING_TOUCH,
    SPELL_CAUSE_FEAR,
    SPELL_METABOLIC_ENGLACIATION,
    SPELL_DISPERSAL,
    SPELL_STONESKIN,
    SPELL_RING_OF_FLAMES,
    SPELL_DUVADIS_TOXIC_RADIANCE,
    SPELL_TUKIMAS_VORPAL_BLADE,
    SPELL_MAXWELLS_SILVER_HAMMER,
    SPELL_FIRE_BRAND,
    SPELL_FREEZING_AURA,
    SPELL_POISON_WEAPON,
    SPELL_STONEMAIL,
    SPELL_LETHAL_INFUSION,
    SPELL_EXCRUCIATING_WOUNDS,
    SPELL_WARP_WEAPON,
    SPELL_TUKIMAS_DANCE,
    SPELL_RECALL,
    SPELL_SUMMON_BUTTERFLIES,
    SPELL_SUMMON_SMALL_MAMMALS,
    SPELL_SUMMON_SCORPIONS,
    SPELL_SUMMON_SWARM,
    SPELL_FLIGHT,
    SPELL_SPIDER_FORM,
    SPELL_STATUE_FORM,
    SPELL_ICE_FORM,
    SPELL_DRAGON_FORM,
    SPELL_ANIMATE_DEAD,
    SPELL_SUMMON_WRAITHS,
    SPELL_SHADOW_CREATURES,
    SPELL_SUMMON_HORRIBLE_THINGS,
    SPELL_CALL_CANINE_FAMILIAR,
    SPELL_SUMMON_ICE_BEAST,
    SPELL_SUMMON_UGLY_THING,
    SPELL_CONJURE_BALL_LIGHTNING,
    SPELL_SUMMON_DRAGON,
    SPELL_DEATH_CHANNEL,
    SPELL_NECROMUTATION,
};

// Held as int rather than the unsigned type sizeof yields, because std::min and std::max in the
// spell choice need both arguments of one type.
constexpr int CALM_SPELLS = sizeof(calm_spells) / sizeof(calm_spells[0]);
constexpr int TENSE_SPELLS = sizeof(tense_spells) / sizeof(tense_spells[0]);
// Adding or removing a spell stops the build until the count is updated here too, a reminder that
// the list length also caps the draw.
static_assert(CALM_SPELLS == 10, "ten calm spells");
static_assert(TENSE_SPELLS == 39, "thirty-nine tense spells");

// Names the spells that are refused unless a plain weapon is in hand. Tukima's dance is left out,
// since it has a looser test of its own.
bool is_weapon_spell(spell_type spell)
{
    switch (spell)
    {
    case SPELL_TUKIMAS_VORPAL_BLADE:
    case SPELL_FIRE_BRAND:
    case SPELL_FREEZING_AURA:
    case SPELL_LETHAL_INFUSION:
    case SPELL_POISON_WEAPON:
    case SPELL_WARP_WEAPON:
    case SPELL_MAXWELLS_SILVER_HAMMER:
    case SPELL_EXCRUCIATING_WOUNDS:
        return true;
    default:
        return false;
    }
}

// Maps a spell to the form it gives; TRAN_NONE means the spell changes no shape, and the caller
// then skips the form test.
int spell_form(spell_type spell)
{
    switch (spell)
    {
    case SPELL_SPIDER_FORM:
        return TRAN_SPIDER;
    case SPELL_STATUE_FORM:
        return TRAN_STATUE;
    case SPELL_ICE_FORM:
        return TRAN_ICE_BEAST;
    case SPELL_DRAGON_FORM:
        return TRAN_DRAGON;
    case SPELL_NECROMUTATION:
        return TRAN_LICH;
    default:
        return TRAN_NONE;
    }
}

// A weapon spell needs a plain weapon (or staff) in hand: no artefact, no
// launcher, no brand.
bool wields_plain_weapon()
{
    if (!player_wielding_weapon_or_staff())
        return false;
    const item_record* weapon = you_weapon();
    return weapon && !is_artefact(*weapon) && !is_range_weapon(*weapon) &&
           weapon_brand_of(*weapon) == 0;
}

// Decides before anything is said or cast whether the drawn spell would be pointless or impossible
// now. A refusal ends the act; no second spell is drawn in its place.
bool spell_refused(spell_type spell)
{
    if (is_weapon_spell(spell) && !wields_plain_weapon())
        return true;
    // Any wielded weapon or staff will do here, branded ones and artefacts included, unlike for
    // the spells above.
    if (spell == SPELL_TUKIMAS_DANCE && !player_wielding_weapon_or_staff())
        return true;
    if (spell == SPELL_MAGIC_MAPPING || spell == SPELL_DETECT_ITEMS)
    {
        // The more of the level is known, the less use a mapping or detecting spell is. Up to 80
        // percent explored it is never refused on this ground; at 90 percent it is refused nine
        // times in ten.
        const int explored = level_explored_percent(false);
        if (explored > 80 && x_in_y_chance(explored, 100))
            return true;
    }
    if (player_cannot_use_spell(spell))
        return true;
    const int form = spell_form(spell);
    if (form != TRAN_NONE && !transform_player(0, form, true, true))
        return true;
    return false;
}
} // namespace

bool xom_cast_spell(int severity, int tension)
{
    // Raised to at least 1 so that the draw below has an entry to choose from, even at severity 0.
    int n = std::max(severity, 1);
    spell_type spell;
    if (tension > 0)
    {
        n = std::min(n, TENSE_SPELLS);
        spell = tense_spells[random2(n)];
    }
    else
    {
        // With no tension the reach is at least three or four entries, by a coin flip, and at most
        // the ten there are. Severity 1 thus draws among the first three or four, severity 7 among
        // the first seven.
        n = std::min(std::max(n, 3 + (coinflip() ? 1 : 0)), CALM_SPELLS);
        spell = calm_spells[random2(n)];
    }
    if (spell_refused(spell))
        return false;

    xom_speaks_for("spell effect");
    xom_note(xom_note_cut(std::string("cast spell '") + spell_name_of(spell) + "'", 100), tension);
    perform_spell(spell, severity, false);
    return true;
}

void xom_chaos_brand_switch(int item_index)
{
    // Callers may pass the "no item" index, which must not be used to look into the item array.
    if (item_index == NON_ITEM)
        return;
    item_record& item = mitm[item_index];
    if (item.base_type != OBJ_WEAPONS || is_range_weapon(item) || is_unrandom_artefact(item) ||
        is_fixed_artefact(item))
    {
        return;
    }
    // An unbranded weapon stays unbranded: this replaces a brand and doesn't add one.
    if (one_chance_in(5) || weapon_brand_of(item) == 0)
        return;
    // A random artefact keeps its brand among its artefact properties, an ordinary weapon in its
    // special field, so the write has to go where this kind of item is read from.
    if (is_random_artefact(item))
        artefact_set_property(item, RAP_BRAND, SPWPN_CHAOS);
    else
        item.special = SPWPN_CHAOS;
}

namespace
{
bool on_deep_liquid() { return is_deep_liquid_feature(grd(you.pos())); }

void never_mind() { god_speaks(GOD_XOM, "\"No, never mind.\""); }

void note_gift(int item_index)
{
    xom_note(xom_note_cut("god gift: " + item_name(mitm[item_index], DESC_PLAIN), 100));
}
} // namespace

// Leaves at once and silently over deep water or lava, before an item is made. The other gift
// maker creates its item first and then lets it sink with a message.
void xom_gift_item(int item_class)
{
    if (on_deep_liquid())
        return;
    int item_index = NON_ITEM;
    yorel_state.enter_god_action(GOD_XOM, false);
    acquirement_menu(static_cast<item_class_type>(item_class), GOD_XOM, false, &item_index);
    yorel_state.leave_god_action(GOD_XOM);
    // The index was set to NON_ITEM before the call, so finding it still there means acquirement
    // produced nothing.
    if (item_index == NON_ITEM)
    {
        never_mind();
        return;
    }
    xom_chaos_brand_switch(item_index);
    note_gift(item_index);
    halt_running();
}

void xom_god_gift(int item_class, int item_type, int item_level)
{
    yorel_state.enter_god_action(GOD_XOM, false);
    int item_index =
        create_item(1, item_class, item_type, true, item_level, ITEM_RACE_RANDOM, 0, 0, GOD_XOM);
    // The sinking item is destroyed and its index cleared, so the code below takes the same path
    // as for an item that could not be made. In silence the splash is left out, but Xom's snicker
    // is still heard.
    if (item_index != NON_ITEM && on_deep_liquid())
    {
        if (!square_silenced(you.pos()))
            mpr(item_fall_sound(grd(you.pos())), MISCAST_SOUND_CHANNEL);
        god_message(" snickers.", GOD_XOM);
        destroy_item(item_index, true);
        item_index = NON_ITEM;
    }
    if (item_index == NON_ITEM)
        never_mind();
    else
    {
        xom_chaos_brand_switch(item_index);
        note_gift(item_index);
        // A copy of the index goes to the placing call and is tested afterwards, as the item may
        // not end up under the index it was created with. The brand and the note are done before
        // this, while the first index is still good.
        int placed = item_index;
        copy_item_to_cell(placed, you.pos());
        if (placed != NON_ITEM)
            mitm[placed].inscription = "god gift";
        stock_message(STOCK_SOMETHING_APPEARS);
        halt_running();
    }
    yorel_state.leave_god_action(GOD_XOM);
}

namespace
{
bool slot_cursed(equipment_type eq)
{
    const item_record* item = you_slot_item(eq);
    return item && item_cursed(*item);
}

// Stage one: a gift fitting what the player wears or wields, only while
// monsters threaten; false when nothing was given.
bool fitting_gift(int severity)
{
    // The tests run in order and the first that passes ends the search. A lost coin flip moves on
    // to the next one, so a player with several cursed items may get a gift for a later slot, or
    // none from this stage.
    const item_record* weapon = you_weapon();
    const int level = 3 * severity;
    if (coinflip() && weapon && item_cursed(*weapon))
    {
        xom_speaks_for("cursed gift");
        if (coinflip())
            xom_god_gift(weapon->base_type, weapon->sub_type, level);
        else
            xom_gift_item(weapon->base_type);
        return true;
    }
    if (coinflip() && slot_cursed(EQ_GLOVES))
    {
        xom_speaks_for("cursed gift");
        xom_god_gift(OBJ_JEWELLERY, get_random_ring_type(), level);
        return true;
    }
    if (coinflip() && slot_cursed(EQ_AMULET))
    {
        xom_speaks_for("cursed gift");
        xom_god_gift(OBJ_JEWELLERY, get_random_amulet_type(), level);
        return true;
    }
    if (coinflip() && (slot_cursed(EQ_LEFT_RING) || slot_cursed(EQ_RIGHT_RING)))
    {
        xom_speaks_for("ring gift");
        xom_god_gift(OBJ_JEWELLERY, get_random_ring_type(), level);
        return true;
    }
    if (one_chance_in(5) && weapon)
    {
        xom_speaks_for("weapon gift");
        int item_class;
        // Gives a different class from the one in hand: a weapon holder gets a staff nine times in
        // ten and a miscellaneous item otherwise, a staff holder a weapon or a miscellaneous item.
        // With anything else wielded, the three classes are equally likely.
        if (weapon->base_type == OBJ_WEAPONS)
            item_class = one_chance_in(10) ? OBJ_MISCELLANY : OBJ_STAVES;
        else if (weapon->base_type == OBJ_STAVES)
            item_class = one_chance_in(10) ? OBJ_MISCELLANY : OBJ_WEAPONS;
        else
        {
            const int draw = random2(3);
            item_class = draw == 0 ? OBJ_WEAPONS : draw == 1 ? OBJ_STAVES : OBJ_MISCELLANY;
        }
        // Severity 64 gives acquirement one time in four; from 256 on it is certain. Otherwise an
        // item of the class is made at the level.
        if (x_in_y_chance(severity, 256))
            xom_gift_item(item_class);
        else
            xom_god_gift(item_class, OBJ_RANDOM, level);
        return true;
    }
    return false;
}
} // namespace

bool xom_choose_gift(int severity)
{
    bool given = false;
    if (coinflip() && monsters_threaten_player())
    {
        yorel_state.enter_god_action(GOD_XOM, false);
        given = fitting_gift(severity);
        yorel_state.leave_god_action(GOD_XOM);
    }
    if (given)
        return true;

    // Reached when the first stage was skipped or gave nothing. It needs no threatening monsters,
    // only a cursed cloak and a coin flip.
    if (coinflip() && slot_cursed(EQ_CLOAK))
    {
        xom_speaks_for("armour gift");
        const int type = one_chance_in(10) ? ARM_CLOAK : random_body_armour_type(2 * severity);
        xom_god_gift(OBJ_ARMOUR, type, 3 * severity);
        return true;
    }

    xom_speaks_for("general gift");
    if (x_in_y_chance(severity, 256))
    {
        // The draw below counts eight classes by a plain number, so it must change together with
        // this list.
        static const int classes[] = {OBJ_WEAPONS, OBJ_ARMOUR, OBJ_JEWELLERY, OBJ_BOOKS,
                                      OBJ_STAVES,  OBJ_FOOD,   OBJ_MISCELLANY, OBJ_GOLD};
        yorel_state.enter_god_action(GOD_XOM, false);
        xom_gift_item(classes[random2(8)]);
        yorel_state.leave_god_action(GOD_XOM);
    }
    else
        xom_god_gift(OBJ_RANDOM, OBJ_RANDOM, 3 * severity);
    more_prompt();
    return true;
}

// Returns true if at least one mutation took. The speech, the note and the loss of hit points come
// before the attempts, so a false result here doesn't mean that nothing happened to the player.
bool xom_give_mutations(bool good)
{
    if (!you.can_safely_mutate())
        return false;

    xom_speaks_for(good ? "good mutations" : "random mutations");
    const int count = 1 + random2(4);
    xom_note(std::string("give mutation") + (count >= 2 ? "s" : ""));
    mpr("Your body is suffused with distortional energy.");

    // Leaves between 1 and the current hit points, so this step alone can't kill: from 20 it sets
    // 1 to 20.
    player_set_hp(1 + random2(you.hp), false);
    player_clamp_hp(you.hp_max / 2, true);

    // Only random mutations given by a nasty Xom are allowed to be fatal.
    const bool non_fatal = good || !xom_is_nasty();
    bool any = false;
    bool fail_message = true;
    for (int i = 0; i < count; ++i)
    {
        const bool took = mutate(good ? MUT_RANDOM_GOOD : MUT_RANDOM_XOM, fail_message, false, true,
                                 false, false, non_fatal);
        if (took)
            any = true;
        else
            fail_message = false;
    }
    return any;
}

bool xom_confuse_player(int severity)
{
    // Unless Xom is nasty, one dangerous square among the eight neighbours refuses the act, since
    // a confused player could stumble into it. The player's own square is not tested.
    if (!xom_is_nasty())
    {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
            {
                const coord_def cell = you.pos() + coord_def(dx, dy);
                if ((dx || dy) && in_bounds(cell) && grid_dangerous_for_player(grd(cell)))
                    return false;
            }
    }

    // Confusion is tried before the speech, for 1 to severity turns' worth, so a player who can't
    // be confused hears nothing. Severity must be at least 1 for the draw.
    if (!player_confuse(1 + random2(severity), true))
        return false;

    xom_speaks_for("confusion");
    bool monsters_too = false;
    if (coinflip())
    {
        for (int i = 0; i < MAX_MONSTERS; ++i)
        {
            monsters& mon = menv[i];
            // Living monsters of a confusable kind that see the player are taken, but one in
            // twenty of them is spared.
            if (!mon.alive() || !sees_target_index(mon, MHITYOU) ||
                !mons_type_is_confusable(mon.type) || one_chance_in(20))
            {
                continue;
            }
            monsters_too = true;
            if (add_enchantment(mon, monster_enchantment(ENCH_CONF, 0, KC_FRIENDLY, random2(severity))))
                monster_message(mon, " looks rather confused.");
        }
    }
    xom_note(std::string("confusion") + (monsters_too ? " (+ monsters)" : ""));
    return true;
}

// One time in four this drains, otherwise it torments. If the chosen one is refused, the other
// isn't tried and the act returns false.
bool xom_draining_or_torment(int severity)
{
    const std::string speech = xom_effect_text("draining or torment");
    const bool nasty = xom_is_nasty();

    if (one_chance_in(4))
    {
        // Without nastiness a player with no experience is spared, as there is nothing to drain.
        if (player_res_negative_energy() > 2 || (!nasty && you.experience == 0))
            return false;
        god_speaks(GOD_XOM, speech);
        drain_experience(true);
        for (int i = 0; i < 2; ++i)
            if (random2(severity) > 3 && (nasty || you.experience > 0))
                drain_experience(true);
        xom_note("draining");
        return true;
    }

    if (player_res_torment())
        return false;
    god_speaks(GOD_XOM, speech);
    torment_player(0, TORMENT_XOM);
    // The hit points are those left after the torment, so the note has to follow it.
    xom_note("torment (" + std::to_string(you.hp) + "/" + std::to_string(you.hp_max) + " hp)");
    return true;
}

bool xom_divine_lightning()
{
    if (!monsters_threaten_player())
        return false;
    bool near_foe = false;
    // Xom strikes only when a living monster that isn't peaceful stands within two squares, so
    // that the blast has someone to hit besides the player. The loop stops at the first one found.
    for (radius_iterator ri(you.pos(), 2, true, true, true); ri && !near_foe; ++ri)
    {
        const int index = mgrd(*ri);
        if (index != NON_MONSTER && menv[index].alive() && !monster_is_peaceful(menv[index]))
            near_foe = true;
    }
    if (!near_foe)
        return false;

    // The weaker the player, the likelier the ward. The draw runs from 0 to 200, so 50 hit points
    // are warded in 151 cases of 201, exactly 200 in one, and more than 200 in none.
    const bool protect = random2(201) >= you.hp;
    if (protect)
        you.attribute[ATTR_LIGHTNING_WARD] = 1;

    god_speaks(GOD_XOM, "The area is suffused with divine lightning!");

    beam bolt;
    bolt.flavour = BEAM_ELECTRICITY;
    bolt.colour = LIGHTCYAN;
    bolt.glyph = static_cast<unsigned>(display_char_glyph(DCHAR_FIRED_BURST));
    bolt.damage = dice_def(3, 30);
    bolt.ex_size = 2;
    bolt.is_explosion = true;
    bolt.killer = KILL_MISC;
    bolt.firer_index = NON_MONSTER;
    bolt.name = "blast of lightning";
    // This text is compared with the escaped death's cause after the blast; change both together
    // or the rescue below won't recognise its own lightning.
    bolt.cause_text = "Xom's lightning strike";
    // Source and target are both the player's square, so the explosion is centred there.
    bolt.source = you.pos();
    bolt.target = you.pos();
    bolt.explode(true, false);

    // The ward must last through the explosion and be cleared straight after it, or it would go on
    // protecting against later lightning.
    if (protect)
    {
        mpr("Your divine protection wanes.");
        you.attribute[ATTR_LIGHTNING_WARD] = 0;
    }

    if (you.escaped_death_cause == DEATH_WILD_MAGIC && you.escaped_death_aux == "Xom's lightning strike")
    {
        you.hp = 1;
        reset_turn_damage_record(you);
    }

    xom_note(std::string("divine lightning") + (protect ? " (protected)" : ""));
    return true;
}

namespace
{
// Whether the escaped death's cause fits what the player's state shows; a
// cause that does not was a weird death.
bool death_is_weird()
{
    // For lava or water the death is weird when the square isn't deadly, and for a stat death when
    // that stat is above zero. For other causes it is the reverse: a deadly square or a stat at
    // zero would have explained the death better, so the given cause looks odd.
    const bool deadly = feat_is_deadly(grd(you.pos()));
    switch (you.escaped_death_cause)
    {
    case DEATH_LAVA:
    case DEATH_WATER:
        return !deadly;
    case DEATH_STUPIDITY:
        return you.stat_int > 0;
    case DEATH_WEAKNESS:
        return you.stat_str > 0;
    case DEATH_CLUMSINESS:
        return you.stat_dex > 0;
    case DEATH_LEAVING:
    case DEATH_WINNING:
    case DEATH_QUITTING:
        return true;
    default:
        if (you.escaped_death_cause >= NUM_DEATH_CAUSES)
            return true;
        return deadly || you.stat_str <= 0 || you.stat_int <= 0 || you.stat_dex <= 0;
    }
}

int mutation_level(int mutation) { return you.mutations[mutation]; }
} // namespace

// Works in order: hit points, then the mutations that lowered dexterity or strength, then stats
// still at zero or below, then the stat maxima, and last the square. Nothing is done unless a
// death was escaped, a cause was recorded or the player counts as dead.
void xom_death_handling(int hp, int strength, int intelligence, int dexterity,
                        const FixedVector<unsigned char, NUM_MUTATIONS>& old)
{
    if (!you.did_escape_death() && you.escaped_death_aux.empty() && !player_is_dead())
        return;

    const char* act = death_is_weird() ? "weird death" : "accidental homicide";
    mpr("You die...");
    xom_speaks_for(act);
    xom_speaks_for("resurrection");

    // The old hit points are capped at the present maximum, which the act may have lowered: 40
    // before and a maximum of 35 now gives 35.
    if (you.hp < 1)
        you.hp = std::min(hp, you.hp_max);

    // Levels gained since the act are taken back and lost ones returned, but no further than the
    // old level and only until dexterity is above zero. A failed change breaks its loop, which
    // would otherwise repeat for ever.
    if (you.stat_dex <= 0)
    {
        static const int stiff[] = {MUT_GREY2_SCALES, MUT_METALLIC_SCALES, MUT_YELLOW_SCALES,
                                    MUT_RED2_SCALES, MUT_STRONG_STIFF};
        for (const int mutation : stiff)
            while (you.stat_dex <= 0 && mutation_level(mutation) > old[mutation])
                if (!remove_mutation(mutation, true, true, true))
                    break;
        while (you.stat_dex <= 0 && mutation_level(MUT_FLEXIBLE_WEAK) < old[MUT_FLEXIBLE_WEAK])
            if (!mutate(MUT_FLEXIBLE_WEAK, true, true, true))
                break;
    }
    // Uses the same pair of mutations as the dexterity repair but moves them only towards their
    // old levels, so neither block can push past what the player had before.
    if (you.stat_str <= 0)
    {
        while (mutation_level(MUT_FLEXIBLE_WEAK) > old[MUT_FLEXIBLE_WEAK])
            if (!remove_mutation(MUT_FLEXIBLE_WEAK, true, true, true))
                break;
        while (mutation_level(MUT_STRONG_STIFF) < old[MUT_STRONG_STIFF])
            if (!mutate(MUT_STRONG_STIFF, true, true, true))
                break;
    }

    struct stat_repair
    {
        // A reference, so the loop below writes straight into the player's stat.
        int8_t& stat;
        int old_value;
        int weakening, strengthening;
    };
    stat_repair repairs[] = {
        {you.stat_str, strength, MUT_WEAK, MUT_STRONG},
        {you.stat_int, intelligence, MUT_DOPEY, MUT_CLEVER},
        {you.stat_dex, dexterity, MUT_CLUMSY, MUT_AGILE},
    };
    for (stat_repair& r : repairs)
    {
        while (r.stat <= 0)
        {
            // Tries the strengthening mutation only while the levels are worse than before the
            // act: weak now at 2 and formerly at 1 allows one. When that no longer applies or
            // fails, the old value is written back, and the break ends the loop even if that value
            // is itself not above zero.
            if ((mutation_level(r.weakening) > old[r.weakening] ||
                 mutation_level(r.strengthening) < old[r.strengthening]) &&
                mutate(r.strengthening, true, true, true))
            {
                continue;
            }
            r.stat = static_cast<int8_t>(r.old_value);
            break;
        }
    }
    // Keeps the maxima from standing below the repaired stats.
    you.stat_str_max = std::max(you.stat_str_max, you.stat_str);
    you.stat_int_max = std::max(you.stat_int_max, you.stat_int);
    you.stat_dex_max = std::max(you.stat_dex_max, you.stat_dex);

    // Done last: the player is alive again but may still stand in the lava or water that killed
    // them, so they are moved off it.
    if (feat_is_deadly(grd(you.pos())))
        you.teleport(true, false);
}
