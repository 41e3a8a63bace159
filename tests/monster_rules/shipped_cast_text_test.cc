// The game's own casting messages: every spell of every monster's spell set
// (and of a player ghost's spell lists) tells the player what happened, seen
// or heard, through the real casting message over the shipped databases;
// and no filled-in text keeps a placeholder or a fallback word.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "combat/beam.h"
#include "files/ghost.h"
#include "files/ghost_make.h"
#include "foundation/message_channel.h"
#include "foundation/string_utils.h"
#include "magic/spl-util.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/mon_cast.h"
#include "monster_rules/mon_names.h"
#include "monster_rules/mon_spells.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/mon_spellbooks.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/species.h"
#include "player/species_job.h"
#include "speech_fixture.h"
#include "textdb/database.h"

namespace
{
// Words the cast message writes where the entry or the aim is wrong.
const char* const fallback_words[] = {"@",           "NO TARGET",    "INVALID BEAM",
                                      "UNSEEN BEAM", "NON TARGETED", "NONEXISTENT FOE",
                                      "DEAD FOE",    "buggy"};

class ShippedCastText : public SpeechTest
{
protected:
    void SetUp() override
    {
        SpeechTest::SetUp();
        saved_silence = you.duration[DUR_SILENCE];
        you.duration[DUR_SILENCE] = 0;
        shipped_speech_db();
    }
    void TearDown() override
    {
        you.duration[DUR_SILENCE] = saved_silence;
        SpeechTest::TearDown();
    }

    // The spells a monster of the type may cast.
    static std::vector<int> spells_of(int type)
    {
        std::vector<int> out;
        if (type == MONS_PLAYER_GHOST)
        {
            // Those of its lists that monsters cast too (the others have
            // no monster beam yet).
            std::set<int> in_books;
            for (const monster_spellbook& row : monster_spellbook_table)
                in_books.insert(std::begin(row.spells), std::end(row.spells));
            for (const int* list :
                 {ghost_attack_spells, ghost_support_spells, ghost_disabling_spells})
                for (int i = 0; list[i]; ++i)
                    if (in_books.count(list[i]))
                        out.push_back(list[i]);
            return out;
        }
        const int book = species_row(type)->spellbook;
        for (const monster_spellbook& row : monster_spellbook_table)
            if (row.book == book)
            {
                for (int spell : row.spells)
                    if (spell != SPELL_NO_SPELL)
                        out.push_back(spell);
                break;
            }
        return out;
    }

    monsters& caster(int type)
    {
        monsters& mon = put_monster(type, you.pos() + coord_def(3, 0));
        fill_monster_from_species(mon);
        mon.behaviour = BEH_SEEK;
        mon.foe = MHITYOU;
        if (type == MONS_PLAYER_GHOST)
        {
            ghost_record record;
            record.name = "Ilse";
            record.job = JOB_WIZARD;
            monster_set_ghost(mon, record);
        }
        messages();
        return mon;
    }

    // Casts the spell as the game sets it up: aimed at the player when it
    // is aimed at all.
    static beam cast(monsters& mon, int spell)
    {
        beam b;
        const bool aimed = spell_flags_of(spell) & SPFLAG_TARGETING_MASK;
        b.target = aimed ? you.pos() : mon.pos();
        mon.target = b.target;
        setup_monster_cast(mon, b, spell);
        monster_cast_message(mon, b, spell);
        return b;
    }

    // What is wrong with the lines of one cast; empty when nothing is.
    static std::string faults(const std::vector<message>& lines, bool unseen)
    {
        if (lines.empty())
            return "silent";
        std::string wrong;
        for (const message& m : lines)
        {
            for (const char* word : fallback_words)
                if (m.text.find(word) != std::string::npos)
                    wrong += "'" + m.text + "' ";
            if (unseen && m.channel != MSGCH_SOUND)
                wrong += "'" + m.text + "' not a sound ";
        }
        return wrong;
    }

    static void remove(monsters& mon)
    {
        mgrd(mon.pos()) = NON_MONSTER;
        reset_monster(mon);
    }

    int saved_silence = 0;
};
} // namespace

TEST_F(ShippedCastText, EveryMonsterSpellIsSeenAndHeard)
{
    std::ostringstream missing;
    int casts = 0;
    for (int type = 0; type < NUM_MONSTERS; ++type)
    {
        if (invalid_monster_class(type) || type == MONS_PROGRAM_BUG)
            continue;
        for (int spell : spells_of(type))
        {
            // The cantrip speaks for itself elsewhere.
            if (spell == SPELL_CANTRIP)
                continue;
            const std::string what =
                monster_type_name(type, DESC_PLAIN) + " / " + spell_name_of(spell);
            ++casts;

            monsters& seen = caster(type);
            cast(seen, spell);
            const std::string seen_faults = faults(messages(), false);
            if (!seen_faults.empty())
                missing << what << " seen: " << seen_faults << "\n";
            remove(seen);

            // Unseen: a cast loud enough to wake a sleeper as far from the
            // caster as the player (and away from the spell's path) is
            // heard, and so says something on the sound channel.
            monsters& hidden = caster(type);
            add_enchantment(hidden, monster_enchantment(ENCH_INV, 0, KC_OTHER, 100));
            if (you.can_see(&hidden))
            {
                remove(hidden);
                continue;
            }
            monsters& rat = put_monster(MONS_RAT, you.pos() + coord_def(3, 3));
            rat.behaviour = BEH_SLEEP;
            rat.foe = MHITNOT;
            const beam b = cast(hidden, spell);
            const std::vector<message> heard = messages();
            // The aim of an exploding spell disturbs the sleeper by itself,
            // so it tells nothing of what the player heard.
            if ((rat.behaviour != BEH_SLEEP && !b.is_explosion) || !heard.empty())
            {
                const std::string unseen_faults = faults(heard, true);
                if (!unseen_faults.empty())
                    missing << what << " unseen: " << unseen_faults << "\n";
            }
            remove(rat);
            remove(hidden);
        }
    }
    EXPECT_GT(casts, 100);
    EXPECT_EQ("", missing.str());
}

TEST_F(ShippedCastText, EveryTalkingBlinkOtherCasterSaysSomething)
{
    std::string silent;
    int casters = 0;
    for (int type = 0; type < NUM_MONSTERS; ++type)
    {
        if (invalid_monster_class(type) || type == MONS_PROGRAM_BUG
            || !mons_type_flag(type, MSF_TALKS))
        {
            continue;
        }
        const std::vector<int> spells = spells_of(type);
        if (std::find(spells.begin(), spells.end(), SPELL_BLINK_OTHER) == spells.end())
            continue;
        ++casters;
        const std::string key = monster_type_name(type, DESC_PLAIN) + " blink_other";
        const std::string text = lookup_speech_string(key);
        if (text.empty() || text.find("@The_monster@") == std::string::npos)
            silent += key + "\n";
    }
    EXPECT_GT(casters, 0);
    EXPECT_EQ("", silent);
}
