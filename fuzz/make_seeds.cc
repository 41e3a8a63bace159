// Writes the binary seed corpora of the fuzz targets with the game's own
// writers: tagged files, a property table, item records, a ".msg" file, a
// marker block, the overview tables, the level's monster and attitude tags
// and flavour records, a save family's commit record; and the pictures,
// sounds, fonts and text stores of make_media_seeds.cc. Run as
//     yorel_fuzz_seeds fuzz/corpus
// from the checkout; the text corpora are written by hand.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "config/options.h"
#include "config/ylua.h"
#include "dungeon_rules/annotations.h"
#include "dungeon_rules/magic_mapping.h"
#include "dungeon_rules/overmap.h"
#include "dungeon_rules/transit.h"
#include "files/ghost.h"
#include "files/item_tags.h"
#include "files/monster_tags.h"
#include "files/save_family.h"
#include "files/savefile.h"
#include "files/store_item_value.h"
#include "files/tag_file.h"
#include "files/tags_dungeon.h"
#include "files/tags_level.h"
#include "files/tags_player.h"
#include "files/transit_tags.h"
#include "files/tutorial_tags.h"
#include "foundation/message_channel.h"
#include "foundation/message_history.h"
#include "foundation/safe_file.h"
#include "foundation/store.h"
#include "foundation/tags.h"
#include "frontend/tileflavour.h"
#include "frontend/tilemcache.h"
#include "fuzz_support.h"
#include "items/blood_potions.h"
#include "items/decks.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/randart.h"
#include "levelgen/level_connectivity.h"
#include "levelgen/luadgn.h"
#include "levelgen/map_files.h"
#include "levelgen/map_list.h"
#include "levelgen/mapdef.h"
#include "levelgen/mon_pick.h"
#include "make_media_seeds.h"
#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "player/quiver.h"
#include "player/tutorial_state.h"
#include "chronicle/hiscores.h"
#include "chronicle/kills.h"
#include "chronicle/notes.h"
#include "religion/religion.h"
#include "tiledefs/tilewords.h"
#include "travel/stash.h"
#include "travel/travel_cache.h"
#include "view/feature_display.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/feature_names.h"
#include "world/map_knowledge.h"
#include "world/mapmark.h"
#include "world/tile_flavour.h"
#include "world/traps.h"

namespace
{
// Fills the game's own records with small sample values, has the game's writers turn them into
// bytes and stores the bytes as seed files, one folder per fuzz target. main sets out_dir and
// starts the game state before the seed functions run, since they rely on both. The functions work
// largely on the game's global state (the level, the monsters, the player, the notes), so they
// clear what they need beforehand and put it back afterwards for those that follow. Damaged seeds
// are made by changing or cutting bytes that a writer has just produced, which keeps the rest of
// the file in its present layout.
std::string out_dir;

// Missing folders are created on the way and a file of the same name is replaced. An empty vector
// gives an empty file, which the log file seeds use.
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
        // The file starts with all that write_tag_file gives for its kind; the small frames below
        // are added behind that.
        write_tag_file(file, f.kind, f.extended);
        // One framed tag of each id the kind holds, as write_tag frames a
        // body (id, length, bytes).
        tag_writer th(file);
        const tag_set set = tag_set_for_file_kind(f.kind);
        // Ids start at 1, and ids that this kind of file does not hold are passed over.
        for (int id = 1; id < NUM_TAGS; ++id)
            if (set.expected[id])
            {
                marshall_short(th, id);
                // The length must match the body written next: one byte and one short make 3. For
                // id 4 the body is the byte 4 and the short 400.
                marshall_long(th, 3);
                marshall_byte(th, id);
                marshall_short(th, id * 100);
            }
        // Closing writes out what is still buffered; the file is opened again below to get its
        // bytes.
        fclose(file);
        FILE* in = fopen(path.c_str(), "rb");
        std::vector<unsigned char> bytes;
        int c;
        // c is an int so that a byte 0xff does not end the loop as EOF would.
        while ((c = fgetc(in)) != EOF)
            bytes.push_back(static_cast<unsigned char>(c));
        fclose(in);
        save_bytes("tag_file", f.name, bytes);
    }
}

// The item used by the store, item and game file seeds. It has a negative plus2, an inscription
// and two properties of different types, so that these parts of an item are not left at their
// defaults.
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
    list[2].weight = 5;
    // The whole property table is written below, so anything else in it would end up in the seed.
    env.properties.clear();
    // Puts the list into env.properties; writing that table is what writes the list.
    set_vault_monster_list(list);
    std::vector<unsigned char> bytes;
    tag_writer th(&bytes);
    env.properties.write(th);
    save_bytes("vault_monster_list", "list.st", bytes);

    // A damaged list: one base short of its types.
    env.properties["vault_mon_bases"].get_vector().pop_back();
    // The writer adds to the end of the vector it was given, so emptying the vector lets the same
    // writer begin the next seed. The functions below do this too.
    bytes.clear();
    env.properties.write(th);
    save_bytes("vault_monster_list", "unequal.st", bytes);
    env.properties.clear();
}

