// Curses, racial makes, brands and egos, nets, blessing, and the room left
// for enchanting and recharging.
#include <gtest/gtest.h>

#include "item_rules/item_curses.h"
#include "test_items.h"

#include "foundation/stuff.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/itemprop_tables.h"
#include "player/player.h"

namespace
{
// Every test here works on the global player record `you` as well as on local items, so state left
// by one case could change the next. Rebuilding the item index and resetting the player in SetUp
// lets the cases run alone or in any order.
class ItemBrands : public testing::Test
{
protected:
    void SetUp() override
    {
        build_item_prop_index();
        reset_player_record(you);
    }
};

// By brand or ego first, as most cases here read.
item_record branded(item_class_type cls, int sub, int special, uint32_t flags = 0)
{
    // make_item takes the flags before the special, the reverse of this helper's own order. Both
    // are integers, so swapping them by mistake would still compile.
    return make_item(cls, sub, flags, special);
}

// Puts the item into pack slot `slot`, as the pack keeps it.
item_record& put_in_pack(const item_record& item, int slot)
{
    // The whole-item copy comes first because it overwrites pos and link, which are then set to
    // the pack's own values. The slot must be a valid pack index. The returned reference is the
    // slot itself, so a test that changes it changes what the player carries.
    you.inv[slot] = item;
    you.inv[slot].pos = ITEM_IN_INVENTORY;
    you.inv[slot].link = static_cast<int16_t>(slot);
    return you.inv[slot];
}
} // namespace

TEST_F(ItemBrands, CursingAndUncursing)
{
    item_record floor = make_item(OBJ_WEAPONS, WPN_MACE);
    do_curse_item(floor, true);
    EXPECT_TRUE(item_cursed(floor));
    EXPECT_FALSE(item_known_cursed(floor)); // quiet: the player did not see it
    do_uncurse_item(floor);
    EXPECT_FALSE(item_cursed(floor));

    // The item was just uncursed, so this is a real change. Without the quiet argument the curse
    // also becomes known to the player.
    do_curse_item(floor, false);
    EXPECT_TRUE(item_known_cursed(floor));
    EXPECT_FALSE(item_known_uncursed(floor));

    // Cursing a cursed item changes nothing, not even the curse knowledge.
    item_record secret = branded(OBJ_ARMOUR, ARM_CLOAK, 0, ISFLAG_CURSED);
    do_curse_item(secret, false);
    // Comparing the whole flag word, not just the curse bit, shows that no knowledge bit was
    // added, even though the call was not quiet.
    EXPECT_EQ(secret.flags, uint32_t{ISFLAG_CURSED});

    // The wielded weapon redraws on both changes.
    item_record& wielded = put_in_pack(make_item(OBJ_WEAPONS, WPN_DAGGER), 4);
    // Equipment slots hold pack indices, so 4 must match the slot given to put_in_pack for the
    // item to count as wielded.
    you.equip[EQ_WEAPON] = 4;
    do_curse_item(wielded, false);
    EXPECT_TRUE(you.redraw_weapon);
    // The redraw flag stays set until someone clears it. Clearing it here makes the next check
    // prove that uncursing raises it on its own.
    you.redraw_weapon = false;
    do_uncurse_item(wielded);
    EXPECT_TRUE(you.redraw_weapon);

    // A pack item that is not the weapon leaves the weapon display alone.
    you.redraw_weapon = false;
    // Slot 5 is used while the weapon slot still points at 4, so this dagger is the same kind as
    // the wielded one but is merely carried.
    item_record& carried = put_in_pack(make_item(OBJ_WEAPONS, WPN_DAGGER), 5);
    do_curse_item(carried, false);
    do_uncurse_item(carried);
    EXPECT_FALSE(you.redraw_weapon);
}

