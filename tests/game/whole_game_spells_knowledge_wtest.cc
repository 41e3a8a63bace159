// Spells on the caster and what the caster knows, cast from memory through
// 'z' in the real window: Delayed Fireball charges the caster (the charge
// is kept in the save) and Detect Creatures reports on the level.
#include "whole_game_fixture.h"

#include "items/itemprop_tables.h"
#include "magic/spl-cast.h"

// A caster who cannot fail casts Delayed Fireball and Detect Creatures:
// each prints its report, costs its magic points, and the fireball's charge
// is saved with the character.
TEST_F(WholeGameTest, ACasterChargesADelayedFireballAndDetectsCreatures)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const std::string kept_dir = options.save_dir;
    options.save_dir = save_dir();
    snprintf(you.your_name, sizeof(you.your_name), "%s", name.c_str());
    const std::string path = save_path_for(name, "", "sav");
    {
        ASSERT_TRUE(read_saved_file(path, TAGTYPE_PLAYER));
        you.spells.init(SPELL_NO_SPELL);
        you.spell_letter_slots.init(-1);
        you.spell_count = 0;
        add_spell_to_memory(SPELL_DELAYED_FIREBALL);
        add_spell_to_memory(SPELL_DETECT_CREATURES);
        for (const skill_type sk :
             {SK_SPELLCASTING, SK_CONJURATIONS, SK_FIRE_MAGIC, SK_DIVINATIONS})
            you.skills[sk] = 27;
        you.mp_gain_offset += 30;
        you.mp = you.mp_max = 30;
        you.attribute[ATTR_DELAYED_FIREBALL] = 0;
        // At the highest skills a seventh-level spell still fails one time
        // in twenty-five below about 47 Intelligence, and the kit's weapon,
        // body armour and shield add to it: the caster is given 50 and
        // puts them away.
        you.stat_int = you.stat_int_max = 50;
        you.equip[EQ_WEAPON] = -1;
        you.equip[EQ_BODY_ARMOUR] = -1;
        you.equip[EQ_SHIELD] = -1;
        build_item_prop_index();
        ASSERT_EQ(spell_failure_rate(SPELL_DELAYED_FIREBALL), 0);
        ASSERT_EQ(spell_failure_rate(SPELL_DETECT_CREATURES), 0);
        EXPECT_TRUE(write_file_atomically(
            path, [](FILE* f, void*) { write_tag_file(f, TAGTYPE_PLAYER, false); }, nullptr));
        reset_new_player();
    }
    options.save_dir = kept_dir;

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("z");
    key("a");
    key("z");
    key("b");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player after = read_player();
    ASSERT_TRUE(after.read) << death_story();
    const std::string log = messages();
    EXPECT_NE(log.find("You feel magically charged."), std::string::npos) << log;
    EXPECT_TRUE(log.find("You detect nothing.") != std::string::npos
                || log.find("You detect creatures!") != std::string::npos)
        << log;
    // Seven and two levels of magic points.
    EXPECT_LE(after.mp, 30 - 9) << log;

    options.save_dir = save_dir();
    ASSERT_TRUE(read_saved_file(path, TAGTYPE_PLAYER));
    const int charged = you.attribute[ATTR_DELAYED_FIREBALL];
    reset_new_player();
    options.save_dir = kept_dir;
    EXPECT_EQ(charged, 1);
}
