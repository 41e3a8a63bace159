// The player doll editor: the job's outfit, the worn equipment, a random
// doll or one of the dolls kept in "dolls.txt".
#pragma once

// Interim: the editor is still to come; the call is only noted in the
// interim call log.
void doll_editor();
