/*
 * Holds back the monsters that a god sends until the turn is over, then creates them in the order
 * queued and speaks the message that closes each group. Requests and callbacks lie in parallel
 * queues, and a message refers to its group by the position of the last request in it. Processing
 * walks the requests by position and empties the queues together at the end.
 */
#include "religion/god_monsters.h"

#include "foundation/debug.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "levelgen/mon_create.h"
#include "player/player.h"
#include "religion/religion.h"

REVISION("$Rev: 10416 $");

std::vector<placement_request> pending_god_monsters;
std::deque<delayed_monster_callback> pending_god_monster_callbacks;
pending_god_message_queues pending_god_messages;

void queue_delayed_monster(const placement_request& request, delayed_monster_callback callback)
{
    // A null callback is queued as well, because requests and callbacks are read with the same
    // index.
    pending_god_monsters.push_back(request);
    pending_god_monster_callbacks.push_back(callback);
}

void queue_delayed_monster_message(const std::string& success, const std::string& failure,
                                   delayed_monster_callback callback)
{
    const size_t size = pending_god_monsters.size();
    ASSERT(size > 0);
    // The position of the newest request: with three requests queued, the message is due after
    // number 2.
    pending_god_messages.after_request.push_back(static_cast<int>(size) - 1);
    pending_god_messages.success_text.push_back(success);
    pending_god_messages.failure_text.push_back(failure);
    pending_god_messages.callback.push_back(callback);
}

// The group's text fitted to the number of monsters that arrived.
static std::string fitted_group_text(std::string text, int placed)
{
    // With " sends @a@ demon@s@" one arrival gives " sends a demon" and two give " sends demons";
    // the blank before the article goes with it. Zero arrivals take the plural branch too.
    if (placed == 1)
    {
        text = replace_all(text, "@a@", "a");
        text = replace_all(text, "@an@", "an");
        text = replace_all(text, "@s@", "");
    }
    else
    {
        text = replace_all(text, " @a@", "");
        text = replace_all(text, " @an@", "");
        text = replace_all(text, "@s@", "s");
    }
    return text;
}

static std::string trimmed(const std::string& text)
{
    // The search finds nothing in a text that is empty or all blanks, and the length below could
    // not be worked out from it.
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void process_pending_god_monsters()
{
    ASSERT(you.turn_is_over);

    // -1: no previous request, so that even a request without a god starts
    // a new count after a message.
    int previous_god = -1;
    int placed = 0;
    for (size_t i = 0; i < pending_god_monsters.size(); ++i)
    {
        // A copy: a callback may queue more monsters.
        const placement_request request = pending_god_monsters[i];
        // Each god's monsters are counted by themselves.
        if (request.god != previous_god)
        {
            placed = 0;
            previous_god = request.god;
        }

        int index = create_monster_near(request, true);
        // The callback sees the count without this monster, so 0 for the first of a group. It gets
        // the index by reference: setting it to -1 keeps the monster out of the count.
        if (delayed_monster_callback callback = pending_god_monster_callbacks[i])
            callback(request, index, placed);
        if (index != -1)
            ++placed;

        // Messages are queued in rising order of position, so comparing the front one is enough.
        if (pending_god_messages.after_request.empty()
            || pending_god_messages.after_request.front() != static_cast<int>(i))
        {
            continue;
        }

        const god_type god = static_cast<god_type>(request.god);
        std::string text = fitted_group_text(placed < 1 ? pending_god_messages.failure_text.front()
                                                        : pending_god_messages.success_text.front(),
                                             placed);
        if (!text.empty())
        {
            if (text[0] == ' ' || text[0] == '\'')
                text = god_display_name(god) + text;
            god_speaks(god, trimmed(fix_possessives(text)));
        }
        // Unlike the callback of a request, this one sees the count with the last monster
        // included.
        if (delayed_monster_callback callback = pending_god_messages.callback.front())
            callback(request, index, placed);

        pending_god_messages.after_request.pop_front();
        pending_god_messages.success_text.pop_front();
        pending_god_messages.failure_text.pop_front();
        pending_god_messages.callback.pop_front();
        // The next request starts a new count.
        previous_god = -1;
    }

    // Emptied only after the loop, so that positions stay valid while callbacks add requests.
    pending_god_monsters.clear();
    pending_god_monster_callbacks.clear();
    pending_god_messages = pending_god_message_queues();
}
