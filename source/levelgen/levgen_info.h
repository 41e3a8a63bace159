// How the current level was (or is being) generated: the build method, the
// layout, the level's extras and the maps placed on it, as plain messages.
// The monster grid scan prints it with a problem found during generation,
// and the crash report with the rest of its dumps.
#pragma once

// While generating, "Currently generating level." and the builder's own
// method and layout; otherwise the ones the level kept in its properties
// ("ABSENT" for any it lacks).
void dump_levgen_info();
