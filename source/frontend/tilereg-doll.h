// The doll file "dolls.txt" and the doll editor: the player's choice of doll
// (the job's outfit, what is worn, a random doll or one of ten stored dolls),
// read when the player's doll is built and rewritten by the editor.
#pragma once

struct doll_record;

enum doll_mode
{
    DOLL_MODE_EQUIP = 0,   // the figure with what is worn
    DOLL_MODE_LOADING = 1, // a doll of the file
    DOLL_MODE_DEFAULT = 2  // the job's outfit
};

// Reads the doll file: with count 1 one doll by the file's mode, else up to
// count doll lines into dolls[0] onwards. False when the file cannot be
// opened (mode then becomes DOLL_MODE_EQUIP).
// Interim: the doll file is still to come; no file is read, so the doll
// shows the equipment.
bool read_dolls_file(const char* name, doll_record dolls[], int count, doll_mode& mode,
                     int& number);
