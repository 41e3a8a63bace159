// The ".nts" side file of a save, read from disk as a restored game reads
// it, then told as the dump's notes, laid out for the notes screen and
// written back.
#include <vector>

#include "foundation/tags.h"
#include "fuzz_support.h"
#include "menus/notes_screen.h"
#include "chronicle/notes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    const std::string path = fuzz::write_scratch_file("fuzz.nts", data, size);
    fuzz::run_reader(
        [&]
        {
            journal_notes.clear();
            if (!load_notes_file(path))
                return;
            for (const note_view note : journal_notes)
                describe_note(note);
            std::vector<std::string> lines;
            notes_screen_lines(80, lines);
            std::vector<unsigned char> bytes;
            tag_writer th(&bytes);
            save_notes(th);
        });
    journal_notes.clear();
    return 0;
}
