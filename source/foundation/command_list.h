// The one list of named commands, in number order: foundation/command_type.h builds the
// command_type enumeration from it and game/command_tables.cc the name table,
// so a command's enumerator and its name can never drift apart.
//
// Three runs, each numbered consecutively from its first entry:
//   YOREL_MAIN_COMMANDS     1001..1174: the main game (1001..1107), the level
//                           map (1108..1145) and targeting (1146..1174);
//   CMD_TARGET_CYCLE_MLIST  2000, followed by 2001..2024, which have no names;
//   CMD_TARGET_CYCLE_MLIST_END 2025 (those two are written out in
//                           config/command.h, since they fix their numbers);
//   YOREL_MLIST_COMMANDS    2026..2051, targeting again.
// Each list takes the macro to apply to every entry.
#pragma once

// These lists expand to nothing but X(name) for each entry in turn, with no separator, so the
// macro passed in must supply its own comma or other punctuation. An entry's place decides its
// number: the enumeration puts CMD_NO_CMD = 1000 just before this list, so CMD_MOVE_NOWHERE
// becomes 1001 and CMD_MOVE_LEFT 1002. Adding or removing an entry shifts all later ones in its
// list and stops the build at the static_asserts in command_type.h, but swapping two entries
// between the checked ones renumbers them silently. Notes inside a list must be block comments,
// because the backslashes join its lines and a // would swallow the rest.
#define YOREL_MAIN_COMMANDS(X)                                                                     \
    /* The main game. */                                                                           \
    X(CMD_MOVE_NOWHERE)                                                                            \
    X(CMD_MOVE_LEFT)                                                                               \
    X(CMD_MOVE_DOWN)                                                                               \
    X(CMD_MOVE_UP)                                                                                 \
    X(CMD_MOVE_RIGHT)                                                                              \
    X(CMD_MOVE_UP_LEFT)                                                                            \
    X(CMD_MOVE_DOWN_LEFT)                                                                          \
    X(CMD_MOVE_UP_RIGHT)                                                                           \
    X(CMD_MOVE_DOWN_RIGHT)                                                                         \
    X(CMD_RUN_LEFT)                                                                                \
    X(CMD_RUN_DOWN)                                                                                \
    X(CMD_RUN_UP)                                                                                  \
    X(CMD_RUN_RIGHT)                                                                               \
    X(CMD_RUN_UP_LEFT)                                                                             \
    X(CMD_RUN_DOWN_LEFT)                                                                           \
    X(CMD_RUN_UP_RIGHT)                                                                            \
    X(CMD_RUN_DOWN_RIGHT)                                                                          \
    X(CMD_OPEN_DOOR_LEFT)                                                                          \
    X(CMD_OPEN_DOOR_DOWN)                                                                          \
    X(CMD_OPEN_DOOR_UP)                                                                            \
    X(CMD_OPEN_DOOR_RIGHT)                                                                         \
    X(CMD_OPEN_DOOR_UP_LEFT)                                                                       \
    X(CMD_OPEN_DOOR_DOWN_LEFT)                                                                     \
    X(CMD_OPEN_DOOR_UP_RIGHT)                                                                      \
    X(CMD_OPEN_DOOR_DOWN_RIGHT)                                                                    \
    X(CMD_OPEN_DOOR)                                                                               \
    X(CMD_CLOSE_DOOR)                                                                              \
    X(CMD_REST)                                                                                    \
    X(CMD_GO_UPSTAIRS)                                                                             \
    X(CMD_GO_DOWNSTAIRS)                                                                           \
    X(CMD_TOGGLE_AUTOPICKUP)                                                                       \
    X(CMD_TOGGLE_FRIENDLY_PICKUP)                                                                  \
    X(CMD_PICKUP)                                                                                  \
    X(CMD_DROP)                                                                                    \
    X(CMD_BUTCHER)                                                                                 \
    X(CMD_INSPECT_FLOOR)                                                                           \
    X(CMD_FULL_VIEW)                                                                               \
    X(CMD_EXAMINE_OBJECT)                                                                          \
    X(CMD_EVOKE)                                                                                   \
    X(CMD_EVOKE_WIELDED)                                                                           \
    X(CMD_WIELD_WEAPON)                                                                            \
    X(CMD_WEAPON_SWAP)                                                                             \
    X(CMD_FIRE)                                                                                    \
    X(CMD_QUIVER_ITEM)                                                                             \
    X(CMD_THROW_ITEM_NO_QUIVER)                                                                    \
    X(CMD_WEAR_ARMOUR)                                                                             \
    X(CMD_REMOVE_ARMOUR)                                                                           \
    X(CMD_WEAR_JEWELLERY)                                                                          \
    X(CMD_REMOVE_JEWELLERY)                                                                        \
    X(CMD_CYCLE_QUIVER_FORWARD)                                                                    \
    X(CMD_CYCLE_QUIVER_BACKWARD)                                                                   \
    X(CMD_LIST_WEAPONS)                                                                            \
    X(CMD_LIST_ARMOUR)                                                                             \
    X(CMD_LIST_JEWELLERY)                                                                          \
    X(CMD_LIST_EQUIPMENT)                                                                          \
    X(CMD_LIST_GOLD)                                                                               \
    X(CMD_ZAP_WAND)                                                                                \
    X(CMD_CAST_SPELL)                                                                              \
    X(CMD_FORCE_CAST_SPELL)                                                                        \
    X(CMD_MEMORISE_SPELL)                                                                          \
    X(CMD_USE_ABILITY)                                                                             \
    X(CMD_PRAY)                                                                                    \
    X(CMD_EAT)                                                                                     \
    X(CMD_QUAFF)                                                                                   \
    X(CMD_READ)                                                                                    \
    X(CMD_LOOK_AROUND)                                                                             \
    X(CMD_SEARCH)                                                                                  \
    X(CMD_SHOUT)                                                                                   \
    X(CMD_DISARM_TRAP)                                                                             \
    X(CMD_CHARACTER_DUMP)                                                                          \
    X(CMD_DISPLAY_COMMANDS)                                                                        \
    X(CMD_DISPLAY_INVENTORY)                                                                       \
    X(CMD_DISPLAY_KNOWN_OBJECTS)                                                                   \
    X(CMD_DISPLAY_MUTATIONS)                                                                       \
    X(CMD_DISPLAY_SKILLS)                                                                          \
    X(CMD_DISPLAY_MAP)                                                                             \
    X(CMD_DISPLAY_OVERMAP)                                                                         \
    X(CMD_DISPLAY_RELIGION)                                                                        \
    X(CMD_DISPLAY_CHARACTER_STATUS)                                                                \
    X(CMD_DISPLAY_SPELLS)                                                                          \
    X(CMD_EXPERIENCE_CHECK)                                                                        \
    X(CMD_ADJUST_INVENTORY)                                                                        \
    X(CMD_REPLAY_MESSAGES)                                                                         \
    X(CMD_REDRAW_SCREEN)                                                                           \
    X(CMD_MACRO_ADD)                                                                               \
    X(CMD_SAVE_GAME)                                                                               \
    X(CMD_SAVE_GAME_NOW)                                                                           \
    X(CMD_SUSPEND_GAME)                                                                            \
    X(CMD_QUIT)                                                                                    \
    X(CMD_WIZARD)                                                                                  \
    X(CMD_DESTROY_ITEM)                                                                            \
    X(CMD_FORGET_STASH)                                                                            \
    X(CMD_SEARCH_STASHES)                                                                          \
    X(CMD_EXPLORE)                                                                                 \
    X(CMD_INTERLEVEL_TRAVEL)                                                                       \
    X(CMD_FIX_WAYPOINT)                                                                            \
    X(CMD_CLEAR_MAP)                                                                               \
    X(CMD_INSCRIBE_ITEM)                                                                           \
    X(CMD_MAKE_NOTE)                                                                               \
    X(CMD_RESISTS_SCREEN)                                                                          \
    X(CMD_READ_MESSAGES)                                                                           \
    X(CMD_MOUSE_MOVE)                                                                              \
    X(CMD_MOUSE_CLICK)                                                                             \
    X(CMD_ANNOTATE_LEVEL)                                                                          \
    X(CMD_EDIT_PLAYER_TILE)                                                                        \
    X(CMD_PREV_CMD_AGAIN)                                                                          \
    X(CMD_REPEAT_CMD)                                                                              \
    /* The level map. */                                                                           \
    X(CMD_MAP_CLEAR_MAP)                                                                           \
    X(CMD_MAP_ADD_WAYPOINT)                                                                        \
    X(CMD_MAP_EXCLUDE_AREA)                                                                        \
    X(CMD_MAP_CLEAR_EXCLUDES)                                                                      \
    X(CMD_MAP_MOVE_LEFT)                                                                           \
    X(CMD_MAP_MOVE_DOWN)                                                                           \
    X(CMD_MAP_MOVE_UP)                                                                             \
    X(CMD_MAP_MOVE_RIGHT)                                                                          \
    X(CMD_MAP_MOVE_UP_LEFT)                                                                        \
    X(CMD_MAP_MOVE_DOWN_LEFT)                                                                      \
    X(CMD_MAP_MOVE_UP_RIGHT)                                                                       \
    X(CMD_MAP_MOVE_DOWN_RIGHT)                                                                     \
    X(CMD_MAP_JUMP_LEFT)                                                                           \
    X(CMD_MAP_JUMP_DOWN)                                                                           \
    X(CMD_MAP_JUMP_UP)                                                                             \
    X(CMD_MAP_JUMP_RIGHT)                                                                          \
    X(CMD_MAP_JUMP_UP_LEFT)                                                                        \
    X(CMD_MAP_JUMP_DOWN_LEFT)                                                                      \
    X(CMD_MAP_JUMP_UP_RIGHT)                                                                       \
    X(CMD_MAP_JUMP_DOWN_RIGHT)                                                                     \
    X(CMD_MAP_SCROLL_DOWN)                                                                         \
    X(CMD_MAP_SCROLL_UP)                                                                           \
    X(CMD_MAP_FIND_UPSTAIR)                                                                        \
    X(CMD_MAP_FIND_DOWNSTAIR)                                                                      \
    X(CMD_MAP_FIND_YOU)                                                                            \
    X(CMD_MAP_FIND_PORTAL)                                                                         \
    X(CMD_MAP_FIND_TRAP)                                                                           \
    X(CMD_MAP_FIND_ALTAR)                                                                          \
    X(CMD_MAP_FIND_EXCLUDED)                                                                       \
    X(CMD_MAP_FIND_F)                                                                              \
    X(CMD_MAP_FIND_WAYPOINT)                                                                       \
    X(CMD_MAP_FIND_STASH)                                                                          \
    X(CMD_MAP_FIND_STASH_REVERSE)                                                                  \
    X(CMD_MAP_GOTO_TARGET)                                                                         \
    X(CMD_MAP_WIZARD_TELEPORT)                                                                     \
    X(CMD_MAP_HELP)                                                                                \
    X(CMD_MAP_FORGET)                                                                              \
    X(CMD_MAP_EXIT_MAP)                                                                            \
    /* Targeting. */                                                                               \
    X(CMD_TARGET_DOWN_LEFT)                                                                        \
    X(CMD_TARGET_DOWN)                                                                             \
    X(CMD_TARGET_DOWN_RIGHT)                                                                       \
    X(CMD_TARGET_LEFT)                                                                             \
    X(CMD_TARGET_RIGHT)                                                                            \
    X(CMD_TARGET_UP_LEFT)                                                                          \
    X(CMD_TARGET_UP)                                                                               \
    X(CMD_TARGET_UP_RIGHT)                                                                         \
    X(CMD_TARGET_DIR_DOWN_LEFT)                                                                    \
    X(CMD_TARGET_DIR_DOWN)                                                                         \
    X(CMD_TARGET_DIR_DOWN_RIGHT)                                                                   \
    X(CMD_TARGET_DIR_LEFT)                                                                         \
    X(CMD_TARGET_DIR_RIGHT)                                                                        \
    X(CMD_TARGET_DIR_UP_LEFT)                                                                      \
    X(CMD_TARGET_DIR_UP)                                                                           \
    X(CMD_TARGET_DIR_UP_RIGHT)                                                                     \
    X(CMD_TARGET_DESCRIBE)                                                                         \
    X(CMD_TARGET_CYCLE_TARGET_MODE)                                                                \
    X(CMD_TARGET_PREV_TARGET)                                                                      \
    X(CMD_TARGET_MAYBE_PREV_TARGET)                                                                \
    X(CMD_TARGET_SELECT)                                                                           \
    X(CMD_TARGET_SELECT_ENDPOINT)                                                                  \
    X(CMD_TARGET_SELECT_FORCE)                                                                     \
    X(CMD_TARGET_SELECT_FORCE_ENDPOINT)                                                            \
    X(CMD_TARGET_OBJ_CYCLE_BACK)                                                                   \
    X(CMD_TARGET_OBJ_CYCLE_FORWARD)                                                                \
    X(CMD_TARGET_CYCLE_FORWARD)                                                                    \
    X(CMD_TARGET_CYCLE_BACK)                                                                       \
    X(CMD_TARGET_CYCLE_BEAM)

