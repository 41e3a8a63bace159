// The fire and throw commands: choosing the missile and the target, the
// refusals that stop a launch, and the prompt that shows what will fly.
#pragma once

#include <string>

#include "actions/target_choice.h"

struct item_record;

enum command_type : int; // foundation/command_type.h

// The targeting keys while aiming a missile: the ammunition can be cycled
// or picked from the pack without leaving the targeting loop.
class fire_target_behaviour : public targeting_behaviour
{
public:
    fire_target_behaviour();
    ~fire_target_behaviour() override;

    command_type next_command(int key = -1) override;
    bool prompt_needs_redraw() override;
    void drop_ammo_choice() override;

    int offered_slot = -1;       // the pack slot on offer, -1 none
    std::string no_item_reason;  // why the quiver offers nothing
    bool from_inventory = false; // picked with 'i'
    bool prompt_refreshed = false;
    bool ammo_chosen = false; // the player chose the ammunition
};

// Picks the missile (the slot, or the quiver's next with -1) and the
// target; the pack slot to launch, or -1.
int choose_missile_and_target(int slot, target_choice& target, bool magical);
// Rewrites the prompt line with what the behaviour offers.
void show_fire_prompt(const fire_target_behaviour& behaviour, const std::string& extra = "");
// Asks for any pack item to launch; -1 with the reason set.
int choose_throw_item(std::string& reason);
// The slot may be launched; otherwise false with the reason set.
bool can_throw_pack_item(int slot, std::string& reason);
// The player may not fire or throw now; the reason has been printed.
bool cannot_fire_or_throw();

// CMD_FIRE: fires the quivered item (slot -1) with the quiver's targeting.
void throw_command(int slot);
// CMD_THROW_ITEM_NO_QUIVER: asks for any pack item and throws it.
void fire_command();
// The neighbouring pack slot of the quiver's firing order from the slot, by
// the step (+1 or -1), wrapping both ways; the first entry for -1 or a slot
// not in the order; -1 when the order is empty.
int cycle_quiver_candidate(int slot, int step);
// The item is the pack item that firing would use next.
bool item_is_quivered(const item_record& item);
