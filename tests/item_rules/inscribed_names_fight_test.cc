// An inscription in a fight: a monster that throws the player's inscribed
// darts names them as typed, and every line about a dancing weapon (the
// player's blow and stab, a trap, a shaft, a stare, its soul) names the
// weapon, inscription and all, as typed and whole; so do the lines that name
// a monster by its own name.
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
#include "items/randart.h"
#include "monster_rules/mon_cast.h"
#include "monsters/mon_move.h"
#include "monsters/monster.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "religion/followers.h"
#include "text_db_fixture.h"
#include "world/env.h"
#include "world/los.h"
#include "world/traps.h"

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
    // Whether a message since the last look holds the part; none is taken.
    static bool shown(const std::string& part)
    {
        flush_pending_message();
        for (int slot = 0; slot < next_message_slot(); ++slot)
            if (stored_message(slot).text.find(part) != std::string::npos)
                return true;
        return false;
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
// that waits for the blow's damage), the warning that stops a rest, the
// stabs, the blade trap, the shaft it floats over, a giant eyeball's stare
// and its enslaved soul name it, inscription as typed.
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
        {"a stab on it",
         [](monsters& dancer)
         {
             melee_context attk(&you, &dancer, true);
             attk.stab_tried = true;
             attk.stab_quality = 1;
             attk.player_apply_stab(0);
         },
         "The dagger {", "} fails to defend itself."},
        // The better stabs say one of two lines, the name within each.
        {"a stab from behind",
         [](monsters& dancer)
         {
             melee_context attk(&you, &dancer, true);
             attk.stab_tried = true;
             attk.stab_quality = 2;
             attk.player_apply_stab(0);
         },
         " the dagger {", "} "},
        {"a stab from a blind spot",
         [](monsters& dancer)
         {
             melee_context attk(&you, &dancer, true);
             attk.stab_tried = true;
             attk.stab_quality = 3;
             attk.player_apply_stab(0);
         },
         " the dagger {", "} "},
        {"a blade trap slicing it",
         [](monsters& dancer)
         {
             trap_record& trap = env.trap[0];
             trap.type = TRAP_BLADE;
             trap.pos = dancer.pos();
             trap.ammo_qty = 0;
             grd(trap.pos) = trap.category();
             // It may dodge the blade or fail to set it off.
             for (int tries = 0; tries < 100 && !shown("slices into"); ++tries)
             {
                 take_messages();
                 trap.trigger(dancer, true);
             }
             trap.type = TRAP_NONE;
             grd(trap.pos) = DNGN_FLOOR;
         },
         "A huge blade swings out and slices into the dagger {", "}!"},
        {"a giant eyeball's stare",
         [](monsters& dancer)
         {
             monsters& eye = put_fighter(MONS_GIANT_EYEBALL, you.pos() + coord_def(0, 2));
             eye.foe = static_cast<uint16_t>(monster_index(dancer));
             // It stares on half of its turns.
             for (int tries = 0; tries < 100 && !shown("stares"); ++tries)
                 monster_nearby_ability(eye);
             remove(eye);
         },
         "The giant eyeball stares at the dagger {", "}."},
        // A weapon that makes its bearer levitate floats over the shaft.
        {"a shaft opening under it",
         [](monsters& dancer)
         {
             item_record& weapon = mitm[dancer.inv[MSLOT_WEAPON]];
             weapon.flags |= ISFLAG_RANDOM_ARTEFACT;
             make_artefact_vector(weapon, KNOWN_PROPS_KEY, true);
             make_artefact_vector(weapon, RANDART_PROPS_KEY, false);
             artefact_set_property(weapon, RAP_LEVITATE, 1);
             const int depth = you.your_level;
             you.your_level = 4; // shafts may open here
             dancer.fall_through_shaft();
             you.your_level = depth;
         },
         "{", "}!"},
        {"its soul enslaved", [](monsters& dancer) { enslave_soul(dancer, false, false, true); },
         "The dagger {", "}'s soul remains intact, and is now yours."},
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
            // An enslaved soul lets its weapon fall.
            igrd(dancer.pos()) = NON_ITEM;
            remove(dancer);
            mitm[2].clear();
        }
}

// The vampire's bite and a convert's words name the monster as its name()
// gives it, which for a dancing weapon carries the inscription; since no
// vampire bites one and only orcs convert, a given name stands in for the
// typed one here, and shows as written.
TEST_F(InscribedNamesInFightsTest, ANamedMonsterIsNamedAsWritten)
{
    struct action
    {
        const char* name;
        int type;
        std::function<void(monsters&)> act;
        const char* before; // the text that leads up to the name
        const char* after;  // the text that follows it
        size_t times;       // the lines that name it
    };
    const auto bite = [](bool stab)
    {
        return [stab](monsters& mon)
        {
            you.species = SP_VAMPIRE;
            you.hunger_state = HUNGER_HUNGRY;
            melee_context attk(&you, &mon, true);
            attk.player_vampire_bite(mon, 100, stab);
            you.species = SP_HUMAN;
        };
    };
    const action actions[] = {
        {"a vampire's bite", MONS_GOBLIN, bite(true), "You bite ", ", and draw", 1},
        {"a vampire's bite unseen", MONS_GOBLIN, bite(false), "You draw ", "'s blood!", 1},
        // Beaten by the player's followers, it says so and gives in: two
        // lines, each opening with its name.
        {"a convert's speech", MONS_ORC,
         [](monsters& orc) { convert_orc_to_beogh(orc, true, true); }, "", "", 2},
    };
    text_db_sandbox databases;
    databases.open_shipped();
    for (const std::string& inscription : typed_inscriptions)
        for (const action& a : actions)
        {
            SCOPED_TRACE(std::string(a.name) + " " + inscription);
            monsters& mon = put_fighter(a.type, you.pos() + coord_def(1, 0));
            mon.given_name = inscription;
            update_player_los();
            take_messages();
            a.act(mon);
            const std::string text = read_messages();
            EXPECT_NE(std::string::npos, text.find(squeezed(a.before + inscription + a.after)))
                << text;
            EXPECT_EQ(a.times, count(text, squeezed(inscription))) << text;
            remove(mon);
        }
}
} // namespace
