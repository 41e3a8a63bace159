#include "foundation/message.h"

void destroy_message_streams()
{
    // Interim: no message streams exist yet.
}

void mpr(const std::string&)
{
    // Interim: nothing shows messages yet.
}

void mpr(const std::string&, msg_channel_type, int)
{
    // Interim: nothing shows messages yet.
}
