// The ".st" side file of a save, read from disk as a restored game reads
// it. What it gave must keep the tracker's rules (no empty level, no empty
// tracked record on floor, keys that match the squares, one shop a square,
// no labyrinth or Abyss); it is then described, aged and written back, and
// the bytes written read back to the same tracker.
#include <cstdio>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "foundation/state.h"
#include "foundation/tags.h"
#include "fuzz_support.h"
#include "player/player.h"
#include "travel/stash.h"
#include "travel/stash_update.h"
#include "world/branch.h"

namespace
{
void check_tracker()
{
    for (const auto& entry : stash_tracker.levels)
    {
        const StashLevel& level = entry.second;
        if (level.empty() || level.place.level_type == LEVEL_LABYRINTH
            || level.place.level_type == LEVEL_ABYSS || !level.place.is_valid())
        {
            abort();
        }
        for (const auto& record : level.stashes)
        {
            const StashRecord& r = record.second;
            if (r.x >= GXM || r.y >= GYM || r.square_index != r.x + GXM * r.y
                || record.first != r.square_index || r.is_forgettable())
            {
                abort();
            }
            r.description();
            for (const item_record& item : r.items)
                remembered_item_name(item);
            level.needs_visit(r.x, r.y);
        }
        std::set<std::pair<int, int>> squares;
        for (const StashShop& shop : level.shops)
        {
            if (shop.x < 0 || shop.x >= GXM || shop.y < 0 || shop.y >= GYM
                || !squares.insert({shop.x, shop.y}).second)
            {
                abort();
            }
            for (const StashShopItem& entry : shop.stock)
                remembered_item_name(entry.item);
        }
    }
}

std::vector<unsigned char> written()
{
    std::vector<unsigned char> bytes;
    tag_writer th(&bytes);
    write_stash_tracker(th);
    return bytes;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    const std::string path = fuzz::write_scratch_file("fuzz.st", data, size);
    fuzz::run_reader(
        [&]
        {
            stash_tracker = StashRegistry();
            yorel_state.startup_errors.clear();
            if (!load_stash_tracker_file(path))
            {
                if (!stash_tracker.levels.empty() || yorel_state.startup_errors.empty())
                    abort();
                return;
            }
            check_tracker();
            const std::vector<unsigned char> once = written();
            stash_tracker = StashRegistry();
            tag_reader th(&once);
            read_stash_tracker(th);
            if (th.damaged() || written() != once)
                abort();

            // Ages every remembered corpse away, and keeps the rules.
            you.elapsed_time = 1e9;
            stash_tracker.update_corpses();
            check_tracker();
            you.elapsed_time = 0;
        });
    stash_tracker = StashRegistry();
    yorel_state.startup_errors.clear();
    return 0;
}