TEST_F(ItemBrands, RacialMakeByKind)
{
    // Each row asks for one racial make on one kind of item, and `changes` tells whether
    // set_equip_race should accept it. Neighbouring rows often pair an accepted kind with a
    // refused one of the same weapon group: an elven spear is allowed, an elven halberd is not.
    struct
    {
        item_class_type cls;
        int sub;
        uint32_t race;
        bool changes;
    } cases[] = {
        {OBJ_WEAPONS, WPN_ANKUS, ISFLAG_ORCISH, false}, // past the racial kinds
        {OBJ_ARMOUR, ARM_CRYSTAL_PLATE_MAIL, ISFLAG_ELVEN, false},
        {OBJ_WEAPONS, WPN_SPEAR, ISFLAG_ELVEN, true},
        {OBJ_WEAPONS, WPN_HALBERD, ISFLAG_ELVEN, false},
        {OBJ_WEAPONS, WPN_WHIP, ISFLAG_ELVEN, true},
        {OBJ_WEAPONS, WPN_MACE, ISFLAG_ELVEN, false},
        {OBJ_WEAPONS, WPN_SCIMITAR, ISFLAG_ELVEN, true},
        {OBJ_WEAPONS, WPN_GREAT_SWORD, ISFLAG_ELVEN, false},
        {OBJ_WEAPONS, WPN_HAND_AXE, ISFLAG_ELVEN, false},
        {OBJ_WEAPONS, WPN_CROSSBOW, ISFLAG_ELVEN, false},
        {OBJ_WEAPONS, WPN_BOW, ISFLAG_ELVEN, true},
        {OBJ_WEAPONS, WPN_FALCHION, ISFLAG_DWARVEN, true},
        {OBJ_WEAPONS, WPN_SCIMITAR, ISFLAG_DWARVEN, false},
        {OBJ_WEAPONS, WPN_SPEAR, ISFLAG_DWARVEN, false},
        {OBJ_WEAPONS, WPN_CLUB, ISFLAG_DWARVEN, false},
        {OBJ_WEAPONS, WPN_CROSSBOW, ISFLAG_DWARVEN, true},
        {OBJ_WEAPONS, WPN_HAND_AXE, ISFLAG_DWARVEN, true},
        {OBJ_WEAPONS, WPN_QUICK_BLADE, ISFLAG_ORCISH, false},
        {OBJ_WEAPONS, WPN_LONGBOW, ISFLAG_ORCISH, false},
        {OBJ_WEAPONS, WPN_BOW, ISFLAG_ORCISH, true},
        {OBJ_MISSILES, MI_BOLT, ISFLAG_ELVEN, false},
        {OBJ_MISSILES, MI_ARROW, ISFLAG_ELVEN, true},
        {OBJ_MISSILES, MI_NEEDLE, ISFLAG_DWARVEN, false},
        {OBJ_MISSILES, MI_BOLT, ISFLAG_DWARVEN, true},
        {OBJ_MISSILES, MI_STONE, ISFLAG_ORCISH, false}, // past the racial kinds
        {OBJ_ARMOUR, ARM_CAP, ISFLAG_ORCISH, false},
        {OBJ_ARMOUR, ARM_HELMET, ISFLAG_ORCISH, true},
        {OBJ_ARMOUR, ARM_HELMET, ISFLAG_ELVEN, false},
        {OBJ_ARMOUR, ARM_SPLINT_MAIL, ISFLAG_ELVEN, false},
        {OBJ_ARMOUR, ARM_CHAIN_MAIL, ISFLAG_ELVEN, true},
        {OBJ_ARMOUR, ARM_LEATHER_ARMOUR, ISFLAG_DWARVEN, false},
        {OBJ_ARMOUR, ARM_RING_MAIL, ISFLAG_DWARVEN, true},
        {OBJ_POTIONS, 0, ISFLAG_ELVEN, false},
    };
    for (const auto& c : cases)
    {
        // The item starts with a make other than the one asked for, so acceptance and refusal give
        // different results. An elven arrow starts orcish and ends elven; an elven bolt starts
        // orcish and stays so.
        item_record item =
            branded(c.cls, c.sub, 0, c.race == ISFLAG_ORCISH ? ISFLAG_DWARVEN : ISFLAG_ORCISH);
        const uint32_t before = get_item_race_flags(item);
        set_equip_race(item, c.race);
        EXPECT_EQ(get_item_race_flags(item), c.changes ? c.race : before)
            << c.cls << "/" << c.sub << " race " << std::hex << c.race;
    }

    // Plain (0) is always allowed for the racial kinds, never for others.
    item_record orcish = branded(OBJ_WEAPONS, WPN_CLUB, 0, ISFLAG_ORCISH);
    set_equip_race(orcish, 0);
    EXPECT_EQ(get_item_race_flags(orcish), 0u);
    item_record ankus = branded(OBJ_WEAPONS, WPN_ANKUS, 0, ISFLAG_ORCISH);
    set_equip_race(ankus, 0);
    EXPECT_EQ(get_item_race_flags(ankus), uint32_t{ISFLAG_ORCISH});
}

