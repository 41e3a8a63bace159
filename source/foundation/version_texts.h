// The game's name and version as the player and the records see them. They
// stand apart from the revision marks (version.h), which nearly every module
// includes, so that a new version rebuilds only the modules that show it.
#pragma once

// Shared by the window, the version screen and the records that name the game.
constexpr const char* GAME_VERSION_TEXT = "0.5.1";
constexpr const char* GAME_LONG_NAME = "Dungeon Yorel Emberfold";
constexpr const char* GAME_WINDOW_CAPTION = "Dungeon Yorel Emberfold 0.5.1 (yorel-ref)";
// The first line of the character dump names the game with its version.
constexpr const char* GAME_VERSION_LINE = "Dungeon Yorel Emberfold version 0.5.1 (yorel-ref)";
// The crash report names the front end the build was made with.
constexpr const char* GAME_FRONT_END_LINE = "Vezaz: yes";
// The first line of the arena's header names the game with a fixed date.
constexpr const char* ARENA_HEADER_TEXT = "Yorel 0.5.1 Jul 30 2009";
