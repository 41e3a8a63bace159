/*
 * Turns a message id into one fixed line of text, so that every command which refuses or fails
 * says it in the same words. Ids that turn a command down also end its repetition, since a
 * repeated command would otherwise print the same refusal again and again. Plain outcomes, such as
 * a fizzled spell, leave the repetition running.
 */
#include "player/stock_messages.h"

#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "player/hint_events.h"
#include "player/player.h"

REVISION("$Rev: 10591 $");

void stock_message(int id)
{
    switch (id)
    {
    case STOCK_SOMETHING_APPEARS:
        // Nagas and characters with hooves get "before you", since they have no feet for a thing
        // to land at.
        mpr(make_stringf("Something appears %s!",
                         you.species == SP_NAGA || you.mutations[MUT_HOOVES] ? "before you"
                                                                             : "at your feet"));
        break;
    case STOCK_NOTHING_HAPPENS:
        mpr("Nothing appears to happen.");
        break;
    case STOCK_YOU_RESIST:
        mpr("You resist.");
        // A partial resistance raises no hint; only the full one does.
        tutorial_hint(TEV_RESISTED);
        break;
    case STOCK_YOU_PARTIALLY_RESIST:
        mpr("You partially resist.");
        break;
    case STOCK_TOO_BERSERK:
        mpr("You are too berserk!");
        yorel_state.stop_cmd_repetition();
        break;
    case STOCK_PRESENT_FORM:
        mpr("You can't do that in your present form.");
        yorel_state.stop_cmd_repetition();
        break;
    case STOCK_UNCARRYING:
        mpr("You aren't carrying anything.");
        yorel_state.stop_cmd_repetition();
        break;
    case STOCK_CANNOT_YET:
        mpr("You can't do that yet.");
        yorel_state.stop_cmd_repetition();
        break;
    case STOCK_OK_THEN:
        mpr("Okay, then.", MSGCH_PROMPT);
        yorel_state.stop_cmd_repetition();
        break;
    case STOCK_UNTHINKING_ACT:
        mpr("Why would you want to do that?");
        yorel_state.stop_cmd_repetition();
        break;
    case STOCK_SPELL_FIZZLES:
        mpr("The spell fizzles.");
        break;
    case STOCK_HUH:
        mpr("Huh?", MSGCH_EXAMINE_FILTER);
        yorel_state.stop_cmd_repetition();
        break;
    case STOCK_EMPTY_HANDED:
        mpr("You are now empty-handed.");
        break;
    // An id outside the list prints nothing and is no error.
    default:
        break;
    }
}
