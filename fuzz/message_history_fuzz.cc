// The ".msg" side file of a save, read from disk as a restored game reads
// it, then shown as the message history command and the dump show it.
#include "config/macro.h"
#include "foundation/message_history.h"
#include "fuzz_support.h"
#include "menus/message_replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    const std::string path = fuzz::write_scratch_file("fuzz.msg", data, size);
    fuzz::run_reader(
        [&]
        {
            if (!load_message_history_file(path))
                return;
            get_last_messages(30);
            int position = 0;
            get_recent_messages(position, true, nullptr);
            // The history window waits for a key: Escape closes it.
            add_key_to_buffer(ESCAPE);
            replay_messages();
        });
    clear_message_history();
    reset_key_buffer();
    return 0;
}
