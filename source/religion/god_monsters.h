// The monsters that gods send during the player's turn: requests queued in
// order, each with an optional callback, and messages that close a group of
// them. They are placed together, with their grouped messages, when the turn
// is over and before any monster of the level acts.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "levelgen/mon_place.h"

// Told of one placed request: the request, the index of the monster placed
// for it (in and out; -1 when none was placed) and how many monsters of the
// current message group were placed so far.
typedef void (*delayed_monster_callback)(const placement_request& request, int& monster_index,
                                         int placed_so_far);

// The queue; empty between turns.
extern std::vector<placement_request> pending_god_monsters;
extern std::deque<delayed_monster_callback> pending_god_monster_callbacks;
// Four queues that move together: the request index after whose placement a
// message is due, its success text, its failure text and its callback.
struct pending_god_message_queues
{
    std::deque<int> after_request;
    std::deque<std::string> success_text;
    std::deque<std::string> failure_text;
    std::deque<delayed_monster_callback> callback;
};
extern pending_god_message_queues pending_god_messages;

// Sends a monster at the end of the turn; the callback may be null.
void queue_delayed_monster(const placement_request& request,
                           delayed_monster_callback callback = nullptr);
// Closes a message group after the request queued last (one must be queued).
// The success text is spoken when any monster of the group arrived, the
// failure text otherwise; "@a@", "@an@" and "@s@" fit the article and plural
// to the number that arrived, and a text beginning with a blank or an
// apostrophe follows the god's name. Empty texts say nothing.
void queue_delayed_monster_message(const std::string& success, const std::string& failure,
                                   delayed_monster_callback callback = nullptr);

// Places every queued monster in order, speaks the group messages and empties
// the queue. Only once the player's turn is over.
void process_pending_god_monsters();
