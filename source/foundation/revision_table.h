// The build's revision table. The build writes its definitions
// (build/generated/foundation/revision_table.cc) with
// tools/revisions/make_revision_table, from the REVISION mark of every
// source file it compiles into the game: nothing is registered while the
// program starts, and every program linking the library has the whole
// table. foundation/version.h serves it.
#pragma once

// One module: its source file as a path below source/ ("world/traps.cc")
// and the revision its mark gives.
struct revision_mark
{
    const char* source;
    int revision;
};

// main.cc first, then every file of the library in the build's order.
extern const revision_mark revision_marks[];
extern const int revision_mark_count;
// The highest revision of the table's marks.
extern const int highest_revision_mark;