TEST_F(ItemBrands, LookBitsAndTheirAssertions)
{
    // The item begins with a curse and another look, to show that setting the new look replaces
    // the old one and leaves unrelated flags alone.
    item_record item = branded(OBJ_ARMOUR, ARM_ROBE, 0, ISFLAG_CURSED | GLOWING_APPEARANCE);
    set_equip_desc(item, RUNED_APPEARANCE);
    EXPECT_EQ(get_item_desc_flags(item), uint32_t{RUNED_APPEARANCE});
    EXPECT_TRUE(item_cursed(item));
    // EXPECT_DEATH runs the call in a child process, so the item here is not touched. The pattern
    // is a regular expression matched against the assertion text, hence the escaped parentheses;
    // renaming the parameter or the mask in the asserting function breaks the match.
    EXPECT_DEATH(set_equip_desc(item, ISFLAG_CURSED), "\\(flags & ~ISFLAG_COSMETIC_MASK\\) == 0");
    EXPECT_DEATH(set_equip_race(item, ISFLAG_CURSED), "\\(flags & ~ISFLAG_RACIAL_MASK\\) == 0");
}

TEST_F(ItemBrands, NetsHoldOnlyWhenTheyAreNets)
{
    item_record net = make_item(OBJ_MISSILES, MI_THROWING_NET);
    item_record arrow = make_item(OBJ_MISSILES, MI_ARROW);
    set_item_stationary(net);
    set_item_stationary(arrow);
    EXPECT_TRUE(is_stationary_net(net));
    // Reading plus2 directly proves that the call wrote nothing to the arrow. The
    // is_stationary_net check alone could pass merely because an arrow is not a net.
    EXPECT_EQ(arrow.plus2, 0);
    EXPECT_FALSE(is_stationary_net(arrow));
    remove_item_stationary(net);
    EXPECT_FALSE(is_stationary_net(net));
}

TEST_F(ItemBrands, BrandsAndEgos)
{
    EXPECT_EQ(weapon_brand_of(branded(OBJ_WEAPONS, WPN_MACE, SPWPN_FLAMING)), SPWPN_FLAMING);
    EXPECT_EQ(weapon_brand_of(branded(OBJ_MISSILES, MI_ARROW, 5)), 0);
    // Some special values stand for a fixed brand and not for themselves: 189 reads as venom, 190
    // as vampiricism and 192 as flaming, while 185 gives no brand at all.
    EXPECT_EQ(weapon_brand_of(branded(OBJ_WEAPONS, WPN_QUARTERSTAFF, 189)), SPWPN_VENOM);
    EXPECT_EQ(weapon_brand_of(branded(OBJ_WEAPONS, WPN_DAGGER, 190)), SPWPN_VAMPIRICISM);
    EXPECT_EQ(weapon_brand_of(branded(OBJ_WEAPONS, WPN_LONG_SWORD, 192)), SPWPN_FLAMING);
    EXPECT_EQ(weapon_brand_of(branded(OBJ_WEAPONS, WPN_LONG_SWORD, 185)), 0);

    EXPECT_EQ(get_ammo_brand(branded(OBJ_MISSILES, MI_DART, SPMSL_CURARE)), SPMSL_CURARE);
    // The same dart with the same special loses its brand once it is a random artefact, so the
    // flag has to be tested before the special is read.
    EXPECT_EQ(get_ammo_brand(branded(OBJ_MISSILES, MI_DART, SPMSL_CURARE, ISFLAG_RANDOM_ARTEFACT)),
              0);
    EXPECT_EQ(get_ammo_brand(branded(OBJ_WEAPONS, WPN_DAGGER, 3)), 0);

    // Random artefact armour has no ego; an unrandom one keeps its special.
    EXPECT_EQ(get_armour_ego_type(branded(OBJ_ARMOUR, ARM_CLOAK, 5)), 5);
    EXPECT_EQ(get_armour_ego_type(branded(OBJ_ARMOUR, ARM_CLOAK, 5, ISFLAG_RANDOM_ARTEFACT)), 0);
    EXPECT_EQ(get_armour_ego_type(branded(OBJ_ARMOUR, ARM_CLOAK, 5, ISFLAG_UNRANDOM_ARTEFACT)), 5);
    EXPECT_TRUE(shield_reflects(branded(OBJ_ARMOUR, ARM_SHIELD, SPARM_REFLECTION)));
    EXPECT_FALSE(shield_reflects(branded(OBJ_ARMOUR, ARM_SHIELD, SPARM_PROTECTION)));
    // Asking a cloak is a precondition failure and not a plain false, so callers must know they
    // hold a shield before they ask.
    EXPECT_DEATH(shield_reflects(make_item(OBJ_ARMOUR, ARM_CLOAK)), "is_shield\\(shield\\)");

    item_record sword = make_item(OBJ_WEAPONS, WPN_LONG_SWORD);
    EXPECT_TRUE(set_item_ego_type(sword, OBJ_WEAPONS, SPWPN_PAIN));
    EXPECT_EQ(sword.special, SPWPN_PAIN);
    // The class passed in must match the item's own class, otherwise the ego is refused.
    EXPECT_FALSE(set_item_ego_type(sword, OBJ_ARMOUR, SPARM_RUNNING));
    item_record fixed = branded(OBJ_WEAPONS, WPN_LONG_SWORD, 192);
    // This sword carries 192, one of the fixed specials seen above. Overwriting it would lose what
    // makes the item what it is, so the call returns false and the special stays.
    EXPECT_FALSE(set_item_ego_type(fixed, OBJ_WEAPONS, SPWPN_PAIN));
    EXPECT_EQ(fixed.special, 192);

    EXPECT_TRUE(weapon_takes_no_ego(make_item(OBJ_WEAPONS, WPN_KNIFE)));
    EXPECT_FALSE(weapon_takes_no_ego(make_item(OBJ_WEAPONS, WPN_DAGGER)));
}