void store_seeds()
{
    // One entry for each type of value. The numbers need their width: 300 does not fit a signed
    // byte and 70000 does not fit 16 bits, so a value read at too small a width shows.
    StoreHashTable table;
    table["bool"] = YorelStoreValue(true);
    table["byte"] = YorelStoreValue(static_cast<int8_t>(-3));
    table["short"] = YorelStoreValue(static_cast<int16_t>(300));
    table["long"] = YorelStoreValue(static_cast<int32_t>(70000));
    table["float"] = YorelStoreValue(1.5f);
    table["string"] = YorelStoreValue(std::string("a text"));
    table["coord"] = YorelStoreValue(coord_def(3, 4));
    table["item"] = YorelStoreValue(store_item_value(sample_item()));
    // A table within the table, so that reading has to call itself for the inner one.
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

    // The smallest table there is: one with no entries.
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

    // A plain stack without properties, beside the weapon that has some.
    item_record potion;
    potion.base_type = OBJ_POTIONS;
    potion.sub_type = 1;
    potion.quantity = 4;
    bytes.clear();
    marshall_item(th, potion);
    save_bytes("item", "potion.item", bytes);

    // A stack of blood with its timers: at turn 2000 one potion rots, one
    // coagulates and one stays fresh.
    item_record blood;
    blood.base_type = OBJ_POTIONS;
    blood.sub_type = POT_BLOOD;
    blood.quantity = 3;
    // Creates the timers, one for each of the three potions, so quantity has to be set first. The
    // lines below then index the first and the third.
    init_blood_potion_timers(blood, 2100);
    // Timers run from the latest to the earliest. At turn 2000 the first, 4000, is far off and the
    // third, 1900, has passed; the middle one stays as it was set up from 2100.
    blood.props[BLOOD_TIMER_KEY].get_vector()[0].get_long() = 4000;
    blood.props[BLOOD_TIMER_KEY].get_vector()[2].get_long() = 1900;
    bytes.clear();
    marshall_item(th, blood);
    save_bytes("item", "blood.item", bytes);

    // The same stack with its timers bounded by the save at what they hold.
    item_record bounded = blood;
    // A copy, taken before the property is erased, because the old vector goes away with it.
    StoreVector times = bounded.props[BLOOD_TIMER_KEY].get_vector();
    bounded.props.erase(BLOOD_TIMER_KEY);
    StoreVector& tight = bounded.props[BLOOD_TIMER_KEY].new_vector(SV_LONG);
    // The bound is 3 and three timers are put in, so the list is full as soon as it is read and
    // has no room for another.
    tight.set_max_size(times.size());
    for (const YorelStoreValue& time : times)
        tight.push_back(time);
    bytes.clear();
    marshall_item(th, bounded);
    save_bytes("item", "blood-timers-bounded-at-their-size", bytes);

    // A random artefact with its property vectors and texts.
    item_record ring;
    ring.base_type = OBJ_JEWELLERY;
    ring.sub_type = 8;
    ring.quantity = 1;
    ring.flags = ISFLAG_RANDOM_ARTEFACT;
    ring.special = 0x123456;
    // Both vectors must exist before one of their elements can be set by index, as is done for
    // RAP_FIRE.
    make_artefact_vector(ring, KNOWN_PROPS_KEY, true);
    make_artefact_vector(ring, RANDART_PROPS_KEY, false);
    ring.props[RANDART_PROPS_KEY].get_vector()[RAP_FIRE] = static_cast<int16_t>(2);
    ring.props[RANDART_NAME_KEY] = std::string("ring of Seeds");
    ring.props[RANDART_APPEAR_KEY] = std::string("sprouting ring");
    bytes.clear();
    marshall_item(th, ring);
    save_bytes("item", "artefact.item", bytes);

    // A deck of four cards, the top one marked, one card already drawn.
    item_record deck;
    deck.base_type = OBJ_MISCELLANY;
    deck.sub_type = MISC_DECK_OF_WAR;
    deck.quantity = 1;
    // Five cards to begin with; the draw below takes one and leaves four.
    deck.plus = 5;
    deck.special = DECK_RARITY_RARE;
    init_deck(deck);
    uint8_t flags = 0;
    draw_top_card(deck, false, flags);
    // The card noted as drawn is always CARD_FLAME, whichever card draw_top_card took, so the
    // seed's list of drawn cards does not depend on chance.
    deck_record_drawn_card(deck, CARD_FLAME, false);
    deck.plus2 = 1;
    // The index -1 means the top card. Its CARD_MARKED flag and the num_marked count of 1 below
    // belong together: a deck holding one without the other would contradict itself.
    set_card_and_flags(deck, -1, CARD_FROST, CARD_SEEN | CARD_MARKED);
    deck.props["num_marked"] = static_cast<int8_t>(1);
    bytes.clear();
    marshall_item(th, deck);
    save_bytes("item", "deck.item", bytes);

    // The same deck as a damaged save may hold it: its list of drawn cards
    // already at the bound the save stored for it, and its card flags
    // bounded below its number of cards.
    item_record full = deck;
    // The old list is erased first so that the new one starts empty with its own bound.
    full.props.erase("drawn_cards");
    StoreVector& drawn = full.props["drawn_cards"].new_vector(SV_BYTE);
    // Two cards fill the bound of 2, so noting one more drawn card meets a list without room.
    drawn.set_max_size(2);
    drawn.push_back(YorelStoreValue(static_cast<int8_t>(CARD_FLAME)));
    drawn.push_back(YorelStoreValue(static_cast<int8_t>(CARD_FROST)));
    bytes.clear();
    marshall_item(th, full);
    save_bytes("item", "deck-drawn-list-full", bytes);

    item_record few_flags = deck;
    few_flags.props.erase("card_flags");
    StoreVector& flags_kept = few_flags.props["card_flags"].new_vector(SV_BYTE);
    // The deck still has four cards, but its flags are bounded at 2 and one is stored, so looking
    // up the flags of the upper cards goes past the end of the list.
    flags_kept.set_max_size(2);
    flags_kept.push_back(YorelStoreValue(static_cast<int8_t>(CARD_SEEN)));
    bytes.clear();
    marshall_item(th, few_flags);
    save_bytes("item", "deck-flags-bounded-below-its-cards", bytes);
}

void quiver_block_seeds()
{
    std::vector<unsigned char> bytes;
    tag_writer th(&bytes);
    // A quiver as the constructor leaves it, with nothing wielded or used yet.
    quiver_state().save(th);
    save_bytes("quiver_block", "fresh.quiver", bytes);

    quiver_state bow;
    bow.m_last_wielded.base_type = OBJ_WEAPONS;
    bow.m_last_wielded.sub_type = WPN_LONGBOW;
    bow.m_last_wielded.quantity = 1;
    // Belongs to the longbow set just above; the arrows below are filed under the same ammunition
    // type.
    bow.m_last_used_type = AMMO_BOW;
    item_record arrows;
    arrows.base_type = OBJ_MISSILES;
    arrows.sub_type = MI_ARROW;
    arrows.quantity = 1;
    arrows.slot = 'b';
    arrows.link = 1;
    arrows.inscription = "+f";
    bow.m_last_used_of_type[AMMO_BOW] = arrows;
    // The same record is changed to darts and used again for the thrown type, so both entries
    // share slot, link and inscription. The other types keep their defaults.
    arrows.sub_type = MI_DART;
    bow.m_last_used_of_type[AMMO_THROW] = arrows;
    bytes.clear();
    bow.save(th);
    save_bytes("quiver_block", "bow.quiver", bytes);
}

