// Multi-turn actions queued for the player.
#pragma once

#include <string>

class actor;

// One queued action.
// Interim: the kind, length and two parameters only; running, interrupting
// and finishing actions are still to come.
struct delay_queue_entry
{
    int type = 0;
    int duration = 0;
    int parm1 = 0;
    int parm2 = 0;
};

// What can interrupt a multi-turn action.
enum activity_interrupt_type
{
    AI_FORCE_INTERRUPT = 0,
    AI_KEYPRESS = 1,
    AI_FULL_HP = 2,
    AI_FULL_MP = 3,
    AI_STATUE = 4,
    AI_HUNGRY = 5,
    AI_MESSAGE = 6,
    AI_HP_LOSS = 7,
    AI_BURDEN_CHANGE = 8,
    AI_STAT_CHANGE = 9,
    AI_SEE_MONSTER = 10,
    AI_MONSTER_ATTACKS = 11,
    AI_TELEPORT = 12,
    AI_HIT_MONSTER = 13,
    NUM_AINTERRUPTS = 14
};

// The payload of an interrupt: a monster and a context text, or a text.
struct activity_interrupt_data
{
    const actor* mons = nullptr;
    std::string context;
};

// Interim: there is no action queue yet; the offer is kept in
// last_interrupt and passed on to the command repetition, which may stop.
bool interrupt_delays(activity_interrupt_type kind,
                      const activity_interrupt_data& data = activity_interrupt_data());

// The kind and payload of the latest offer, and how many were made.
struct offered_interrupt
{
    int kind = -1;
    std::string text;
    int count = 0;
};
extern offered_interrupt last_interrupt;