TEST_F(ItemBrands, DamageTypes)
{
    const item_record dagger = make_item(OBJ_WEAPONS, WPN_DAGGER);
    EXPECT_EQ(get_damage_type(dagger), DAM_SLICE | DAM_PIERCE);
    EXPECT_EQ(get_damage_modifier_bits(dagger), DAMV_STABBING);
    EXPECT_TRUE(has_damage_type(dagger, DAM_PIERCE));
    EXPECT_FALSE(has_damage_type(dagger, DAM_BASH));
    EXPECT_EQ(get_damage_type(make_item(OBJ_STAVES, 0)), 0);

    // A fixed seed makes the draws repeatable, so the count below gives the same answer on every
    // run of the same generator.
    seed_random(99);
    int slices = 0;
    const int draws = 4000;
    for (int k = 0; k < draws; ++k)
    {
        const int kind = random_damage_type(dagger);
        // A dagger has two damage bits, but each draw must return exactly one of them, never the
        // combined mask. ASSERT stops at the first bad draw, as the tally would mean nothing after
        // it.
        ASSERT_TRUE(kind == DAM_SLICE || kind == DAM_PIERCE) << kind;
        slices += kind == DAM_SLICE;
        EXPECT_EQ(random_damage_type(make_item(OBJ_WEAPONS, WPN_CLUB)), DAM_BASH);
        EXPECT_EQ(random_damage_type(make_item(OBJ_WEAPONS, WPN_BOW)), 0);
    }
    // With an even split, 4000 draws give about 2000 slices, and the tolerance accepts 1600 to
    // 2400. The standard deviation is only about 32, so a failure means a biased choice and not
    // bad luck.
    EXPECT_NEAR(slices, draws / 2, draws / 10);
}