void kills_file_seeds()
{
    *you.kills = kill_records();
    monsters mon;
    mon.hit_dice = 3;
    // Full health: current and maximum hit points are set alike.
    mon.hp = mon.max_hp = 12;
    mon.type = MONS_ORC;
    you.kills->record_kill(mon, 1, false);
    you.kills->record_kill(mon, 2, true);
    mon.type = MONS_SMALL_ZOMBIE;
    // A zombie also needs the kind of monster it was made from.
    mon.base_monster = MONS_GOBLIN;
    you.kills->record_kill(mon, 4, false);
    // Ghosts are kept in a list of their own, so this one is added directly and does not pass
    // through record_kill.
    you.kills->categories[KC_OTHER].ghosts.push_back(kill_ghost{"The ghost of Fuzz", 40, 1});
    std::vector<unsigned char> bytes;
    tag_writer th(&bytes);
    save_kill_records(th);
    save_bytes("kills_file", "three-lists.kil", bytes);
    // Only this byte changes, so a reader that overlooked the version would find a body in the
    // present layout behind it.
    bytes[1] = 0;
    save_bytes("kills_file", "old-version.kil", bytes);
    *you.kills = kill_records();
}

// Reads at most 1 << 24 bytes, which is 16777216.
std::vector<unsigned char> file_bytes(const std::string& path)
{
    std::vector<unsigned char> bytes;
    read_file_safely(path, 1 << 24, bytes);
    return bytes;
}

// The ".lua" side files that "c_save" hooks write: a table of persistent
// data, a hook list the next start runs, a hook that saves itself again.
void lua_side_file_seeds()
{
    const struct
    {
        const char* name;
        // Lua source that defines c_save. The seed is not this text but what the hook writes when
        // called, so escapes are undone in stages: \\n here is \n in the Lua string and a line
        // break in the file. The third hook writes a hook that itself writes a line break, which
        // takes four backslashes.
        const char* hook;
    } hooks[] = {
        {"table.lua",
         "function c_save(h)\n"
         "  file.write(h, 'persist = { kills = 3, name = \"Fuzz\", seen = { 1, 2 } }\\n')\n"
         "end"},
        {"start-hook.lua", "function c_save(h)\n"
                           "  file.write(h, 'chk_startgame = chk_startgame or {}\\n')\n"
                           "  file.write(h, 'table.insert(chk_startgame, function(new) "
                           "greeted = not new end)\\n')\n"
                           "end"},
        {"saves-again.lua", "function c_save(h)\n"
                            "  file.write(h, 'count = (count or 0) + 1\\n')\n"
                            "  file.write(h, 'function c_save(h) file.write(h, "
                            "\"count = \" .. count .. \"\\\\n\") end\\n')\n"
                            "end"},
    };
    const std::string path = fuzz::scratch_dir() + "seed.lua";
    for (const auto& hook : hooks)
    {
        // Without this, a hook that wrote nothing would leave the file of the one before to be
        // saved under the wrong name.
        remove(path.c_str());
        // Each script defines c_save anew and so replaces the hook before it. A script that fails
        // to run, or a hook that fails, is reported and skipped, and the other seeds are still
        // made.
        if (ylua.lua_execstring(hook.hook, "seed") != 0 || !ylua.call_save_hook(path))
        {
            fprintf(stderr, "%s: %s\n", hook.name, ylua.error.c_str());
            continue;
        }
        save_bytes("lua_side_file", hook.name, file_bytes(path));
    }
    // The last hook would otherwise stay defined in the user interpreter for the rest of the run.
    ylua.lua_execstring("c_save = nil", "seed");
    // The table is never closed, so the text stops in the middle of a statement.
    const std::string broken = "persist = { kills = 3,\n";
    save_bytes("lua_side_file", "cut-short.lua",
               std::vector<unsigned char>(broken.begin(), broken.end()));
    // A compiled chunk, which is refused.
    save_bytes("lua_side_file", "compiled.lua", {0x1b, 'L', 'u', 'a', 0x51, 0});
}

// Log files that games' ends appended to, one cut short.
void log_file_seeds()
{
    const std::string path = log_file_path();
    // Each entry is added to whatever log exists, so an old file would put its lines into the
    // seeds.
    remove(path.c_str());
    score_entry entry;
    entry.parse_line("v=0.5.1:lv=0.1:name=Vess:race=Human:cls=Fighter:xl=7:place=D:3:br=D:"
                     "lvl=3:sc=4321:ktyp=mon:killer=an orc:dam=11:kaux=a +0 hand axe");
    add_logfile_entry(entry);
    save_bytes("log_file", "one-entry.txt", file_bytes(path));
    // The same record is parsed again and added to the same file, so the second seed holds both
    // lines.
    entry.parse_line("v=0.5.1:lv=0.1:name=Orbit:race=Vampire:cls=Wizard:xl=27:sc=90000:"
                     "ktyp=winning:nrune=4:urune=3:god=Xom");
    add_logfile_entry(entry);
    std::vector<unsigned char> bytes = file_bytes(path);
    save_bytes("log_file", "two-entries.txt", bytes);
    // Takes off the last line's newline and 19 bytes before it, so the second entry ends within
    // its text.
    bytes.resize(bytes.size() - 20);
    save_bytes("log_file", "cut-short.txt", bytes);
    save_bytes("log_file", "empty.txt", {});
    remove(path.c_str());
}

