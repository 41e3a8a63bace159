// A text-database source compiled as the game compiles its data files, then
// every key (up to a bound) looked up as the describers and name generators
// look them up: plain, with references and weighted alternatives expanded,
// and the embedded Lua run in the user-script interpreter; then the key
// searches.
#include <cstdio>

#include "fuzz_support.h"
#include "textdb/database.h"
#include "textdb/sqldbm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    const std::string source = fuzz::write_scratch_file("source.txt", data, size);
    const std::string store = fuzz::scratch_dir() + "fuzz";
    std::remove((store + ".db").c_str());
    dbm_handle* handle = nullptr;
    fuzz::run_reader(
        [&]
        {
            parse_text_source(source, store);
            handle = dbm_open(store.c_str());
            if (!handle)
                return;
            std::vector<std::string> keys;
            for (sql_datum k = dbm_firstkey(handle); k.dptr && keys.size() < 16;
                 k = dbm_nextkey(handle))
                keys.push_back(k.to_string());
            for (const std::string& key : keys)
            {
                query_text_db(handle, key, true);
                int replacements = 0;
                expand_db_references(handle, key, "", replacements, 0);
                pick_weighted_alternative(handle, key, " suffix");
                std::string text = "@" + key + "@ and @_" + key + "_@";
                replace_db_references(text, handle, "", replacements, 0);
            }
            find_db_keys(handle, keys.empty() ? "." : keys[0], true, nullptr);
            find_db_keys_by_text(handle, "a", false, nullptr);
        });
    if (handle)
        dbm_close(handle);
    return 0;
}
