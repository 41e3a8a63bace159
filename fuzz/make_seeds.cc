// Writes the binary seed corpora of the fuzz targets with the game's own
// writers: tagged files, a property table, item records, a ".msg" file, a
// marker block, the overview tables, the level's monster and attitude tags
// and flavour records. Run as
//     yorel_fuzz_seeds fuzz/corpus
// from the checkout; the text corpora are written by hand.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "files/item_tags.h"
#include "files/monster_tags.h"
#include "files/tag_file.h"
#include "files/tags.h"
#include "foundation/message_channel.h"
#include "foundation/message_history.h"
#include "foundation/store.h"
#include "frontend/tileflavour.h"
#include "fuzz_support.h"
#include "items/item_record.h"
#include "levelgen/luadgn.h"
#include "levelgen/mapdef.h"
#include "levelgen/mon_pick.h"
#include "monsters/enchantments.h"
#include "monsters/monsters.h"
#include "religion/religion.h"
#include "world/annotations.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/mapmark.h"
#include "world/overmap.h"

namespace
{
std::string out_dir;

void save_bytes(const std::string& target, const std::string& name,
                const std::vector<unsigned char>& bytes)
{
    const std::string dir = out_dir + "/" + target;
    std::filesystem::create_directories(dir);
    FILE* f = fopen((dir + "/" + name).c_str(), "wb");
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

void tag_file_seeds()
{
    const struct
    {
        const char* name;
        int kind;
        bool extended;
    } files[] = {{"player.sav", TAGTYPE_PLAYER, false},
                 {"level.lev", TAGTYPE_LEVEL, false},
                 {"bones.bon", TAGTYPE_GHOST, true}};
    for (const auto& f : files)
    {
        const std::string path = fuzz::scratch_dir() + f.name;
        FILE* file = fopen(path.c_str(), "wb");
        write_tag_file(file, f.kind, f.extended);
        // One framed tag of each id the kind holds, as write_tag frames a
        // body (id, length, bytes).
        tag_writer th(file);
        const tag_set set = tag_set_for_file_kind(f.kind);
        for (int id = 1; id < NUM_TAGS; ++id)
            if (set.expected[id])
            {
                marshall_short(th, id);
                marshall_long(th, 3);
                marshall_byte(th, id);
                marshall_short(th, id * 100);
            }
        fclose(file);
        FILE* in = fopen(path.c_str(), "rb");
        std::vector<unsigned char> bytes;
        int c;
        while ((c = fgetc(in)) != EOF)
            bytes.push_back(static_cast<unsigned char>(c));
        fclose(in);
        save_bytes("tag_file", f.name, bytes);
    }
}

item_record sample_item()
{
    item_record item;
    item.base_type = OBJ_WEAPONS;
    item.sub_type = 3;
    item.plus = 2;
    item.plus2 = -1;
    item.special = 5;
    item.colour = 4;
    item.quantity = 1;
    item.pos = coord_def(10, 12);
    item.slot = 'a';
    item.inscription = "=g <<shiny>>";
    item.props["named"] = YorelStoreValue(true);
    item.props["charges"] = YorelStoreValue(static_cast<int16_t>(7));
    return item;
}

// A level's portal vault list: a typed entry, a draconian entry and a
// random monster of another place.
void vault_monster_list_seeds()
{
    std::vector<mons_spec> list(3);
    list[0].mid = MONS_GOBLIN;
    list[1].mid = 1001; // a random draconian
    list[1].monbase = MONS_RED_DRACONIAN;
    list[2].place.branch = BRANCH_LAIR;
    list[2].place.depth = 3;
    list[2].place.level_type = LEVEL_DUNGEON;
    list[2].genweight = 5;
    env.properties.clear();
    set_vault_monster_list(list);
    std::vector<unsigned char> bytes;
    tag_writer th(&bytes);
    env.properties.write(th);
    save_bytes("vault_monster_list", "list.st", bytes);

    // A damaged list: one base short of its types.
    env.properties["vault_mon_bases"].get_vector().pop_back();
    bytes.clear();
    env.properties.write(th);
    save_bytes("vault_monster_list", "unequal.st", bytes);
    env.properties.clear();
}

void store_seeds()
{
    StoreHashTable table;
    table["bool"] = YorelStoreValue(true);
    table["byte"] = YorelStoreValue(static_cast<int8_t>(-3));
    table["short"] = YorelStoreValue(static_cast<int16_t>(300));
    table["long"] = YorelStoreValue(static_cast<int32_t>(70000));
    table["float"] = YorelStoreValue(1.5f);
    table["string"] = YorelStoreValue(std::string("a text"));
    table["coord"] = YorelStoreValue(coord_def(3, 4));
    table["item"] = YorelStoreValue(sample_item());
    StoreHashTable inner;
    inner["depth"] = YorelStoreValue(static_cast<int32_t>(2));
    table["table"] = YorelStoreValue(inner);
    StoreVector vec;
    vec.push_back(YorelStoreValue(static_cast<int32_t>(1)));
    vec.push_back(YorelStoreValue(static_cast<int32_t>(2)));
    table["vector"] = YorelStoreValue(vec);
    std::vector<unsigned char> bytes;
    tag_writer th(&bytes);
    table.write(th);
    save_bytes("store", "table.st", bytes);

    StoreHashTable empty;
    bytes.clear();
    empty.write(th);
    save_bytes("store", "empty.st", bytes);
}

void item_seeds()
{
    std::vector<unsigned char> bytes;
    tag_writer th(&bytes);
    marshall_item(th, sample_item());
    save_bytes("item", "weapon.item", bytes);

    item_record potion;
    potion.base_type = OBJ_POTIONS;
    potion.sub_type = 1;
    potion.quantity = 4;
    bytes.clear();
    marshall_item(th, potion);
    save_bytes("item", "potion.item", bytes);
}

void message_history_seeds()
{
    clear_message_history();
    record_message("Welcome, Fuzz the Tester.", MSGCH_PLAIN, 0, 7, 1);
    record_message("<red>You are hit!</red>", MSGCH_WARN, 0, 4, 3);
    record_message("You see here a scroll labelled <<NOS>>.", MSGCH_FLOOR_ITEMS, 0, 7, 1);
    const std::string path = fuzz::scratch_dir() + "seed.msg";
    save_message_history_file(path);
    FILE* in = fopen(path.c_str(), "rb");
    std::vector<unsigned char> bytes;
    int c;
    while ((c = fgetc(in)) != EOF)
        bytes.push_back(static_cast<unsigned char>(c));
    fclose(in);
    save_bytes("message_history", "three.msg", bytes);
    clear_message_history();
}

void marker_seeds()
{
    init_dungeon_lua();
    map_markers markers;
    markers.add_marker(new map_feature_marker(coord_def(5, 6), DNGN_FLOOR));
    markers.add_marker(new map_corruption_marker(coord_def(7, 8), 40));
    auto* wiz = new map_wiz_props_marker(coord_def(9, 9));
    wiz->set_property("feature_description", "a strange door");
    markers.add_marker(wiz);
    for (const char* spec :
         {"lua:props_marker { veto_stair = 'veto', dstname = 'x' }", "lua:event_counter()"})
    {
        try
        {
            if (map_marker* m = parse_map_marker(spec))
            {
                m->pos = coord_def(12, 13);
                markers.add_marker(m);
            }
        }
        catch (const std::string& err)
        {
            fprintf(stderr, "marker %s: %s\n", spec, err.c_str());
        }
    }
    std::vector<unsigned char> bytes;
    tag_writer th(&bytes);
    markers.write(th);
    save_bytes("map_markers", "markers.lev", bytes);
}

void overview_seeds()
{
    clear_overview();
    level_id d3;
    d3.branch = BRANCH_MAIN_DUNGEON;
    d3.depth = 3;
    level_pos shop{d3, coord_def(20, 30)};
    known_shops[shop] = 2;
    known_altars[level_pos{d3, coord_def(21, 31)}] = GOD_ZIN;
    known_portals[level_pos{d3, coord_def(22, 32)}] = PK_LABYRINTH;
    known_vault_names[level_pos{d3, coord_def(23, 33)}] = "a grotto";
    known_vault_notes[level_pos{d3, coord_def(23, 33)}] = "";
    known_vault_colours[level_pos{d3, coord_def(23, 33)}] = 5;
    level_id d1 = d3;
    d1.depth = 1;
    known_branch_entries[BRANCH_ORCISH_MINES] = d1;
    store_level_annotation("Beware <<dragons>>!", d3);
    std::vector<unsigned char> bytes;
    tag_writer th(&bytes);
    marshall_overview(th);
    save_bytes("overview", "tables.pl", bytes);
    clear_overview();
}
void monster_tag_seeds()
{
    // A small level: a named goblin with an item and a condition, a friendly
    // hydra, a neutral orc that is going somewhere, the rest free.
    for (monsters& m : menv)
        reset_monster(m);
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            mgrd[x][y] = NON_MONSTER;
    env.level_monster_types.init(MONS_PROGRAM_BUG);
    env.level_monster_types[0] = MONS_GOBLIN;
    env.level_monster_types[1] = MONS_ORC;
    const struct
    {
        int index;
        int type;
        coord_def pos;
        monster_attitude attitude;
    } placed[] = {{0, MONS_GOBLIN, coord_def(10, 10), ATT_HOSTILE},
                  {3, MONS_HYDRA, coord_def(11, 10), ATT_FRIENDLY},
                  {7, MONS_ORC, coord_def(20, 15), ATT_NEUTRAL}};
    for (const auto& p : placed)
    {
        monsters& m = menv[p.index];
        m.type = p.type;
        fill_monster_from_species(m);
        m.position = p.pos;
        m.attitude = p.attitude;
        mgrd(p.pos) = p.index;
    }
    menv[0].given_name = "Grub";
    menv[0].inv[0] = 4;
    menv[0].foe = 3;
    add_enchantment(menv[0], monster_enchantment(ENCH_SLOW, 1, KC_YOU, 30));
    menv[3].foe = 0;
    menv[7].foe = MHITNOT;
    menv[7].travel_target = 1;
    menv[7].travel_path.push_back(coord_def(25, 15));
    menv[7].travel_path.push_back(coord_def(22, 15));

    std::vector<unsigned char> bytes;
    tag_writer th(&bytes);
    write_level_monsters_tag(th);
    save_bytes("monster_tags", "monsters.tag6", bytes);
    bytes.clear();
    write_level_attitude_tag(th);
    save_bytes("monster_tags", "attitudes.tag8", bytes);

    for (monsters& m : menv)
        reset_monster(m);
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            mgrd[x][y] = NON_MONSTER;
    env.level_monster_types.init(MONS_PROGRAM_BUG);
}

void tile_flavour_seeds()
{
    std::vector<unsigned char> bytes;
    tag_writer th(&bytes);
    tile_flavour unchosen;
    marshall_tile_flavour(th, unchosen);
    tile_flavour chosen;
    chosen.floor = 1;
    chosen.wall = 2;
    chosen.special = 3;
    marshall_tile_flavour(th, chosen);
    tile_flavour level;
    choose_level_wall_floor(LEVEL_DUNGEON, BRANCH_MAIN_DUNGEON, level);
    marshall_tile_flavour(th, level);
    save_bytes("tile_flavour", "three.flv", bytes);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        fprintf(stderr, "usage: %s CORPUS_DIR\n", argv[0]);
        return 2;
    }
    out_dir = argv[1];
    fuzz::init_game_state();
    tag_file_seeds();
    store_seeds();
    vault_monster_list_seeds();
    item_seeds();
    message_history_seeds();
    marker_seeds();
    overview_seeds();
    monster_tag_seeds();
    tile_flavour_seeds();
    return 0;
}
