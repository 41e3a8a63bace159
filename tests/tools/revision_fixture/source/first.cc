// A small tree for tools/revisions/make_revision_table: each list names some
// of its files, and the marks below them show what the table reads.
// REVISION("$Rev: 99999 $"); in a comment is no mark.
int first() { return 1; }

REVISION("$Rev: 90010 $");
