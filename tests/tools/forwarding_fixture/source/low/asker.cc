/*
 * Defines the shared asker object and wrappers that forward through its arrow operator.
 */
#include "low/asker.h"

installed_interface<asker_interface> asker("asker");

void ask_lonely(int x) { asker->lonely(x); }

int ask_shared() { return asker->shared(); }
