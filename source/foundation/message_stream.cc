// Message streams.
#include "foundation/message_stream.h"

#include <memory>
#include <string>
#include <vector>

#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/version.h"

REVISION("$Rev: 10454 $");

namespace msg
{
mpr_stream_buf::mpr_stream_buf(int chan) : channel(chan) {}

mpr_stream_buf::~mpr_stream_buf() = default;

int mpr_stream_buf::overflow(int c)
{
    if (muted)
        return 0;

    if (c == '\n')
    {
        const std::string text(buf, length);
        length = 0;
        const int p = param;
        param = 0;
        mpr(text, channel, p);
        return 0;
    }
    if (c == traits_type::eof())
        return 0;

    // A line that would not fit is printed in pieces, and the stream stays
    // usable: failing it would silence every later message written to it.
    if (length + 3 >= BUF_SIZE)
    {
        const std::string text(buf, length);
        length = 0;
        mpr(text, channel, param);
    }
    buf[length++] = static_cast<char>(c);
    return 0;
}
} // namespace msg

static msg::mpr_stream_buf* plain_stream_buf = new msg::mpr_stream_buf(MSGCH_PLAIN);
std::ostream msg_stream(plain_stream_buf);

// The channel streams and their buffers are owned here, so that streams
// still open when the program ends are freed with these lists.
static std::vector<std::unique_ptr<std::ostream>> stream_ptrs;
static std::vector<std::unique_ptr<msg::mpr_stream_buf>> stream_buffers;

std::ostream& operator<<(std::ostream& os, const msg_param& manip)
{
    // Only message streams carry a param; on any other stream it does nothing.
    if (msg::mpr_stream_buf* buf = dynamic_cast<msg::mpr_stream_buf*>(os.rdbuf()))
        buf->set_param(manip.param);
    return os;
}

void init_message_streams()
{
    // A second start leaves the streams as they are; a start after
    // destroy_message_streams gives msg_stream a buffer and a clean state
    // again.
    if (!stream_ptrs.empty())
        return;
    if (!plain_stream_buf)
    {
        plain_stream_buf = new msg::mpr_stream_buf(MSGCH_PLAIN);
        msg_stream.rdbuf(plain_stream_buf);
    }
    msg_stream.clear();
    msg_stream.unsetf(std::ios::unitbuf);
    for (int chan = 0; chan < NUM_MESSAGE_CHANNELS; ++chan)
    {
        auto buf = std::make_unique<msg::mpr_stream_buf>(chan);
        auto os = std::make_unique<std::ostream>(buf.get());
        os->unsetf(std::ios::unitbuf);
        stream_buffers.push_back(std::move(buf));
        stream_ptrs.push_back(std::move(os));
    }
}

std::ostream& channel_stream(int chan)
{
    ASSERT(chan >= 0 && static_cast<unsigned int>(chan) < stream_ptrs.size());
    return *stream_ptrs[chan];
}

void destroy_message_streams()
{
    // msg_stream lives on without a buffer: writing to it then only sets its
    // bad bit.
    msg_stream.rdbuf(nullptr);
    delete plain_stream_buf;
    plain_stream_buf = nullptr;
    stream_ptrs.clear();
    stream_buffers.clear();
}
