// The player doll editor: the job's outfit, the worn equipment, a random
// doll or one of the dolls kept in "dolls.txt".
#pragma once

// Offers the choices in the message area until a key that is none of them;
// the map shows each choice at once. The doll file is rewritten on leaving
// when a doll was saved or the chosen mode or doll differs from the file's.
void doll_editor();
