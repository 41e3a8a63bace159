// The log of calls into stand-in bodies: operations whose real owners are
// not written yet note each call, with its arguments, so that tests can see
// that a command reached them.
#pragma once

#include <string>
#include <vector>

// Each entry reads like the call: "open_door(-1,0,1)".
extern std::vector<std::string> interim_calls;

void note_interim_call(const std::string& call);
// Forgets every noted call (tests).
void clear_interim_calls();
// The number of noted calls equal to `call`.
int interim_call_count(const std::string& call);
