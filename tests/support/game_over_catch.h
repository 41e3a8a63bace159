// Catches the end of a game inside a test: while it lives, the game-over
// handler keeps the finished score entry (how the player died, the monster
// responsible, the last blow's damage and the cause text) and then passes
// it on to the handler that was there before, so a death still leaves the
// test process running as it did.
#pragma once

#include "combat/ouch.h"
#include "chronicle/score_entry.h"

class game_over_catch
{
public:
    game_over_catch() : previous(game_over_handler)
    {
        current() = this;
        game_over_handler = &caught;
    }
    ~game_over_catch()
    {
        game_over_handler = previous;
        current() = nullptr;
    }
    game_over_catch(const game_over_catch&) = delete;
    game_over_catch& operator=(const game_over_catch&) = delete;

    // Forgets the games ended so far.
    void clear()
    {
        games = 0;
        entry = score_entry();
    }

    bool ended() const { return games > 0; }

    int games = 0;     // the games ended since the last clear
    score_entry entry; // the first of them
private:
    static game_over_catch*& current()
    {
        static game_over_catch* live = nullptr;
        return live;
    }
    static void caught(const score_entry& e)
    {
        game_over_catch* self = current();
        if (self->games++ == 0)
            self->entry = e;
        if (self->previous)
            self->previous(e);
    }

    void (*previous)(const score_entry&);
};
