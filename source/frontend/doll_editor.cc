/*
 * Runs a key-driven menu that swaps the player's doll and redraws the map after each choice, then
 * writes the doll file if something worth keeping changed. The equipment doll is built first, and
 * the job's doll, the random dolls and the initial content of the file slots are all copies of it.
 * Each pass of the loop builds the prompt from the present mode and slot number, reads one key and
 * changes current_player_doll, which the rest of the program shares. The mode and number read from
 * the file are kept unchanged beside the working ones, so that the end can compare them.
 */
#include "frontend/doll_editor.h"

#include <string>
#include <vector>

#include "config/command.h"
#include "config/macro.h"
#include "world/display_refresh.h"
#include "foundation/join_strings.h"
#include "foundation/message.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "frontend/tiledoll-equip.h"
#include "frontend/tiledoll.h"
#include "frontend/tilereg-doll.h"
#include "player/player.h"

REVISION("$Rev: 10540 $");

namespace
{
const char* const doll_file_name = "dolls.txt";

std::string doll_mode_text(doll_mode mode)
{
    switch (mode)
    {
    case DOLL_MODE_EQUIP:
        return "equipment";
    case DOLL_MODE_DEFAULT:
        return "default";
    default:
        // The menu asks for a text only when the mode is not DOLL_MODE_LOADING, so this word
        // appears only for a mode without a case here.
        return "buggy";
    }
}

// A copy of the equipment doll with random clothing: torso, weapon, legs,
// feet and hair always, then a coin each for the cape, gloves, off-hand and
// headgear, and a male figure has a one in four chance of a random beard.
doll_record random_doll(const doll_record& equipment)
{
    // Working on a copy leaves the species parts, and the parts not rolled below, as the equipment
    // doll has them.
    doll_record doll = equipment;
    for (const int part : {TILEP_PART_TORSO, TILEP_PART_WEAPON, TILEP_PART_LEGWEAR,
                           TILEP_PART_FOOTWEAR, TILEP_PART_HAIRSTYLE})
        randomise_doll_part(doll, part);
    for (const int part :
         {TILEP_PART_CAPE, TILEP_PART_HANDWEAR, TILEP_PART_OFFHAND, TILEP_PART_HEADGEAR})
        if (coinflip())
            randomise_doll_part(doll, part);
    // An odd species part means a male figure. The one in four roll is made only for such a
    // figure, so an even part uses up no random number here.
    if (doll[TILEP_PART_SPECIES] % 2 == 1 && one_chance_in(4))
        randomise_doll_part(doll, TILEP_PART_FACIALHAIR);
    return doll;
}
} // namespace

void doll_editor()
{
    doll_record equipment;
    for (int p = 0; p < TILEP_PART_MAX; ++p)
        equipment[p] = DOLL_SHOW_EQUIPMENT;
    // Comes after the loop, which sets every part to follow the equipment and would otherwise wipe
    // out the species' parts.
    apply_species_doll_defaults(you.species, player_doll_gender, you.experience_level, equipment);
    doll_record default_doll = equipment;
    apply_job_doll_defaults(you.job, player_doll_gender, default_doll);

    doll_record dolls[NUM_MAX_DOLLS];
    // Filled before the file is read, so that a slot the file does not supply still holds a usable
    // doll.
    for (doll_record& doll : dolls)
        doll = equipment;
    doll_mode file_mode = DOLL_MODE_LOADING;
    int file_number = -1;
    const bool file_read =
        read_dolls_file(doll_file_name, dolls, NUM_MAX_DOLLS, file_mode, file_number);

    doll_mode mode = file_mode;
    int number = file_number;
    // A slot number is shown from the start only if the file was read and its mode is the one for
    // a numbered doll.
    bool number_shown = file_read && file_mode == DOLL_MODE_LOADING;
    bool random = false;
    bool saved = false;

    for (;;)
    {
        const bool mode_shown = random || mode != DOLL_MODE_LOADING;
        std::vector<std::string> choices = {"Pick (d)efault doll for job, use (e)quipment settings",
                                            "roll a (r)andom doll"};
        if (file_read)
            choices.push_back("load doll (0-9) from file");
        if (mode_shown)
            choices.push_back("(s)ave current doll");

        std::string current;
        if (mode_shown)
            current = random ? "random" : doll_mode_text(mode);
        if (number_shown)
        {
            const std::string doll_text = make_stringf("doll %d", number);
            // For example, slot 3 loaded gives "doll 3"; pressing d afterwards gives "default
            // [doll 3]", as the number stays shown.
            current = current.empty() ? doll_text : current + " [" + doll_text + "]";
        }

        mprf_channel(MSGCH_PROMPT, "%s? (Current: %s)",
                     join_string_list(choices.begin(), choices.end(), ", or ", ", ").c_str(),
                     current.c_str());

        int key = getch_with_keymap(KMC_DEFAULT);
        // Capitals count as their small letters: 'D' is 68, and 68 + 32 is 100, 'd'.
        if (key >= 'A' && key <= 'Z')
            key += 'a' - 'A';
        // Cleared for every key, after the prompt has used it; only the r branch sets it again.
        // The mode is not touched by a random doll, so rolling one does not by itself cause the
        // file to be written.
        random = false;

        bool leave = false;
        if (key == 'd')
        {
            current_player_doll = default_doll;
            mode = DOLL_MODE_DEFAULT;
        }
        else if (key == 'e')
        {
            current_player_doll = equipment;
            mode = DOLL_MODE_EQUIP;
        }
        else if (key == 'r')
        {
            current_player_doll = random_doll(equipment);
            random = true;
        }
        else if (key == 's')
        {
            mprf_channel(MSGCH_PROMPT, "Save current doll to what slot? (0-9)");
            const int slot_key = getch_with_keymap(KMC_DEFAULT);
            if (slot_key < '0' || slot_key > '9')
                mprf_channel(MSGCH_PLAIN, "Doll not saved.");
            else
            {
                const int slot = slot_key - '0';
                // The slot and the current doll keep what is worn now.
                fill_doll_from_equipment(current_player_doll);
                random = false;
                saved = true;
                number_shown = true;
                // The mode stays as it was: a default doll saved to slot 4 is then shown as
                // "default [doll 4]".
                dolls[slot] = current_player_doll;
                number = slot;
                mprf_channel(MSGCH_PLAIN, "Doll saved to slot %d.", slot);
            }
            more_prompt();
        }
        else if (key >= '0' && key <= '9')
        {
            // The digit indexes dolls directly, here and when saving, so NUM_MAX_DOLLS must be at
            // least 10.
            number = key - '0';
            number_shown = true;
            current_player_doll = dolls[number];
            mode = DOLL_MODE_LOADING;
        }
        else
            leave = true;

        // Follows the doll just chosen and must precede the redraw. The equipment and default
        // dolls keep the gender they were built with on entry.
        player_doll_gender = doll_gender(current_player_doll);
        mesclr();
        if (leave)
            break;
        redraw_dungeon_view(true, false);
    }

    // Compares end with start, so going to another mode and back writes nothing. A save needs its
    // own flag, because saving into the slot already selected leaves mode and number equal to the
    // file's.
    if (!saved && mode == file_mode && number == file_number)
        return;
    const std::string path = doll_file_write_path(doll_file_name);
    if (!write_doll_file_safely(path, format_dolls_file(mode, number, dolls, NUM_MAX_DOLLS)))
        mprf_channel(MSGCH_ERROR, "Could not write into file '%s'.", path.c_str());
}
