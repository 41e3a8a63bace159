// The pack's everyday commands through the real window: a corpse butchered
// into chunks, a ring put on and taken off, and two items dropped together
// through the drop menu.
#include "whole_game_fixture.h"

#include "foundation/string_utils.h"
#include "items/identify.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"

struct KitGameTest : WholeGameTest
{
    // The items lying on the cell of the saved character's level.
    std::vector<std::string> items_at(int depth, const coord_def& cell, int* chunks)
    {
        const std::string kept_dir = options.save_dir;
        options.save_dir = save_dir();
        std::vector<std::string> names;
        *chunks = 0;
        init_monster_table();
        if (read_saved_file(level_file_name(name, depth, BRANCH_MAIN_DUNGEON, LEVEL_DUNGEON, false),
                            TAGTYPE_LEVEL))
            for (int i = 0; i < MAX_ITEMS; ++i)
                if (is_valid_item(mitm[i]) && mitm[i].pos == cell)
                {
                    names.push_back(item_name(mitm[i], DESC_NOCAP_A));
                    if (mitm[i].base_type == OBJ_FOOD && mitm[i].sub_type == FOOD_CHUNK)
                        *chunks += mitm[i].quantity;
                }
        options.save_dir = kept_dir;
        reset_level();
        return names;
    }
};

// A jackal corpse under the saved Fighter and a ring of protection in his
// pack: "c" and "y" butcher the corpse with the short sword (a few turns),
// "P" puts the ring on and "R" takes it off, and "d" with the ring's and the
// bread's letters and Enter drops both. The saved level holds the ring and
// the bread on the player's cell, and the pack neither; the chunks are
// carried or lie there too.
TEST_F(KitGameTest, ACorpseIsButcheredARingWornAndTwoItemsDroppedThroughTheMenu)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    // No monster on the level nor any to come: one biting the player or
    // coming into view stops the drop of several items after the first,
    // and the butchering too.
    ASSERT_NO_FATAL_FAILURE(empty_level_file(name, save_dir(), start.depth, false));

    int ring_slot = 0, bread_slot = -1;
    const std::string kept_dir = options.save_dir;
    options.save_dir = save_dir();
    {
        build_item_prop_index();
        const std::string path = save_path_for(name, "", "sav");
        ASSERT_TRUE(read_saved_file(path, TAGTYPE_PLAYER));
        for (int i = 0; i < ENDOFPACK; ++i)
            if (is_valid_item(you.inv[i]) && you.inv[i].base_type == OBJ_FOOD)
                bread_slot = i;
        while (ring_slot < ENDOFPACK && is_valid_item(you.inv[ring_slot]))
            ++ring_slot;
        ASSERT_LT(ring_slot, ENDOFPACK);
        item_record& ring = you.inv[ring_slot];
        ring = item_record();
        ring.base_type = OBJ_JEWELLERY;
        ring.sub_type = RING_PROTECTION;
        ring.plus = 3;
        ring.quantity = 1;
        ring.pos = coord_def(-1, -1);
        ring.link = static_cast<int16_t>(ring_slot);
        set_item_ident_flags(ring, ISFLAG_IDENT_MASK);
        EXPECT_TRUE(write_file_atomically(
            path, [](FILE* f, void*) { write_tag_file(f, TAGTYPE_PLAYER, false); }, nullptr));
        reset_new_player();

        snprintf(you.your_name, sizeof(you.your_name), "%s", name.c_str());
        init_monster_table();
        ASSERT_TRUE(read_saved_file(
            level_file_name(name, start.depth, BRANCH_MAIN_DUNGEON, LEVEL_DUNGEON, false),
            TAGTYPE_LEVEL));
        int slot = 0;
        while (slot < MAX_ITEMS && is_valid_item(mitm[slot]))
            ++slot;
        ASSERT_LT(slot, MAX_ITEMS);
        item_record& corpse = mitm[slot];
        corpse = item_record();
        corpse.base_type = OBJ_CORPSES;
        corpse.sub_type = CORPSE_BODY;
        corpse.plus = MONS_JACKAL;
        corpse.orig_monnum = MONS_JACKAL + 1;
        corpse.special = 150;
        corpse.quantity = 1;
        corpse.pos = start.pos;
        corpse.link = static_cast<int16_t>(igrd(start.pos));
        igrd(start.pos) = static_cast<int16_t>(slot);
        write_level_file(start.depth, LEVEL_DUNGEON, BRANCH_MAIN_DUNGEON);
        reset_level();
        reset_new_player();
    }
    options.save_dir = kept_dir;
    ASSERT_GE(bread_slot, 0) << "the Fighter's kit has no food";

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("c");
    key("y"); // "Butcher the jackal corpse?"
    for (int turn = 0; turn < 6; ++turn)
        key("s");
    key("Escape");
    key("P");
    key(std::string(1, index_to_letter(ring_slot)));
    key("Escape");
    key("R"); // the only ring worn comes off without a question
    key("Escape");
    key("d");
    key(std::string(1, index_to_letter(ring_slot)));
    key(std::string(1, index_to_letter(bread_slot)));
    key("Return");
    key("Escape");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    const std::string log = messages();
    EXPECT_NE(log.find("You start butchering the jackal corpse."), std::string::npos) << log;
    EXPECT_NE(log.find("You remove"), std::string::npos) << log;
    const saved_player after = read_player();
    ASSERT_TRUE(after.read);
    for (const std::string& line : after.pack)
    {
        EXPECT_EQ(line.find("ring"), std::string::npos) << line << "\n" << log;
        EXPECT_EQ(line.find("bread"), std::string::npos) << line << "\n" << log;
    }
    // The chunks are picked up as they fall (food is picked up by default)
    // or lie on the floor.
    bool chunks_carried = false;
    for (const std::string& line : after.pack)
        chunks_carried = chunks_carried || line.find("chunk") != std::string::npos;
    int chunks = 0;
    const std::vector<std::string> floor = items_at(after.depth, after.pos, &chunks);
    std::string listed;
    for (const std::string& n : floor)
        listed += n + "; ";
    EXPECT_TRUE(chunks_carried || chunks > 0) << listed << "\n" << log;
    EXPECT_NE(listed.find("ring of protection"), std::string::npos) << listed;
    EXPECT_NE(listed.find("bread ration"), std::string::npos) << listed;
}
