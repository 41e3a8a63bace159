// The doll file "dolls.txt" read from the save directory as the game reads
// it: one doll by the file's mode, as at start-up, then all ten dolls, as
// the doll editor reads them. Every doll read must hold only tiles of its
// own parts (or none, or the equipment mark) and write and read back to the
// same line.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "config/options.h"
#include "frontend/tiledoll.h"
#include "frontend/tilereg-doll.h"
#include "fuzz_support.h"
#include "player/player.h"

namespace
{
void check_doll(const doll_record& doll)
{
    for (int p = 0; p < TILEP_PART_MAX; ++p)
    {
        const int t = doll[p];
        if (t == 0 || t == DOLL_SHOW_EQUIPMENT || p == TILEP_PART_SPECIES)
            continue;
        if (t < tilep_part_first[p] || t >= tilep_part_first[p] + tilep_part_count[p])
        {
            fprintf(stderr, "part %d holds tile %d outside its part\n", p, t);
            abort();
        }
    }
    char line[DOLL_LINE_LENGTH + 1];
    format_doll_line(line, doll);
    doll_record back = doll;
    parse_doll_line(line, back);
    char again[DOLL_LINE_LENGTH + 1];
    format_doll_line(again, back);
    if (std::string(line) != again)
    {
        fprintf(stderr, "doll line %s read back as %s\n", line, again);
        abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    options.save_dir = fuzz::scratch_dir();
    fuzz::write_scratch_file("dolls.txt", data, size);

    doll_record start;
    for (int p = 0; p < TILEP_PART_MAX; ++p)
        start[p] = DOLL_SHOW_EQUIPMENT;
    doll_mode mode = DOLL_MODE_LOADING;
    int number = 0;
    player_doll_gender = TILEP_GENDER_FEMALE;
    fuzz::run_reader([&] { read_dolls_file("dolls.txt", &start, 1, mode, number); });
    check_doll(start);

    doll_record dolls[NUM_MAX_DOLLS];
    mode = DOLL_MODE_LOADING;
    number = -1;
    fuzz::run_reader([&] { read_dolls_file("dolls.txt", dolls, NUM_MAX_DOLLS, mode, number); });
    for (const doll_record& doll : dolls)
        check_doll(doll);
    if (number < -1 || number > 9)
    {
        fprintf(stderr, "doll number %d out of range\n", number);
        abort();
    }
    player_doll_gender = -1;
    return 0;
}
