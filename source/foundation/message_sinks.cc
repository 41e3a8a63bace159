#include "foundation/message_sinks.h"

#include <cstdio>
#include <cstdlib>

#include "foundation/version.h"

REVISION("$Rev: 10486 $");

[[noreturn]] static void unfilled(const char* name)
{
    fprintf(stderr, "message sinks: %s called before start-up filled the table\n", name);
    fflush(stderr);
    abort();
}

message_sinks_table unfilled_message_sinks()
{
    message_sinks_table table;
    table.settings = []() -> message_settings { unfilled("settings"); };
    table.channel_colour = [](int, int) -> int { unfilled("channel_colour"); };
    table.text_colour = [](const std::string&, int, int) -> int { unfilled("text_colour"); };
    table.message_shown = [](const std::string&, int, int) { unfilled("message_shown"); };
    table.error_shown = [] { unfilled("error_shown"); };
    table.forces_more = [](const std::string&, int) -> bool { unfilled("forces_more"); };
    table.notice_monsters = [] { unfilled("notice_monsters"); };
    table.flush_keys = [] { unfilled("flush_keys"); };
    table.wait_for_more = [](bool) -> bool { unfilled("wait_for_more"); };
    table.player_god = []() -> int { unfilled("player_god"); };
    return table;
}

message_sinks_table message_sinks = unfilled_message_sinks();