// The bodies file of a real map file's cache as reading the file wrote it,
// and damaged copies: cut short, of another cache version, with a body's
// name changed, with a chunk turned into compiled code.
void map_cache_seeds()
{
    // Map files contain Lua chunks, so the dungeon interpreter has to be there before one is
    // loaded.
    init_dungeon_lua();
    map_list.clear();
    // The map file must not count as loaded already, or there would be no reason to read it and
    // write its cache.
    loaded_des_files.clear();
    load_des_file("des/builder/entry.des");
    // Loading the map file has the side effect of writing this cache file; its bytes are the seed.
    const std::vector<unsigned char> sound =
        file_bytes(map_cache_base_path("des/builder/entry.des", "") + ".dsc");
    map_list.clear();
    loaded_des_files.clear();
    map_source_registry.clear();
    save_bytes("map_cache", "sound.dsc", sound);
    std::vector<unsigned char> bytes(sound.begin(), sound.begin() + sound.size() / 2);
    save_bytes("map_cache", "cut-short.dsc", bytes);
    bytes = sound;
    // Flips the lowest bit of the last of the four version bytes, so the number differs by one
    // from the present version whatever that is.
    bytes[3] ^= 1;
    save_bytes("map_cache", "other-version.dsc", bytes);
    const std::string name = "entry_crossroads";
    // Finds the first place where the name stands in the cache. If the map is not there, the two
    // seeds that depend on it are left out.
    auto at = std::search(sound.begin(), sound.end(), name.begin(), name.end());
    if (at != sound.end())
    {
        bytes = sound;
        // Offset 6 is the letter after "entry_", so the name becomes entry_Xrossroads. Its length
        // stays the same, so the fields around it still fit.
        bytes[at - sound.begin() + 6] = 'X';
        save_bytes("map_cache", "renamed-body.dsc", bytes);
        // The chunk after the name starts with its own bytes; a compiled
        // chunk's escape byte there is refused.
        bytes = sound;
        // The search covers the 12 bytes behind the name and takes the first one above a blank
        // (32), which passes over zero bytes and other small values.
        const size_t after = at - sound.begin() + name.size();
        for (size_t i = after; i < bytes.size() && i < after + 12; ++i)
            if (bytes[i] > ' ')
            {
                bytes[i] = 0x1b;
                break;
            }
        save_bytes("map_cache", "compiled-chunk.dsc", bytes);
    }
    // Ends right after the version, where the first body would start.
    save_bytes("map_cache", "version-only.dsc",
               std::vector<unsigned char>(sound.begin(), sound.begin() + 4));
}

void notes_file_seeds()
{
    journal_notes.clear();
    // The six notes differ in what they fill: free text, a described place, or numbers alone. The
    // text has colour mark-up in it, which must come back as written.
    journal_note user = make_journal_note(NOTE_USER, 0, 0, "a <red> door", "");
    user.turn = 120;
    journal_notes.push_back(user);
    journal_note vault = make_journal_note(NOTE_ENTER_LEVEL, 0, 0, "", "Entered a bazaar.");
    // The place is given both as text and as a packed number, and neither is taken from where the
    // player stands.
    vault.place_text = "Bazaar";
    vault.packed_place = 0x04ff;
    journal_notes.push_back(vault);
    journal_notes.push_back(make_journal_note(NOTE_LEARN_SPELL, 1, 0, "", ""));
    journal_notes.push_back(make_journal_note(NOTE_GOD_POWER, 1, 2, "", ""));
    journal_notes.push_back(make_journal_note(NOTE_GAIN_MUTATION, 3, 0, "", ""));
    journal_notes.push_back(make_journal_note(99, 0, 0, "", ""));
    std::vector<unsigned char> bytes;
    tag_writer th(&bytes);
    save_notes(th);
    save_bytes("notes_file", "six-notes.nts", bytes);
    // 1001 is 0x03e9, so changing the low byte is enough when the byte before it already holds 3.
    bytes[3] = 0xe9; // version 1001
    save_bytes("notes_file", "old-version.nts", bytes);
    journal_notes.clear();
}