TEST_F(ItemBrands, BlessingAndUnblessing)
{
    struct
    {
        int from;
        bool upgrade;
        int to; // -1: refused
    } cases[] = {
        {WPN_DEMON_BLADE, false, WPN_SCIMITAR},
        {WPN_DEMON_BLADE, true, WPN_BLESSED_EUDEMON_BLADE},
        {WPN_DEMON_WHIP, false, WPN_WHIP},
        {WPN_DEMON_TRIDENT, true, WPN_TRIDENT},
        {WPN_KATANA, true, WPN_BLESSED_KATANA},
        {WPN_TRIPLE_SWORD, true, WPN_BLESSED_TRIPLE_SWORD},
        {WPN_KATANA, false, -1},
        {WPN_SABRE, true, -1},
    };
    for (const auto& c : cases)
    {
        // Each weapon starts elven so that both keeping and losing the make can be seen. A refused
        // row must also leave the kind as it was, which is why `from` is the expected kind when
        // `to` is -1.
        item_record w = branded(OBJ_WEAPONS, c.from, 0, ISFLAG_ELVEN);
        EXPECT_EQ(bless_weapon_kind(w, c.upgrade), c.to >= 0) << c.from;
        EXPECT_EQ(w.sub_type, c.to >= 0 ? c.to : c.from) << c.from;
        // Only a blessed kind loses its racial make.
        EXPECT_EQ(get_item_race_flags(w), is_blessed_weapon(w) ? 0u : uint32_t{ISFLAG_ELVEN});
    }

    item_record eudemon = make_item(OBJ_WEAPONS, WPN_BLESSED_EUDEMON_BLADE);
    EXPECT_TRUE(unbless_weapon_kind(eudemon));
    EXPECT_EQ(eudemon.sub_type, WPN_DEMON_BLADE);
    // The loop relies on the blessed long blades being consecutive in the enum. A kind inserted
    // between these two ends would be tested too, and would fail unless it turns back into a long
    // blade.
    for (int t = WPN_BLESSED_FALCHION; t <= WPN_BLESSED_TRIPLE_SWORD; ++t)
    {
        item_record w = make_item(OBJ_WEAPONS, t);
        ASSERT_TRUE(unbless_weapon_kind(w));
        EXPECT_EQ(weapon_skill(w), SK_LONG_BLADES) << t;
    }
    item_record plain = make_item(OBJ_WEAPONS, WPN_LONG_SWORD);
    EXPECT_FALSE(unbless_weapon_kind(plain));
    item_record armour = make_item(OBJ_ARMOUR, ARM_ROBE);
    EXPECT_FALSE(bless_weapon_kind(armour, true));

    EXPECT_TRUE(weapon_blessable_at_prayer(make_item(OBJ_WEAPONS, WPN_LONG_SWORD)));
    // The demon whip is accepted although it is no long blade, while the mace is refused. The
    // artefact below fails on its flag alone, since a plain long sword passes.
    EXPECT_TRUE(weapon_blessable_at_prayer(make_item(OBJ_WEAPONS, WPN_DEMON_WHIP)));
    EXPECT_FALSE(weapon_blessable_at_prayer(make_item(OBJ_WEAPONS, WPN_MACE)));
    EXPECT_FALSE(weapon_blessable_at_prayer(
        branded(OBJ_WEAPONS, WPN_LONG_SWORD, 0, ISFLAG_RANDOM_ARTEFACT)));
}

TEST_F(ItemBrands, HolyWeaponsRefuseTheUnholy)
{
    const item_record holy = branded(OBJ_WEAPONS, WPN_MACE, SPWPN_HOLY_WRATH, ISFLAG_TYPE_KNOWN);
    const item_record blessed = make_item(OBJ_WEAPONS, WPN_BLESSED_KATANA);
    EXPECT_TRUE(holy_weapon_allows_wielder(holy, true, false));
    // From here on the player is undead; only the fixture's reset undoes this for later tests. The
    // living player was allowed the same mace just above.
    you.is_undead = US_FULLY_UNDEAD;
    EXPECT_FALSE(holy_weapon_allows_wielder(holy, true, false));
    // The blessed kind refuses by what it is, even though its type is not flagged as known.
    EXPECT_FALSE(holy_weapon_allows_wielder(blessed, true, false));
    // Unknown to the player: allowed when asked about known things only.
    EXPECT_TRUE(holy_weapon_allows_wielder(blessed, true, true));
    EXPECT_TRUE(holy_weapon_allows_wielder(make_item(OBJ_WEAPONS, WPN_MACE), true, false));
}

