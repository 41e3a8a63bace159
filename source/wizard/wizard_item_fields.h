// The wizard's item field editor: the pluses, special, quantity and flags
// of a pack item, or the 31 properties of a random artefact.
// Used by fuzz/wizard_item_fuzz and wizard/wizard.
#pragma once

// Edits the pluses, special, quantity and flags of a pack item, or the
// properties of a random artefact (wizard_item_fields.cc).
void wizard_edit_item_fields();
