// Output streams whose lines become messages: each complete line written to
// one is passed to mpr on the stream's channel. `msg_stream` is on the plain
// channel; channel_stream gives the stream of any channel.
#pragma once

#include <ostream>
#include <streambuf>
#include <vector>

namespace msg
{
// Keeps no put area, so every character reaches overflow.
class mpr_stream_buf : public std::streambuf
{
public:
    explicit mpr_stream_buf(int channel);
    ~mpr_stream_buf() override;

    void set_param(int p) { param = p; }
    void set_muted(bool m) { muted = m; }

protected:
    int overflow(int c) override;

private:
    static constexpr int BUF_SIZE = 500;

    char buf[BUF_SIZE];
    int length = 0;
    int param = 0;
    bool muted = false;
    int channel;
};
} // namespace msg

extern std::ostream msg_stream;

// Written to a message stream, sets the param of its next message.
struct msg_param
{
    explicit msg_param(int p) : param(p) {}
    int param;
};
std::ostream& operator<<(std::ostream& os, const msg_param& manip);

void init_message_streams();
std::ostream& channel_stream(int chan);
void destroy_message_streams();