TEST_F(ItemBrands, Recharging)
{
    // Each pair sits on either side of a limit of three times the charge value. Digging has 8, so
    // 23 charges leave room and 24 do not; fireball has 3, so the step is from 8 to 9.
    struct
    {
        int wand;
        int charges;
        bool rechargeable;
    } wands[] = {
        {9, 23, true},  {9, 24, false},  // digging: charge value 8
        {12, 8, true},  {12, 9, false},  // fireball: 3
        {14, 11, true}, {14, 12, false}, // lightning: 4
        {7, 14, true},  {7, 15, false},  // fire: 5
        {30, 23, true}, {30, 24, false}, // past the named wands: 8
    };
    for (const auto& c : wands)
    {
        item_record wand = branded(OBJ_WANDS, c.wand, 0, ISFLAG_PLUSES_KNOWN);
        wand.plus = static_cast<int16_t>(c.charges);
        EXPECT_EQ(item_is_rechargeable(wand, true, false), c.rechargeable)
            << c.wand << " with " << c.charges;
        // With the second argument false the charge count is ignored, so even a full wand passes.
        EXPECT_TRUE(item_is_rechargeable(wand, false, false));
        // A full wand whose charges are unknown must still be accepted, since a refusal would tell
        // the player the count.
        wand.flags = 0; // charges unknown
        EXPECT_TRUE(item_is_rechargeable(wand, true, false));
        // The flags are still clear here, so the charge count cannot be the cause of the refusal;
        // the -4 in plus2 alone decides it.
        wand.plus2 = -4; // used up by recharging
        EXPECT_FALSE(item_is_rechargeable(wand, true, false));
    }

    item_record rod = branded(OBJ_STAVES, 15, 0, ISFLAG_PLUSES_KNOWN);
    rod.plus = 1700;
    rod.plus2 = 1700;
    EXPECT_FALSE(item_is_rechargeable(rod, true, false));
    // plus2 stays at 1700, so only the drop in plus opens the room to recharge.
    rod.plus = 1600;
    EXPECT_TRUE(item_is_rechargeable(rod, true, false));

    item_record elec = branded(OBJ_WEAPONS, WPN_LONG_SWORD, SPWPN_ELECTROCUTION,
                               ISFLAG_TYPE_KNOWN | ISFLAG_PLUSES_KNOWN);
    elec.plus2 = 9;
    EXPECT_FALSE(item_is_rechargeable(elec, true, false));
    elec.plus2 = 8;
    EXPECT_TRUE(item_is_rechargeable(elec, true, false));
    elec.plus2 = 9;
    // Only the knowledge of the pluses is cleared; the brand stays known. At 9 the sword was
    // refused while its pluses were known, and now it is accepted.
    elec.flags &= ~ISFLAG_PLUSES_KNOWN;
    EXPECT_TRUE(item_is_rechargeable(elec, true, false));

    item_record unknown = branded(OBJ_WEAPONS, WPN_MACE, SPWPN_FLAMING);
    // The last argument decides how an unidentified weapon counts: when true it may be
    // rechargeable, when false its real brand is used, and flaming does not qualify.
    EXPECT_TRUE(item_is_rechargeable(unknown, true, true));
    EXPECT_FALSE(item_is_rechargeable(unknown, true, false));
    EXPECT_FALSE(item_is_rechargeable(make_item(OBJ_POTIONS, 0), false, true));
}

TEST_F(ItemBrands, EnchantingRoom)
{
    item_record sword = make_item(OBJ_WEAPONS, WPN_LONG_SWORD);
    // The two bonuses differ so that the third argument can be seen at work: true looks at plus,
    // which is full at 9, and false looks at plus2, which has room at 8.
    sword.plus = 9;
    sword.plus2 = 8;
    EXPECT_FALSE(is_enchantable_weapon(sword, false, true));
    EXPECT_TRUE(is_enchantable_weapon(sword, false, false));
    sword.flags |= ISFLAG_CURSED;
    // plus is still 9, so what lets the sword through is the curse together with the first option,
    // which counts a curse as something to work on.
    EXPECT_TRUE(is_enchantable_weapon(sword, true, true));
    item_record artefact = branded(OBJ_WEAPONS, WPN_LONG_SWORD, 0, ISFLAG_RANDOM_ARTEFACT);
    EXPECT_FALSE(is_enchantable_weapon(artefact, false, true));
    item_record darts = make_item(OBJ_MISSILES, MI_DART);
    darts.plus = 8;
    EXPECT_TRUE(is_enchantable_weapon(darts, false, true));
    darts.plus = 9;
    EXPECT_FALSE(is_enchantable_weapon(darts, false, true));
    EXPECT_FALSE(is_enchantable_weapon(make_item(OBJ_ARMOUR, ARM_ROBE), true, true));

    item_record helmet = branded(OBJ_ARMOUR, ARM_HELMET, 0, ISFLAG_PLUSES_KNOWN);
    helmet.plus = 1;
    EXPECT_TRUE(is_enchantable_armour(helmet, false, false));
    // The limit depends on the kind of armour: a helmet is full at 2, while the plate mail below
    // still has room at 7.
    helmet.plus = 2;
    EXPECT_FALSE(is_enchantable_armour(helmet, false, false));
    EXPECT_FALSE(is_enchantable_armour(helmet, false, true)); // the pluses are known
    helmet.flags &= ~ISFLAG_PLUSES_KNOWN;
    // The helmet is still at its limit, but with the pluses unknown and the last argument true it
    // is accepted, so the limit is not given away.
    EXPECT_TRUE(is_enchantable_armour(helmet, false, true));
    item_record plate = branded(OBJ_ARMOUR, ARM_PLATE_MAIL, 0, ISFLAG_PLUSES_KNOWN);
    plate.plus = 7;
    EXPECT_TRUE(is_enchantable_armour(plate, false, false));
    // The sword is still cursed from above, yet the wrong class is refused whatever the options.
    EXPECT_FALSE(is_enchantable_armour(sword, true, true));
}

