// An inscription in a fight: a monster that throws the player's inscribed
// darts names them as typed, and the player's blow on a dancing weapon names
// the weapon, inscription and all, as typed and whole.
#include <algorithm>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "actions/safety.h"
#include "combat/beam.h"
#include "combat/melee.h"
#include "combat_fixture.h"
#include "foundation/format.h"
#include "foundation/message_history.h"
#include "items/itemprop.h"
#include "monster_rules/mon_cast.h"
#include "monster_rules/mon_missiles.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "world/los.h"

namespace
{
class InscribedNamesInFightsTest : public CombatTest
{
protected:
    // The messages since the last look as the player reads them, without
    // blanks and line ends: a long line is shown as several, and the name
    // runs on whole across them.
    static std::string read_messages()
    {
        std::string all;
        for (const auto& message : take_messages())
            all += message.second + "\n";
        return squeezed(formatted_plain_text(parse_formatted_text(all)));
    }
    static std::string squeezed(std::string text)
    {
        text.erase(
            std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n'; }),
            text.end());
        return text;
    }
    static size_t count(const std::string& text, const std::string& part)
    {
        size_t n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }
    static void remove(monsters& mon)
    {
        mgrd(mon.pos()) = NON_MONSTER;
        mon = monsters();
    }
    static item_record& held_item(monsters& mon, int slot, int cls, int sub_type,
                                  const std::string& inscription)
    {
        item_record& item = mitm[slot];
        item.clear();
        item.base_type = static_cast<item_class_type>(cls);
        item.sub_type = static_cast<uint8_t>(sub_type);
        item.quantity = cls == OBJ_MISSILES ? 10 : 1;
        item.flags |= ISFLAG_TYPE_KNOWN | ISFLAG_PLUSES_KNOWN;
        item.inscription = inscription;
        item.pos = mon.pos();
        item.link = static_cast<int16_t>(NON_ITEM);
        mon.inv[cls == OBJ_MISSILES ? MSLOT_MISSILE : MSLOT_WEAPON] = static_cast<short>(slot);
        return item;
    }
};

const std::string typed_inscriptions[] = {"Bo</w>x<3", "a<3", "$x", std::string(200, 'q')};

// The thrower's line names the darts as the player inscribed them; the
// beam is named without the inscription, as the player's own missiles are,
// so the dart's own messages ("The dart hits you!") carry none.
TEST_F(InscribedNamesInFightsTest, AMonsterThrowsTheInscribedDartsByTheirName)
{
    for (const std::string& inscription : typed_inscriptions)
    {
        SCOPED_TRACE(inscription);
        monsters& orc = put_fighter(MONS_ORC, you.pos() + coord_def(3, 0));
        held_item(orc, 1, OBJ_MISSILES, MI_DART, inscription);
        update_player_los();
        take_messages();
        beam b;
        setup_generic_throw(orc, b);
        b.target = you.pos();
        b.draw_delay_ms = 0;
        monster_fire_missile(orc, b, orc.inv[MSLOT_MISSILE]);
        const std::string text = read_messages();
        EXPECT_NE(std::string::npos,
                  text.find(squeezed("The orc throws a +0 dart {" + inscription + "}.")))
            << text;
        EXPECT_EQ(1u, count(text, inscription)) << text;
        EXPECT_EQ(std::string::npos, b.name.find('{')) << b.name;
        remove(orc);
        mitm[1].clear();
    }
}

// A dancing weapon is named by its weapon: the player's hit (the message
// that waits for the blow's damage) and the warning that stops a rest name
// it, inscription as typed.
TEST_F(InscribedNamesInFightsTest, ADancingWeaponIsNamedByItsInscribedWeapon)
{
    struct action
    {
        const char* name;
        std::function<void(monsters&)> act;
        const char* before; // the text that leads up to the inscription
        const char* after;  // the text that follows it
    };
    const action actions[] = {
        {"the player's hit",
         [](monsters& dancer)
         {
             melee_context attk(&you, &dancer, true);
             attk.to_hit = 1000;
             attk.player_attack();
         },
         "You hit the dagger {", "}"},
        {"a rest refused", [](monsters&) { check_player_safety(true, false, false); },
         "Not with a dagger {", "} in view!"},
    };
    for (const std::string& inscription : typed_inscriptions)
        for (const action& a : actions)
        {
            SCOPED_TRACE(std::string(a.name) + " " + inscription);
            monsters& dancer = put_fighter(MONS_DANCING_WEAPON, you.pos() + coord_def(1, 0));
            held_item(dancer, 2, OBJ_WEAPONS, WPN_DAGGER, inscription);
            dancer.hp = dancer.max_hp = 1000;
            dancer.ev = 0;
            update_player_los();
            take_messages();
            a.act(dancer);
            const std::string text = read_messages();
            EXPECT_NE(std::string::npos, text.find(squeezed(a.before + inscription + a.after)))
                << text;
            remove(dancer);
            mitm[2].clear();
        }
}
} // namespace
