#include "foundation/message.h"

#include <cstdio>

void mpr(const char* text, msg_channel_type, int)
{
    // Interim: every channel behaves like the error channel before the
    // display exists.
    fprintf(stderr, "%s\n", text);
}

void destroy_message_streams()
{
    // Interim: no message streams exist yet.
}