// The targeting commands after the end of the monster-list run.
#define YOREL_MLIST_COMMANDS(X)                                                                    \
    X(CMD_TARGET_TOGGLE_MLIST)                                                                     \
    X(CMD_TARGET_HIDE_BEAM)                                                                        \
    X(CMD_TARGET_CENTER)                                                                           \
    X(CMD_TARGET_CANCEL)                                                                           \
    X(CMD_TARGET_SHOW_PROMPT)                                                                      \
    X(CMD_TARGET_OLD_SPACE)                                                                        \
    X(CMD_TARGET_FIND_TRAP)                                                                        \
    X(CMD_TARGET_FIND_PORTAL)                                                                      \
    X(CMD_TARGET_FIND_ALTAR)                                                                       \
    X(CMD_TARGET_FIND_UPSTAIR)                                                                     \
    X(CMD_TARGET_FIND_DOWNSTAIR)                                                                   \
    X(CMD_TARGET_FIND_YOU)                                                                         \
    X(CMD_TARGET_WIZARD_MAKE_FRIENDLY)                                                             \
    X(CMD_TARGET_WIZARD_BLESS_MONSTER)                                                             \
    X(CMD_TARGET_WIZARD_MAKE_SHOUT)                                                                \
    X(CMD_TARGET_WIZARD_GIVE_ITEM)                                                                 \
    X(CMD_TARGET_WIZARD_MOVE)                                                                      \
    X(CMD_TARGET_WIZARD_PATHFIND)                                                                  \
    X(CMD_TARGET_WIZARD_GAIN_LEVEL)                                                                \
    X(CMD_TARGET_WIZARD_MISCAST)                                                                   \
    X(CMD_TARGET_WIZARD_MAKE_SUMMONED)                                                             \
    X(CMD_TARGET_WIZARD_POLYMORPH)                                                                 \
    X(CMD_TARGET_WIZARD_DEBUG_MONSTER)                                                             \
    X(CMD_TARGET_MOUSE_MOVE)                                                                       \
    X(CMD_TARGET_MOUSE_SELECT)                                                                     \
    X(CMD_TARGET_HELP)