void message_history_seeds()
{
    // The history is shared by the whole program; messages from starting up would otherwise be
    // saved with these three.
    clear_message_history();
    // The messages differ in channel and colour, and the later two contain mark-up, one of them
    // with doubled angle brackets.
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

void tutorial_chunk_seeds()
{
    // The options are global, so the tutorial state is put back at the end.
    const tutorial_state kept = options.tutorial;
    std::vector<unsigned char> bytes;
    tag_writer th(&bytes);
    options.tutorial = tutorial_state();
    write_tutorial_chunk(th);
    save_bytes("tutorial_chunk", "outside.tut", bytes);

    options.tutorial.tutorial_kind = 2;
    // Marks every second event, 0, 2, 4 and so on, as pending, so an error of one place in reading
    // the list shows at once.
    for (int event = 0; event < TUTORIAL_EVENTS; event += 2)
        options.tutorial.event_pending[event] = true;
    bytes.clear();
    write_tutorial_chunk(th);
    save_bytes("tutorial_chunk", "ranged-half-shown.tut", bytes);
    options.tutorial = kept;
}

void stash_tracker_seeds()
{
    // Writes the tracker as it stands at the time of the call. The bytes are returned as well, so
    // that the caller can damage a copy of them.
    auto save = [](const char* name)
    {
        std::vector<unsigned char> bytes;
        tag_writer th(&bytes);
        write_stash_tracker(th);
        save_bytes("stash_tracker", name, bytes);
        return bytes;
    };
    stash_tracker = StashRegistry();
    save("empty.st");

    item_record gold;
    gold.base_type = OBJ_GOLD;
    gold.quantity = 12;
    item_record corpse;
    corpse.base_type = OBJ_CORPSES;
    corpse.plus = MONS_RAT;
    corpse.special = 150;
    corpse.plus2 = 90;
    corpse.quantity = 1;
    item_record armour;
    armour.base_type = OBJ_ARMOUR;
    armour.sub_type = 1;
    armour.quantity = 1;

    level_id d3;
    d3.depth = 3;
    StashLevel level;
    level.place = d3;
    StashRecord pile;
    pile.x = 3;
    pile.y = 2;
    // The index is x + 80 * y: 3 + 80 * 2 = 163 here, 5 + 80 * 1 = 85 for the next one. It is also
    // the key in the level's map, so index, key and position must agree.
    pile.square_index = 163;
    pile.items = {corpse, gold};
    level.stashes[pile.square_index] = pile;
    StashRecord ignored;
    ignored.x = 5;
    ignored.y = 1;
    ignored.square_index = 85;
    // A square the player does not want tracked: it has no items, yet its contents count as known.
    ignored.tracked = false;
    ignored.contents_known = true;
    level.stashes[ignored.square_index] = ignored;
    StashRecord altar;
    altar.x = 40;
    altar.y = 30;
    altar.square_index = 40 + 80 * 30;
    // A square remembered for its feature and not for items.
    altar.feature = DNGN_ALTAR_ZIN;
    altar.contents_known = true;
    level.stashes[altar.square_index] = altar;
    // A shop of which only place and name are known: no type and no stock.
    StashShop seen;
    seen.x = 60;
    seen.y = 20;
    seen.name = "Fuzz's Armour Shop";
    level.shops.push_back(seen);
    // Starts as a copy and so has the same name, but stands one square further and has a type and
    // one item at a price of 45.
    StashShop entered = seen;
    entered.x = 61;
    entered.shop_type = 2;
    entered.entered = true;
    entered.add_item(armour, 45);
    level.shops.push_back(entered);
    stash_tracker.levels[d3] = level;

    // A level outside the numbered dungeon, which is told apart by its level type alone.
    level_id pan;
    pan.level_type = LEVEL_PANDEMONIUM;
    StashLevel pan_level;
    pan_level.place = pan;
    pan_level.shops.push_back(seen);
    stash_tracker.levels[pan] = pan_level;
    stash_tracker.last_corpse_update = 4520;
    std::vector<unsigned char> bytes = save("two-levels.st");
    // Changes one byte near the start and leaves all that follows in the present layout.
    bytes[1] = 7;
    save_bytes("stash_tracker", "old-version.st", bytes);
    stash_tracker = StashRegistry();
}

void travel_cache_seeds()
{
    auto save = [](const char* name)
    {
        std::vector<unsigned char> bytes;
        tag_writer th(&bytes);
        write_travel_cache(th);
        save_bytes("travel_cache", name, bytes);
        return bytes;
    };
    travel_cache.clear();
    save("empty.tc");

    // The level is filled completely before get_level_info is called again, since a call may add a
    // level and this reference is not needed after that.
    level_travel_info& d3 = get_level_info(level_id{0, 3, 0});
    travel_stair down;
    down.position = coord_def(12, 10);
    down.feature = DNGN_STONE_STAIRS_DOWN_I;
    // This stair and the one called up on the level below lead to each other's squares, (12, 10)
    // and (30, 31), so the two levels are linked both ways.
    down.destination = level_position{level_id{0, 4, 0}, coord_def(30, 31)};
    down.guessed = false;
    travel_stair gate;
    gate.position = coord_def(14, 10);
    gate.feature = DNGN_ENTER_HELL;
    gate.destination = level_position{level_id{BRANCH_VESTIBULE_OF_HELL, 1, 0}, coord_def(40, 40)};
    travel_stair spot;
    spot.position = coord_def(5, 6);
    spot.destination = level_position{level_id{0, 2, 0}, coord_def(7, 8)};
    // An entry that is not a real stair; it keeps the default feature.
    spot.type = travel_stair::PLACEHOLDER;
    d3.stairs = {down, gate, spot};
    // A square table in row order, three by three for three stairs. Entry row * 3 + column: places
    // 1 and 3 are the pair of the first two stairs, which lie 2 squares apart. All others are -1.
    // The length must be the square of the number of stairs.
    d3.distances = {-1, 2, -1, 2, -1, -1, -1, -1, -1};
    d3.exclusions.emplace_back(coord_def(20, 21), 8);
    level_travel_info& d4 = get_level_info(level_id{0, 4, 0});
    // Copied from down for its other fields, so it too is not a guess; place, feature and
    // destination are then replaced.
    travel_stair up = down;
    up.position = coord_def(30, 31);
    up.feature = DNGN_STONE_STAIRS_UP_I;
    up.destination = level_position{level_id{0, 3, 0}, coord_def(12, 10)};
    travel_stair gate2 = gate;
    // The destination's level is known but the square is not: (-1, -1) lies outside the map.
    gate2.destination.pos = coord_def(-1, -1);
    d4.stairs = {up, gate2};
    // Two stairs, so four entries; the distance 9 stands in both directions.
    d4.distances = {-1, 9, 9, -1};
    // Asking for a level adds it, so the cache gets a third level without any stairs.
    get_level_info(level_id{BRANCH_LAIR, 2, 0});
    // Waypoints are kept in numbered slots; 0 and 7 are filled and those between stay free.
    travel_cache.waypoints[0] = level_position{level_id{0, 4, 0}, coord_def(30, 31)};
    travel_cache.waypoints[7] = level_position{level_id{0, 3, 0}, coord_def(5, 6)};
    std::vector<unsigned char> bytes = save("three-levels.tc");
    // Cuts at a fixed length of 60 bytes, well before the cache's end.
    std::vector<unsigned char> cut(bytes.begin(), bytes.begin() + 60);
    save_bytes("travel_cache", "cut-short.tc", cut);
    bytes[1] = 8;
    save_bytes("travel_cache", "old-version.tc", bytes);
    travel_cache.clear();
}

void marker_seeds()
{
    // The "lua:" markers below are made by running Lua code, so the dungeon interpreter must be up
    // first.
    init_dungeon_lua();
    map_markers markers;
    markers.add_marker(new map_feature_marker(coord_def(5, 6), DNGN_FLOOR));
    markers.add_marker(new map_corruption_marker(coord_def(7, 8), 40));
    auto* wiz = new map_wiz_props_marker(coord_def(9, 9));
    // A property set by text, so this marker writes a name and a value besides its position.
    wiz->set_property("feature_description", "a strange door");
    markers.add_marker(wiz);
    for (const char* spec :
         {"lua:props_marker { veto_stair = 'veto', dstname = 'x' }", "lua:event_counter()"})
    {
        // A marker text that fails throws a string. It is reported, and the other markers are
        // still written.
        try
        {
            if (map_marker* m = parse_map_marker(spec))
            {
                // The text gives no position, so it is set here before the marker is added. Both
                // Lua markers share the square (12, 13).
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
    // The tables are global and are all written together, so they must hold these entries and no
    // others.
    clear_overview();
    level_id d3;
    d3.branch = BRANCH_MAIN_DUNGEON;
    d3.depth = 3;
    level_position shop{d3, coord_def(20, 30)};
    known_shops[shop] = 2;
    known_altars[level_position{d3, coord_def(21, 31)}] = GOD_ZIN;
    known_portals[level_position{d3, coord_def(22, 32)}] = PK_LABYRINTH;
    // Name, note and colour of a vault are three tables with the same key. The note is an empty
    // text, which differs from having no entry.
    known_vault_names[level_position{d3, coord_def(23, 33)}] = "a grotto";
    known_vault_notes[level_position{d3, coord_def(23, 33)}] = "";
    known_vault_colours[level_position{d3, coord_def(23, 33)}] = 5;
    // Copied for its branch; the entrance lies on level 1, while the rest belongs to level 3.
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
    // Fills the whole list with a placeholder before two types are set. The hydra below is
    // deliberately not in the list, so a placed monster need not be one of the level's own types.
    env.level_monster_types.init(MONS_PROGRAM_BUG);
    env.level_monster_types[0] = MONS_GOBLIN;
    env.level_monster_types[1] = MONS_ORC;
    const struct
    {
        // The indices leave gaps, so the tags have to cope with free slots between used ones.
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
        // Needs the type, so it comes after it; attitude and position are set afterwards and are
        // not overwritten.
        fill_monster_from_species(m);
        m.position = p.pos;
        m.attitude = p.attitude;
        // The grid must name the monster that stands on the square, and the monster's own position
        // must say the same.
        mgrd(p.pos) = p.index;
    }
    menv[0].given_name = "Grub";
    menv[0].inv[0] = 4;
    // A foe is the index of another monster: the goblin is after the hydra in slot 3, and the
    // hydra after the goblin in slot 0.
    menv[0].foe = 3;
    add_enchantment(menv[0], monster_enchantment(ENCH_SLOW, 1, KC_YOU, 30));
    menv[3].foe = 0;
    menv[7].foe = MHITNOT;
    menv[7].travel_target = 1;
    // The path has two squares on the orc's own row, y = 15, where it stands at x = 20.
    menv[7].travel_path.push_back(coord_def(25, 15));
    menv[7].travel_path.push_back(coord_def(22, 15));

    std::vector<unsigned char> bytes;
    tag_writer th(&bytes);
    write_level_monsters_tag(th);
    save_bytes("monster_tags", "monsters.tag6", bytes);
    bytes.clear();
    // The attitudes are written from the same monsters as the tag before, so the two seeds
    // describe one level.
    write_level_attitude_tag(th);
    save_bytes("monster_tags", "attitudes.tag8", bytes);

    // Back to a level without monsters: slots, grid and type list are all cleared, since they
    // refer to each other.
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
    // Three records follow each other in one seed: one with its defaults, one with given numbers
    // and one as the game chooses it for the main dungeon.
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
// A cache of every kind with an empty slot between them, and an empty cache.
void mcache_seeds()
{
    // Borrows the first monster and the first item of the game; both are set back to their
    // defaults at the end.
    monsters& mon = menv[0];
    mon = monsters();
    mon.type = MONS_ORC;
    mon.position = coord_def(10, 10);
    item_record& club = mitm[0];
    club = item_record();
    club.base_type = OBJ_WEAPONS;
    club.sub_type = WPN_CLUB;
    club.quantity = 1;
    // An index into mitm, here the club in slot 0.
    mon.inv[MSLOT_WEAPON] = 0;
    // Each word holds the reference to one cache entry. Word 1 is never assigned, as the entry
    // made second has no owner.
    uint32_t words[5] = {};
    mcache_assign(words[0], mcache_create_for_monster(mon));
    mcache_create_for_monster(mon); // left unreferenced: its slot empties
    mon.type = MONS_DRACONIAN_CALLER;
    mon.base_monster = MONS_BLACK_DRACONIAN;
    mcache_assign(words[2], mcache_create_for_monster(mon));
    ghost_record ghost;
    ghost.max_hit_points = 100;
    ghost.armour_class = 10;
    ghost.evasion = 11;
    ghost.damage = 15;
    ghost.top_skill = 2;
    // The ghost and the lord have no weapon, so the index of the club must be replaced by the
    // value for none.
    mon.inv[MSLOT_WEAPON] = NON_ITEM;
    mon.type = MONS_PLAYER_GHOST;
    // The ghost record must be attached before the cache entry is made from the monster. The lord
    // further down uses the same one.
    monster_set_ghost(mon, ghost);
    mcache_assign(words[3], mcache_create_for_monster(mon));
    mon.type = MONS_PANDEMONIUM_LORD;
    mcache_assign(words[4], mcache_create_for_monster(mon));
    // Comes after the last entry has been made; released earlier, the free slot could be filled
    // again and would no longer lie between used ones.
    mcache_release_unreferenced();

    std::vector<unsigned char> bytes;
    tag_writer th(&bytes);
    marshall_mcache(th);
    save_bytes("mcache", "every_kind.mc", bytes);
    mcache_destroy_all();
    bytes.clear();
    marshall_mcache(th);
    save_bytes("mcache", "empty.mc", bytes);

    mon = monsters();
    mitm[0] = item_record();
}
void remembered_map_seeds()
{
    reset_level();
    std::vector<unsigned char> bytes;
    tag_writer th(&bytes);
    // The map and then the properties, in one seed and in this order; a reader has to take them in
    // the same order.
    marshall_remembered_map(th);
    env.properties.write(th);
    save_bytes("remembered_map", "blank.map", bytes);

    // A few known cells of each kind and a level with replacement names.
    set_remembered_cell(10, 10, DNGN_ROCK_WALL, 0);
    // The mark for seen comes after the cell's content is set, and the next cell is marked as
    // mapped instead, so both ways of knowing a square occur.
    set_cell_seen(coord_def(10, 10));
    set_remembered_cell(11, 10, DNGN_ITEM_POTION, RED);
    set_cell_mapped(coord_def(11, 10));
    set_remembered_cell(12, 10, DNGN_START_OF_MONSTERS + 1, 0);
    set_detected_monster(12, 10, true);
    // Two flags on a cell that has no content of its own.
    env.remembered_map[13][10].flags = MAP_BLOODY_FLAG | MAP_SANCTUARY_2;
    set_feature_desc_short("rock wall", "crumbling $BASE");
    bytes.clear();
    tag_writer th2(&bytes);
    marshall_remembered_map(th2);
    env.properties.write(th2);
    save_bytes("remembered_map", "known.map", bytes);
    // These names are held outside the level's own record, so they are cleared beside reset_level.
    feature_short_desc_overrides.clear();
    reset_level();
}

// Player and level files as a game in progress writes them: the player's
// record, pack and dungeon knowledge, the level's traps and items; and the
// player tag as a minor-15 file holds it, without the Zot gate byte.
void game_file_seeds()
{
    reset_player();
    snprintf(you.your_name, sizeof(you.your_name), "%s", "Seedling");
    snprintf(you.class_name, sizeof(you.class_name), "%s", "Fighter");
    you.species = static_cast<species_type>(1);
    you.job = static_cast<job_type>(0);
    you.position = coord_def(40, 30);
    you.hp = 20;
    you.spells[0] = static_cast<spell_type>(5);
    you.skills[0] = 3;
    you.skill_points[0] = 120;
    you.mutations[MUT_CLAWS] = 2;
    you.innate_levels[MUT_CLAWS] = 1;
    you.mesmerisers = {7, 300};
    you.real_time = -1;
    you.inv[0] = sample_item();
    // The sample item carries a map position, which is wrong for something in the pack; the
    // position and the link are replaced here.
    you.inv[0].pos = ITEM_IN_INVENTORY;
    you.inv[0].link = 0;
    you.quiver->m_last_used_of_type[AMMO_THROW] = you.inv[0];
    set_type_id_state(OBJ_POTIONS, 3, IDSTATE_KNOWN);
    you.global_statistics.num_visits = 1;
    you.global_statistics.levels_seen = 1;
    you.used_unique_map_tags = {"uniq_seed"};
    level_id d2;
    d2.branch = BRANCH_MAIN_DUNGEON;
    d2.depth = 2;
    existing_levels = {d2};
    store_level_annotation("seeded", d2);
    // Must come before the line below, which indexes the second level of the main dungeon.
    resize_level_connectivity();
    level_connectivity[BRANCH_MAIN_DUNGEON][1].region[2] = -1;
    env.trap[0].type = TRAP_DART;
    env.trap[0].pos = coord_def(3, 4);
    mitm[0] = sample_item();

    const struct
    {
        const char* name;
        int kind;
    } files[] = {{"game.sav", TAGTYPE_PLAYER}, {"game.lev", TAGTYPE_LEVEL}};
    for (const auto& f : files)
    {
        const std::string path = fuzz::scratch_dir() + f.name;
        FILE* file = fopen(path.c_str(), "wb");
        write_tag_file(file, f.kind, false);
        fclose(file);
        save_bytes("tag_file", f.name, file_bytes(path));
        // The level file is also a visited level as travel reads it, whole
        // and cut inside its first tag.
        if (f.kind == TAGTYPE_LEVEL)
        {
            // The bytes are those of the file just written, so the level has the trap and the item
            // set above.
            const std::vector<unsigned char> level = file_bytes(path);
            save_bytes("stored_level", "level.01a", level);
            save_bytes("stored_level", "cut-short.01a",
                       std::vector<unsigned char>(level.begin(), level.begin() + level.size() / 3));
        }
    }

    std::vector<unsigned char> body;
    tag_writer bw(&body);
    // Writes the body alone, without id and length, so that a byte can be taken out before it is
    // framed.
    write_player_tag(bw);
    // Skips a 2-byte length, the name and 10 more bytes: for "Seedling" that is 2 + 8 + 10 = 20,
    // and the byte at offset 20 is removed. A change to what the player tag writes before that
    // place needs a change here.
    body.erase(body.begin() + 2 + strlen(you.your_name) + 10);
    std::vector<unsigned char> v15;
    tag_writer fw(&v15);
    marshall_byte(fw, SAVE_VERSION_MAJOR);
    marshall_byte(fw, SAVE_VERSION_MINOR_OLDEST);
    marshall_short(fw, TAG_PLAYER);
    // The length is taken after the removal, so the frame fits the shortened body.
    marshall_long(fw, static_cast<int32_t>(body.size()));
    marshall_raw_bytes(fw, body.data(), body.size());
    save_bytes("tag_file", "minor15.sav", v15);

    reset_player();
    reset_type_id_table();
    existing_levels.clear();
    clear_overview();
    // Empties the list of levels in every branch but keeps the branches themselves.
    for (auto& branch : level_connectivity)
        branch.clear();
    reset_level();
}
} // namespace

// One seed per tag of the level_tags target: the selector byte, then a body.
void level_tags_seeds()
{
    reset_level();
    // First every shop is set free, then slot 2 gets one, so the seed has free slots on both sides
    // of it.
    for (shop_record& shop : env.shop)
        shop.type = SHOP_UNASSIGNED;
    env.shop[2].type = SHOP_WAND;
    env.shop[2].pos = coord_def(12, 14);
    env.cloud[0].pos = coord_def(10, 10);
    env.cloud[0].type = CLOUD_FIRE;
    env.cloud[0].decay = 40;
    env.cloud_no = 1;
    // The grid holds the cloud's index, 0, at the cloud's own position, and cloud_no counts that
    // one cloud. The three must agree.
    cgrid[10][10] = 0;
    env.grid_colours[3][3] = 200;
    env.sanctuary_pos = coord_def(20, 20);
    env.sanctuary_time = 9;
    env.properties["name"] = std::string("seed");
    env.tile_bg_memory[4][4] = 77;
    // One entry with its defaults, so the tiles tag has a cache that is not empty.
    mcache_entries.emplace_back();

    const struct
    {
        // The fuzz target takes the first byte modulo 4 as an index into its choices, so the
        // numbers here must follow the order of that table.
        unsigned char selector;
        const char* name;
        void (*writer)(tag_writer&);
    } seeds[] = {{0, "level.tag4", write_level_tag},
                 {1, "tiles.tag10", write_level_vezaz_tag},
                 {2, "transit.tag9", write_transit_tag},
                 {3, "ghosts.tag7", write_ghost_tag}};

    level_id d4;
    d4.branch = 0;
    d4.depth = 4;
    follower f;
    f.mons.type = MONS_GOBLIN;
    // The species fills in the rest of the monster, so the type is set before and the position
    // after.
    fill_monster_from_species(f.mons);
    f.mons.position = coord_def(5, 5);
    // The follower waits for level 4 of the dungeon; the potion below is filed under the same key
    // in its own table.
    transit_followers[d4].push_back(f);
    item_record potion;
    potion.base_type = OBJ_POTIONS;
    potion.quantity = 2;
    transit_items[d4].push_back(potion);
    ghost_record ghost;
    ghost.name = "Seed";
    ghost.species = 1;
    ghost.job = 0;
    ghost.experience_level = 5;
    ghost.max_hit_points = 30;
    ghost.damage = 8;
    ghost.spells[0] = 5;
    ghost_records.push_back(ghost);

    for (const auto& seed : seeds)
    {
        // The vector starts with the selector, and the writer adds the body behind it.
        std::vector<unsigned char> bytes = {seed.selector};
        tag_writer th(&bytes);
        seed.writer(th);
        save_bytes("level_tags", seed.name, bytes);
    }
    reset_level();
    mcache_destroy_all();
    transit_followers.clear();
    transit_items.clear();
    ghost_records.clear();
}

namespace
{
// Has the form write_family_file calls: the text comes as an untyped pointer and must end with a
// NUL.
void write_seed_text(FILE* file, void* data) { fputs(static_cast<const char*>(data), file); }

// The save family's commit record as a commit writes it, kept in place by a
// first rename that cannot happen (a directory holds the level file's
// place), and forms of it damaged or forged, which a start salvages.
void save_record_seeds()
{
    const std::string kept_dir = options.save_dir;
    // A folder of its own, removed before and after, so files of an earlier run are not taken into
    // the record.
    const std::string dir = fuzz::scratch_dir() + "record/";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "Fuzz.01a");
    // Puts a file into the directory, so it cannot be cleared away as an empty one.
    fclose(fopen((dir + "Fuzz.01a/blocker").c_str(), "wb"));
    // Set before the save family is opened, and put back once it is closed.
    options.save_dir = dir;
    open_save_family("Fuzz");
    // Arrays and not string literals, because the callback's pointer is not const.
    char level[] = "new level one\n";
    char player[] = "new player\n";
    write_family_file(dir + "Fuzz.01a", write_seed_text, level, false);
    write_family_file(dir + "Fuzz.sav", write_seed_text, player);
    // A removal beside the two writes, so the record has both kinds of line.
    remove_family_file(dir + "Fuzz.msg");
    fuzz::run_reader([] { commit_save_family(); });
    close_save_family();
    options.save_dir = kept_dir;

    // Without the record there is nothing to derive the other seeds from, so the run stops with an
    // error.
    FILE* in = fopen((dir + "Fuzz.commit").c_str(), "rb");
    if (!in)
    {
        fprintf(stderr, "no commit record was left in %s\n", dir.c_str());
        exit(1);
    }
    std::string record;
    char buf[4096];
    size_t got;
    while ((got = fread(buf, 1, sizeof buf, in)) > 0)
        record.append(buf, got);
    fclose(in);
    std::filesystem::remove_all(dir);

    // Changes the first occurrence in a fresh copy and leaves the record itself as it was. If the
    // name does not occur, find gives npos and replace throws.
    const auto replaced = [&record](const std::string& from, const std::string& to)
    {
        std::string text = record;
        text.replace(text.find(from), from.size(), to);
        return std::vector<unsigned char>(text.begin(), text.end());
    };
    save_bytes("save_record", "valid.commit",
               std::vector<unsigned char>(record.begin(), record.end()));
    save_bytes("save_record", "cut-short.commit",
               std::vector<unsigned char>(record.begin(), record.begin() + record.size() / 2));
    save_bytes("save_record", "foreign.commit", replaced("Fuzz.sav", "Other.sav"));
    save_bytes("save_record", "parent.commit", replaced("Fuzz.msg", "../x"));
    save_bytes("save_record", "absolute.commit", replaced("Fuzz.01a", "/x"));
    // The length 9 is given so that the NUL behind the eight letters becomes part of the string;
    // without it the string would end before the NUL.
    save_bytes("save_record", "nul.commit", replaced("Fuzz.sav", std::string("Fuzz.sav\0", 9)));
    // A whole record forged to remove the play lock of the running game.
    const std::string lock = save_family_record_text({{dir + "Fuzz.lock", true}});
    save_bytes("save_record", "lock.commit", std::vector<unsigned char>(lock.begin(), lock.end()));
    // A whole record whose player file is not the staged copy beside it (one
    // byte changed), as a power loss before the data reached the disk
    // leaves it: set aside with its staged copies before any rename.
    std::filesystem::create_directories(dir);
    // Writes a staged copy under its final name with ".pending" added, which the calls below
    // supply.
    const auto stage = [&dir](const char* file, const char* text)
    {
        FILE* out = fopen((dir + file).c_str(), "wb");
        fputs(text, out);
        fclose(out);
    };
    stage("Fuzz.01a.pending", "new level one\n");
    stage("Fuzz.sav.pending", "new playex\n");
    // The record's text is made while the staged files are in the folder; the folder is removed
    // afterwards.
    const std::string unfinished = save_family_record_text(
        {{dir + "Fuzz.01a", false}, {dir + "Fuzz.msg", true}, {dir + "Fuzz.sav", false}});
    std::filesystem::remove_all(dir);
    save_bytes("save_record", "unfinished.commit",
               std::vector<unsigned char>(unfinished.begin(), unfinished.end()));
    // A record of the older format, which named no sizes or checksums.
    const std::string older = "yorel save family commit\n2\nwrite Fuzz.sav\nremove Fuzz.msg\nend\n";
    save_bytes("save_record", "older.commit",
               std::vector<unsigned char>(older.begin(), older.end()));
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        fprintf(stderr, "usage: %s CORPUS_DIR\n", argv[0]);
        return 2;
    }
    // Set before the first seed function runs, because save_bytes builds its paths from it.
    out_dir = argv[1];
    fuzz::init_game_state();
    tag_file_seeds();
    store_seeds();
    vault_monster_list_seeds();
    item_seeds();
    quiver_block_seeds();
    message_history_seeds();
    kills_file_seeds();
    lua_side_file_seeds();
    log_file_seeds();
    map_cache_seeds();
    notes_file_seeds();
    tutorial_chunk_seeds();
    stash_tracker_seeds();
    travel_cache_seeds();
    marker_seeds();
    overview_seeds();
    monster_tag_seeds();
    tile_flavour_seeds();
    mcache_seeds();
    remembered_map_seeds();
    game_file_seeds();
    level_tags_seeds();
    save_record_seeds();
    // The media seeds keep a folder name of their own, so they are given the same one here.
    write_media_seeds(out_dir);
    return 0;
}