TEST_F(ItemBrands, PowersOfKnownItems)
{
    const item_record dark = branded(OBJ_ARMOUR, ARM_CLOAK, SPARM_DARKNESS, ISFLAG_TYPE_KNOWN);
    EXPECT_TRUE(item_grants_ability(dark));
    // The same ego without the type-known flag grants nothing, so these queries answer from what
    // the player knows and not from what the item is.
    EXPECT_FALSE(item_grants_ability(branded(OBJ_ARMOUR, ARM_CLOAK, SPARM_DARKNESS)));
    EXPECT_TRUE(item_grants_resistance(
        branded(OBJ_ARMOUR, ARM_CLOAK, SPARM_POISON_RESISTANCE, ISFLAG_TYPE_KNOWN)));
    EXPECT_FALSE(item_grants_resistance(dark));

    EXPECT_TRUE(item_grants_ability(branded(OBJ_JEWELLERY, AMU_RAGE, 0, ISFLAG_TYPE_KNOWN)));
    EXPECT_FALSE(item_grants_resistance(branded(OBJ_JEWELLERY, AMU_RAGE, 0, ISFLAG_TYPE_KNOWN)));
    // The type is known in all the remaining checks, so the kind number alone decides. Accepted
    // and refused numbers are both tried, to catch an answer that depends only on the class.
    EXPECT_TRUE(item_grants_resistance(branded(OBJ_JEWELLERY, 40, 0, ISFLAG_TYPE_KNOWN)));
    EXPECT_FALSE(
        item_grants_resistance(branded(OBJ_JEWELLERY, AMU_INACCURACY, 0, ISFLAG_TYPE_KNOWN)));
    EXPECT_TRUE(item_grants_resistance(branded(OBJ_JEWELLERY, 23, 0, ISFLAG_TYPE_KNOWN)));
    EXPECT_FALSE(item_grants_resistance(branded(OBJ_JEWELLERY, 1, 0, ISFLAG_TYPE_KNOWN)));
    EXPECT_TRUE(item_grants_ability(branded(OBJ_JEWELLERY, 10, 0, ISFLAG_TYPE_KNOWN)));
    EXPECT_TRUE(item_grants_resistance(branded(OBJ_STAVES, 10, 0, ISFLAG_TYPE_KNOWN)));
    EXPECT_FALSE(item_grants_resistance(branded(OBJ_STAVES, 5, 0, ISFLAG_TYPE_KNOWN)));
    EXPECT_FALSE(item_grants_ability(branded(OBJ_POTIONS, 0, 0, ISFLAG_TYPE_KNOWN)));
}

TEST_F(ItemBrands, ChargeValues)
{
    // The position in the array is the wand's sub-type, so the order matters. If NUM_WANDS grows,
    // the missing entries become 0 and the comparison fails until a value is added. The recharge
    // limits tested earlier follow from these: entry 14 is 4, giving a limit of 12.
    const int expected[NUM_WANDS] = {8, 8, 8, 3, 8, 3, 8, 5, 5, 8, 3, 8, 3, 3, 4, 8, 8, 4, 8, 8};
    for (int w = 0; w < NUM_WANDS; ++w)
        EXPECT_EQ(wand_charge_value(w), expected[w]) << w;
}
