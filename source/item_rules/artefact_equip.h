// What a random artefact's properties do the moment it is equipped or
// removed: armour class, evasion and magic capacity change, stats rise or
// fall, some powers make themselves felt, and the player learns them.
// Used by actions/delay_completion, item_rules/jewellery, item_rules/wear, item_rules/wield and
// wizard/wizard_items.
#pragma once

struct item_record;

// Announces and applies what a random artefact's properties do as it is
// equipped, and teaches them; `unmeld`: it comes back into use after a
// transformation, so no new curse is rolled.
void artefact_property_messages(item_record& item, bool unmeld);
// The same as it is removed; nothing is learnt.
void artefact_property_loss_messages(const item_record& item);
