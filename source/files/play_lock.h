// One game per character: while a game plays, it holds an advisory lock on
// a file of the character's family ("Name.lock" in the save directory), so
// that a second copy of the game started for the same character is refused
// before it reads or writes any file of the family.
#pragma once

#include <string>

// Takes the lock of the character `name`, letting go of one held for
// another name. The lock file is opened without following a link and must
// be a regular file. The empty text when the lock is held, else why it is
// not (another process holds it, naming the lock file and that process; or
// the file cannot be opened for writing, naming it and the cause).
std::string take_play_lock(const std::string& name);
// Lets go of the lock, if one is held.
void release_play_lock();
// The lock file of `name`.
std::string play_lock_path(const std::string& name);
