// The pages of information that a rule's prompt opens before it goes on:
// the help page of the butchering prompt and of the two prompts of travel
// between levels (their '?' key), and a god's overview page before the
// player is asked to join its religion. The help lies above the rules and
// answers (help/help_screens.h); start-up installs it (see
// foundation/installed_interface.h) in every program that plays the game.
#pragma once

#include "foundation/installed_interface.h"

class info_pages_interface
{
public:
    virtual void butcher_prompt_help() = 0;
    virtual void travel_depth_help() = 0;
    virtual void travel_branch_help() = 0;
    // The overview page without the "Religion" heading; it returns when the
    // player leaves it.
    virtual void god_overview(int god) = 0;

protected:
    ~info_pages_interface() = default;
};

inline installed_interface<info_pages_interface> info_pages("info_pages");
