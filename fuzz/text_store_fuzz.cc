// A compiled text-database store found in the save directory, its bytes
// crafted: the help and FAQ stores are opened as start-up opens them
// (`text_db::open_store`, which takes a complete store newer than its
// sources and builds an incomplete one again), then their texts are shown
// where the game shows them (the context help pages, the FAQ and its
// answers) and their keys listed and looked up as the describers look up
// theirs: plain, with references and weighted alternatives expanded, and
// the key searches over keys and texts. A store the opening took must hold
// its completion mark.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "help/help_screens.h"
#include "textdb/database.h"
#include "textdb/sqldbm.h"

namespace
{
// The store's file and what SQLite keeps beside it, gone.
void remove_store_files(const std::string& db_path)
{
    for (const char* tail : {".db", ".db-journal", ".db-wal", ".db-shm"})
        std::remove((db_path + tail).c_str());
}

void look_up_keys(dbm_handle* handle)
{
    std::vector<std::string> keys;
    for (sql_datum k = dbm_firstkey(handle); k.dptr && keys.size() < 16; k = dbm_nextkey(handle))
        keys.push_back(k.to_string());
    for (const std::string& key : keys)
    {
        query_text_db(handle, key, false);
        int replacements = 0;
        expand_db_references(handle, key, "", replacements, 0);
        pick_weighted_alternative(handle, key, " suffix");
    }
    find_db_keys(handle, keys.empty() ? "." : keys[0], true, nullptr);
    find_db_keys_by_text(handle, "the", true, nullptr);
    size_t rows = 0;
    handle->for_each_row([&](const std::string&, const std::string&) { ++rows; });
}

// The help pages and the FAQ, each left with Escape; the FAQ's first
// question is opened on the way.
void show_texts()
{
    fuzz::type_keys("");
    show_butcher_prompt_help();
    show_stash_find_help();
    show_travel_depth_help();
    show_travel_branch_help();
    show_level_map_help();
    for (const std::string& key : get_faq_question_keys())
    {
        lookup_faq_question(key);
        lookup_faq_answer(key);
    }
    fuzz::type_keys("a");
    while (show_faq())
    {
    }
    fuzz::stop_typing();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    text_db* const stores[] = {&text_databases[TEXT_DB_HELP], &text_databases[TEXT_DB_FAQ]};
    for (text_db* db : stores)
    {
        const std::string db_path = db->database_path();
        std::filesystem::create_directories(std::filesystem::path(db_path).parent_path());
        remove_store_files(db_path);
        // Written now, the store is newer than its sources.
        FILE* f = fopen((db_path + ".db").c_str(), "wb");
        if (!f)
            abort();
        fwrite(data, 1, size, f);
        fclose(f);
    }
    fuzz::run_reader(
        [&]
        {
            for (text_db* db : stores)
            {
                db->open_store();
                if (!db->store
                    || fetch_entry_datum(db->store, DB_COMPLETE_KEY).to_string() != "1")
                {
                    fprintf(stderr, "a text store was taken without its completion mark\n");
                    abort();
                }
                look_up_keys(db->store);
            }
            show_texts();
        });
    fuzz::stop_typing();
    for (text_db* db : stores)
    {
        db->close_store();
        remove_store_files(db->database_path());
    }
    return 0;
}
