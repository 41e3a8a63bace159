// The words of melee messages: unseen actors, punctuation by damage and a
// monster's weapon.
#include <string>

#include <gtest/gtest.h>

#include "combat/melee.h"
#include "combat/melee_messages.h"
#include "combat_fixture.h"
#include "foundation/string_utils.h"
#include "items/itemprop.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "world/los.h"

namespace
{
// Each test places real fighters, builds a melee_context between them and compares the strings it
// returns, without ever striking a blow. Damage and visibility are written straight into the
// context's fields, so the expected words depend on no dice roll. The context can be reused after
// such a write, because the next call for a name or mark reflects the new values. Tests that need
// a weapon in the text take it from the fixture's helper.
class MeleeMessagesTest : public CombatTest
{
protected:
    // Gives the monster a weapon of the level's item array to hold.
    static item_record& arm_monster(monsters& mon, int sub_type, int brand)
    {
        // Every call rewrites slot 0, so arming a second monster also changes what the first one
        // holds. Check the first monster's text before arming another.
        item_record& item = mitm[0];
        item.clear();
        item.base_type = OBJ_WEAPONS;
        item.sub_type = static_cast<uint8_t>(sub_type);
        item.special = brand;
        item.quantity = 1;
        item.flags |= ISFLAG_TYPE_KNOWN | ISFLAG_PLUSES_KNOWN;
        // The inventory stores an index into mitm, not a pointer, so this 0 must match the slot
        // filled above.
        mon.inv[MSLOT_WEAPON] = 0;
        return item;
    }
};
} // namespace

TEST_F(MeleeMessagesTest, UnseenActorsAreItOrSomething)
{
    // Being in view chooses "It" over "Something". The possessive rows read "Its" or "its" even
    // out of view.
    struct row
    {
        name_detail_level level;
        bool in_view;
        const char* name;
    } const rows[] = {
        {DESC_CAP_THE, true, "It"},         {DESC_CAP_THE, false, "Something"},
        {DESC_CAP_A, false, "Something"},   {DESC_NOCAP_THE, true, "it"},
        {DESC_NOCAP_A, false, "something"}, {DESC_PLAIN, true, "it"},
        {DESC_CAP_YOUR, false, "Its"},      {DESC_NOCAP_YOUR, true, "its"},
        {DESC_NOCAP_ITS, false, "its"},     {DESC_EMPTY, true, ""},
    };
    for (const row& r : rows)
        EXPECT_EQ(r.name, unseen_actor_name(r.level, r.in_view)) << r.level << " " << r.in_view;

    // The position in this array is the kind passed in, so the loop bound must equal its length.
    const char* const pronouns[] = {"It", "it", "Its", "its", "itself", "It"};
    for (int kind = 0; kind < 6; ++kind)
        EXPECT_EQ(pronouns[kind], unseen_actor_pronoun(kind)) << kind;
}

TEST_F(MeleeMessagesTest, PunctuationFollowsTheDamage)
{
    monsters& goblin = put_fighter(MONS_GOBLIN, coord_def(41, 35));
    melee_context player_blow(&you, &goblin, false);
    melee_context monster_blow(&goblin, &you, false);
    // The rows sit on both sides of each step: for the player 6 to 7, 17 to 18 and 35 to 36 each
    // add a mark, while a monster stays at one "!" even at 90.
    struct row
    {
        int damage;
        const char* player;
        const char* monster;
    } const rows[] = {{0, ".", "."},   {6, ".", "."},   {7, "!", "!"},    {17, "!", "!"},
                      {18, "!!", "!"}, {35, "!!", "!"}, {36, "!!!", "!"}, {90, "!!!", "!"}};
    for (const row& r : rows)
    {
        player_blow.damage_done = monster_blow.damage_done = r.damage;
        EXPECT_EQ(r.player, player_blow.attack_strength_punctuation()) << r.damage;
        EXPECT_EQ(r.monster, monster_blow.attack_strength_punctuation()) << r.damage;
    }
    // damage_done is still 90 from the last row, yet an extra 5 gives ".", so only the extra
    // damage counts here. The first pair spells out its type so that the bare braces after it can
    // be deduced.
    for (const auto& [extra, mark] : {std::pair{5, "."}, {6, "!"}})
    {
        player_blow.extra_damage = extra;
        EXPECT_EQ(mark, player_blow.special_attack_punctuation());
    }
    EXPECT_EQ("", player_blow.damage_debug_suffix());
}

TEST_F(MeleeMessagesTest, TheDefenderAndTheReflexiveAttacker)
{
    monsters& goblin = put_fighter(MONS_GOBLIN, coord_def(41, 35));
    melee_context blow(&you, &goblin, false);
    EXPECT_EQ("the goblin", blow.defender_object_name());
    blow.defender_seen = false;
    blow.defender_unseen_in_view = true;
    EXPECT_EQ("it", blow.defender_object_name());
    blow.defender_unseen_in_view = false;
    EXPECT_EQ("Something", blow.defender_name(DESC_CAP_THE));

    // With one monster on both sides, only the object turns reflexive; the subject keeps its name.
    melee_context self(&goblin, &goblin, false);
    EXPECT_EQ("itself", self.defender_object_name());
    EXPECT_EQ("The goblin", self.attacker_subject_name(DESC_CAP_THE));
}

TEST_F(MeleeMessagesTest, AMonstersWeaponAfarAndDancing)
{
    monsters& orc = put_fighter(MONS_ORC, coord_def(42, 35));
    arm_monster(orc, WPN_SPEAR, SPWPN_REACHING);
    update_player_los();
    {
        melee_context far(&orc, &you, false);
        EXPECT_EQ(" from afar with a +0,+0 spear of reaching", far.mons_weapon_desc());
        // Sight of the attacker changes only the owner, "Its" or "The orc's"; the weapon is
        // described in full either way.
        far.attacker_seen = false;
        EXPECT_EQ("Its +0,+0 spear of reaching", far.weapon_name(DESC_CAP_YOUR, 0));
        far.attacker_seen = true;
        EXPECT_EQ("The orc's +0,+0 spear of reaching", far.weapon_name(DESC_CAP_YOUR, 0));
        EXPECT_EQ("+0,+0 spear of reaching", far.weapon_name(DESC_PLAIN, 0));
        // Ignoring the known pluses drops them.
        EXPECT_EQ("spear of reaching", far.weapon_name(DESC_PLAIN, ISFLAG_PLUSES_KNOWN));
    }
    orc.move_to_pos(coord_def(41, 35));
    {
        // One column closer, the same spear loses "from afar".
        melee_context near(&orc, &you, false);
        EXPECT_EQ(" with a +0,+0 spear of reaching", near.mons_weapon_desc());
    }

    monsters& dancer = put_fighter(MONS_DANCING_WEAPON, coord_def(42, 36));
    arm_monster(dancer, WPN_SPEAR, SPWPN_REACHING);
    update_player_los();
    melee_context dance(&dancer, &you, false);
    // The dancer holds the same spear as the orc, but its text keeps the distance and leaves the
    // weapon out.
    EXPECT_EQ(" from afar", dance.mons_weapon_desc());
}
