// The item, monster and keyed-glyph texts of a level map: each input line is
// one statement, its first character saying which ("I" an ITEM slot, "i" an
// ITEM slot at the index of the next character, "M" a MONS slot, "m" a MONS
// slot at an index, "F"/"f" KFEAT with "=" or ":", "K" KMONS, "T" KITEM,
// "X" KMASK). Then every slot of every list is picked a few times with a
// seed taken from the input.
#include <string>
#include <vector>

#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "fuzz_support.h"
#include "levelgen/glyph_spec.h"
#include "levelgen/item_spec.h"
#include "levelgen/mons_spec.h"

static void run_statement(item_list& items, mons_list& mons, glyph_spec& glyph,
                          const std::string& line)
{
    if (line.empty())
        return;
    std::string text = line.substr(1);
    const int index = text.empty() ? 0 : static_cast<unsigned char>(text[0]) % 16 - 1;
    switch (line[0])
    {
    case 'I':
        items.add_item(text, false);
        break;
    case 'i':
        items.set_item_slot(index, text.empty() ? text : text.substr(1));
        break;
    case 'M':
        mons.add_mons(text, false);
        break;
    case 'm':
        mons.set_mons_slot(index, text.empty() ? text : text.substr(1));
        break;
    case 'F':
        glyph.set_feat(text, false);
        break;
    case 'f':
        glyph.set_feat(text, true);
        break;
    case 'K':
        glyph.set_monsters(text, false);
        break;
    case 'T':
        glyph.set_items(text, true);
        break;
    case 'X':
        glyph.set_mask(text, false);
        break;
    default:
        break;
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    const std::vector<unsigned char> bytes = fuzz::as_bytes(data, size);
    fuzz::run_reader(
        [&]
        {
            const std::string input(bytes.begin(), bytes.end());
            item_list items;
            mons_list mons;
            glyph_spec glyph;
            glyph.key = 'A';
            for (const std::string& line : split_string("\n", input, false, true))
                run_statement(items, mons, glyph, line);

            save_rng_state();
            seed_random(static_cast<uint32_t>(size));
            for (int round = 0; round < 3; ++round)
            {
                for (int i = 0; i < items.size(); ++i)
                    items.get_item(i);
                for (int i = 0; i < mons.size(); ++i)
                    mons.get_monster(i);
                for (int i = 0; i < glyph.monsters.size(); ++i)
                    glyph.monsters.get_monster(i);
                for (int i = 0; i < glyph.items.size(); ++i)
                    glyph.items.get_item(i);
                glyph.get_feat();
            }
            restore_rng_state();
        });
    return 0;
}
