// A macro file read as start-up reads "macro.txt" (from the scratch folder
// as the macro directory). Every trigger and action it gave that the text
// form can hold (at most one more pseudo-key, no user-function key, not
// starting with three equals signs) must read back from its text form as it
// was; then the maps are written to "macro.txt" and read again.
#include <cstdio>
#include <cstdlib>

#include "config/key_sequence.h"
#include "config/macro_file.h"
#include "config/options.h"
#include "fuzz_support.h"

static bool text_form_holds(const key_sequence& keys)
{
    int mores = 0;
    for (const int key : keys)
    {
        if (key == MORE_PSEUDO_KEY)
            ++mores;
        if (is_user_function_key(key))
            return false;
    }
    const bool equals = keys.size() >= 3 && keys[0] == '=' && keys[1] == '=' && keys[2] == '=';
    return mores <= 1 && !equals;
}

static void check_round_trip(const key_sequence& keys)
{
    if (!text_form_holds(keys))
        return;
    const std::string text = key_sequence_to_text(keys);
    if (parse_key_sequence(text) != keys)
    {
        fprintf(stderr, "a key sequence did not read back from \"%s\"\n", text.c_str());
        abort();
    }
}

static void check_maps()
{
    auto check = [](const macro_map& map)
    {
        for (const auto& entry : map)
        {
            check_round_trip(entry.first);
            check_round_trip(entry.second);
        }
    };
    for (const macro_map& map : keymaps)
        check(map);
    check(macros);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    options.show_more_prompt = false;
    options.macro_dir = fuzz::scratch_dir();
    options.additional_macro_file.clear();
    clear_macro_maps();

    fuzz::write_scratch_file("macro.txt", data, size);
    fuzz::run_reader(load_macro_files);
    check_maps();

    fuzz::run_reader(write_macro_file);
    clear_macro_maps();
    fuzz::run_reader(load_macro_files);
    check_maps();

    clear_macro_maps();
    return 0;
}
