#include "foundation/message.h"

#include <cstdio>

void mpr(const std::string& text, msg_channel_type, int)
{
    // Interim: every channel behaves like the error channel before the
    // display exists: one line on the error stream.
    fprintf(stderr, "%s\n", text.c_str());
}

void destroy_message_streams()
{
    // Interim: no message streams exist yet.
}

void flush_pending_message()
{
    // Interim: see the header.
}
