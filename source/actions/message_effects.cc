// The answers of the game to the message output's questions.
#include "actions/message_effects.h"

#include <string>

#include "actions/delay.h"
#include "config/colours.h"
#include "config/macro.h"
#include "config/option_patterns.h"
#include "config/options.h"
#include "foundation/message_sinks.h"
#include "foundation/pattern.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "monster_rules/monsters_in_view.h"
#include "player/gods.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/run_state.h"
#include "chronicle/notes.h"
#include "travel/running.h"

// Answers the questions the message output asks of the game, in the methods of game_message_sinks.
// Colours come from the channel options, with the user's text patterns applied on top; a message
// that has been shown may then write a journal note, interrupt delays, wake the player, halt
// running and play a sound. The methods keep no data of their own here and read options and the
// player record at each call, so a changed setting counts from the next message on.
REVISION("$Rev: 10591 $");

// Per-channel flags: stays out of the journal, offers no "message"
// interrupt.
static bool channel_takes_notes(int channel)
{
    // Leaves out a whole range of channels by their order in the enumeration, so a channel
    // inserted between these two also stays out of the journal.
    return !(channel >= MSGCH_EQUIPMENT && channel <= MSGCH_EXAMINE_FILTER)
           && channel != MSGCH_TUTORIAL;
}

static bool channel_interrupts(int channel)
{
    switch (channel)
    {
    case MSGCH_FRIEND_ACTION:
    case MSGCH_SOUND:
    case MSGCH_TALK:
    case MSGCH_TALK_VISUAL:
    case MSGCH_FRIEND_SPELL:
    case MSGCH_FRIEND_ENCHANT:
    case MSGCH_EQUIPMENT:
    case MSGCH_DIAGNOSTICS:
        return false;
    default:
        return true;
    }
}

// Colours.

static int param_colour(int param) { return param > 0 ? param : LIGHTGREY; }

static int channel_default_colour(int channel, int param, bool alternate)
{
    switch (channel)
    {
    case MSGCH_PROMPT:
        return CYAN;
    case MSGCH_GOD:
    case MSGCH_PRAY:
        // On the god channels param is a god, not a colour.
        return alternate ? god_message_colour(param) : god_colour(param);
    case MSGCH_DURATION:
        return LIGHTBLUE;
    case MSGCH_DANGER:
        return RED;
    case MSGCH_WARN:
    case MSGCH_MUTATION:
    case MSGCH_ERROR:
        return LIGHTRED;
    case MSGCH_FOOD:
        return param == 0 ? YELLOW : GREEN;
    case MSGCH_RECOVERY:
        return LIGHTGREEN;
    case MSGCH_TALK:
    case MSGCH_TALK_VISUAL:
        return WHITE;
    case MSGCH_INTRINSIC_GAIN:
        return GREEN;
    case MSGCH_MONSTER_SPELL:
    case MSGCH_MONSTER_ENCHANT:
    case MSGCH_FRIEND_SPELL:
    case MSGCH_FRIEND_ENCHANT:
        return LIGHTMAGENTA;
    case MSGCH_MONSTER_DAMAGE:
        // Param grades the damage, but not in rising order: 6 is the heaviest and red, while 7 and
        // above share light red with 4 and 5. Values 0, 1 and below fall through to light grey.
        if (param == 6)
            return RED;
        if (param == 4 || param == 5 || param >= 7)
            return LIGHTRED;
        if (param == 2 || param == 3)
            return YELLOW;
        return LIGHTGREY;
    case MSGCH_MULTITURN_ACTION:
    case MSGCH_DIAGNOSTICS:
        return DARKGREY;
    case MSGCH_TUTORIAL:
        return MAGENTA;
    default: // plain-like channels and anything above the last channel
        return param_colour(param);
    }
}

static int plain_channel_colour()
{
    const int plain = options.channel[MSGCH_PLAIN];
    // Settings outside 0 to 14, such as the special MSGCOL values, cannot be used as a colour here
    // and give light grey.
    return plain >= 0 && plain <= 14 ? plain : LIGHTGREY;
}

static int channel_colour(int channel, int param)
{
    // Sleep is tested first, so even a muted channel yields dark grey while the player sleeps.
    if (you.asleep())
        return DARKGREY;
    // Guards the array access below; an unknown channel is coloured by param alone.
    if (channel < 0 || channel >= NUM_MESSAGE_CHANNELS)
        return param_colour(param);

    const int setting = options.channel[channel];
    switch (setting)
    {
    case MSGCOL_MUTED:
        return MSGCOL_MUTED;
    case MSGCOL_PLAIN:
        return plain_channel_colour();
    case MSGCOL_DEFAULT:
    case MSGCOL_ALTERNATE:
        return channel_default_colour(channel, param, setting == MSGCOL_ALTERNATE);
    default:
        // A fixed colour marks only the heaviest damage messages.
        if (channel == MSGCH_MONSTER_DAMAGE && param != 6)
            return plain_channel_colour();
        return setting;
    }
}

