// Message texts with colour mark-up, as scripts, databases and names hand
// them to the message window: plain, wrapped and as a comma list, on a few
// channels.
#include "foundation/message.h"
#include "foundation/message_channel.h"
#include "foundation/message_history.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    const std::string text = fuzz::as_string(data, size);
    fuzz::run_reader(
        [&]
        {
            const int channel = size ? data[0] % NUM_MESSAGE_CHANNELS : MSGCH_PLAIN;
            mpr(text, MSGCH_PLAIN);
            mpr(text, channel, size > 1 ? data[1] % 16 : 0);
            mpr_wrapped(text, MSGCH_PLAIN, 0, 40);
            mpr_comma_list(text, {text, "x"}, " and ", ", ", MSGCH_PLAIN, 0);
            flush_pending_message();
            get_last_messages(5);
        });
    mesclr(true);
    clear_message_history();
    return 0;
}
