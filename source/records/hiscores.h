// The high-score list: the score file, its entries and their texts.
#pragma once

// Prints `count` entries of the score file to standard output in the form
// (0 terse, 1 normal, 2 verbose, -1 one score line each); "No scores." when
// there are none.
// Interim: the score file is still to come, so there are never any scores.
void list_scores(int count, int form);