int game_message_sinks::text_colour(const std::string& text, int channel, int param)
{
    // Returns before the user's patterns are read, so no mapping can bring back a sound or speech
    // in a silenced place. MSGCH_TALK_VISUAL is not affected.
    if ((channel == MSGCH_SOUND || channel == MSGCH_TALK) && square_silenced(you.pos()))
        return MSGCOL_MUTED;

    // The channel's own colour by the rule above, not through the answer: a
    // class derived from this one that changes channel_colour leaves it be.
    int colour = ::channel_colour(channel, param);
    // The first matching mapping wins and replaces whatever the channel gave, including
    // MSGCOL_MUTED, so a pattern can show single messages of a muted channel.
    for (const message_colour_mapping& mapping : options.message_colour)
    {
        if (mapping.message.matches(text, channel))
        {
            colour = mapping.colour;
            break;
        }
    }
    return colour;
}

// What a shown message sets off.

void game_message_sinks::message_shown(const std::string& text, int channel, int param)
{
    if (channel_takes_notes(channel))
    {
        for (const basic_text_pattern& pattern : options.note_messages)
        {
            if (pattern.matches(text))
            {
                record_journal_note(make_journal_note(NOTE_MESSAGE, channel, param, text, ""));
                // One note per message, however many patterns match.
                break;
            }
        }
    }

    if (channel_interrupts(channel))
    {
        // A named variable because arg.data only points into it; the string has to live until
        // interrupt_delays returns. The receiver sees the channel name, a colon and the text.
        const std::string payload = channel_to_name(channel) + ":" + text;
        interrupt_argument arg;
        arg.kind = INTERRUPT_DATA_STRING;
        arg.data = payload.c_str();
        interrupt_delays(AI_MESSAGE, arg);
    }

    if (channel == MSGCH_SOUND)
        you.maybe_wake_up(5);

    // The patterns are tried only while the player is running, and the first match is enough to
    // stop.
    if (running_mode() != 0)
    {
        for (const channel_filter& filter : options.stop_travel)
        {
            if (filter.matches(text, channel))
            {
                halt_running();
                break;
            }
        }
    }

    for (const sound_mapping& mapping : options.sound)
    {
        if (mapping.pattern.matches(text))
        {
            play_sound(mapping.soundfile.c_str());
            // Only the first matching sound is played, so the order of the user's mappings
            // matters.
            break;
        }
    }
}

void game_message_sinks::error_shown() { interrupt_delays(AI_FORCE_INTERRUPT); }

bool game_message_sinks::forces_more(const std::string& text, int channel)
{
    for (const channel_filter& filter : options.force_more_message)
        if (filter.matches(text, channel))
            return true;
    return false;
}

// The prompt and its keys.

bool game_message_sinks::wait_for_more(bool forced_by_pattern)
{
    // The mode is put back after the loop, so clicks regain their former meaning once the prompt
    // is gone.
    const int saved_mouse_mode = mouse_mode;
    mouse_mode = MOUSE_ANY_KEY;
    int key;
    do
    {
        // A key of -1 ends the wait as well, since waiting on could loop forever without input. A
        // mouse click counts only when no pattern forced the prompt.
        key = getch_default();
    } while (key != ' ' && key != '\r' && key != '\n' && key != ESCAPE && key != -1
             && (forced_by_pattern || key != MOUSE_KEY_CLICK));
    mouse_mode = saved_mouse_mode;
    // True for escape alone; the other accepted keys simply continue.
    return key == ESCAPE;
}

void game_message_sinks::flush_keys() { flush_input_buffer(FLUSH_ON_MESSAGE); }

message_settings game_message_sinks::settings()
{
    // A fresh copy on each call, so the caller does not see later changes to the options until it
    // asks again.
    message_settings current;
    current.condense_repeats = options.msg_condense_repeats;
    current.delay_message_clear = options.delay_message_clear;
    current.show_more_prompt = options.show_more_prompt;
    current.arena_delay = options.arena_delay;
    current.tutorial_running = options.tutorial.events_left != 0;
    return current;
}

int game_message_sinks::player_god() { return you.religion; }

int game_message_sinks::channel_colour(int channel, int param)
{
    // The leading :: picks the function above; without it the method would call itself without
    // end.
    return ::channel_colour(channel, param);
}

void game_message_sinks::notice_monsters() { flush_monster_in_view(); }
