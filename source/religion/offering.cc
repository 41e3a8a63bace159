#include "religion/offering.h"

#include <iterator>
#include <string>

#include "foundation/message.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "player/gods.h"

REVISION("$Rev: 10540 $");

// Each text follows the item's name: "%" is the verb's ending ("s" for one
// item), "&" the verb "to be" ("is" or "are").
static const char* const offering_texts[][3] = {
    // no god
    {" & eaten by a bored swarm of bugs.", " & eaten by a swarm of bugs.",
     " & eaten by a ravening swarm of bugs."},
    // Zin
    {" barely glow% and disappear%.", " glow% silver and disappear%.",
     " glow% blindingly silver and disappear%."},
    // the Shining One
    {" faintly glow% and disappear%.", " glow% a golden colour and disappear%.",
     " glow% a brilliant golden colour and disappear%."},
    // Dovezizezavir
    {" slowly rot% away.", " rot% away.", " rot% away in an instant."},
    // Deroverided
    {" slowly crumble% to dust.", " crumble% to dust.", " turn% to dust in an instant."},
    // Xom
    {" & eaten by a bored bug.", " & eaten by a bug.", " & eaten by a greedy bug."},
    // Viruvor
    {" fade% into nothingness.", " burn% into nothingness.", " explode% into nothingness."},
    // Zadaviz
    {" slowly burn% to ash.", " & consumed by flame.", " & consumed in a burst of flame."},
    // Makhleb
    {" disappear% without a sign.", " flare% red and disappear%.",
     " flare% blood-red and disappear%."},
    // Zor Uzod
    {" & gone without a glow.", " glow% faintly for a moment, and & gone.",
     " glow% for a moment, and & gone."},
    // Vezu
    {" & slowly consumed by flames.", " & consumed in a column of flame.",
     " & consumed in a roaring column of flame."},
    // Rovirav Ezidi
    {" disappear% without a glow.", " glow% slightly and disappear%.",
     " glow% with a rainbow of weird colours and disappear%."},
    // Vediredi
    {" barely shimmer% and break% into pieces.", " shimmer% and break% into pieces.",
     " shimmer% wildly and break% into pieces."},
    // Lugonu: the verb agrees with the item, like every other.
    {" disappear% into the void.", " & consumed by the void.",
     " & voraciously consumed by the void."},
    // Beogh
    {" slowly crumble% into the ground.", " crumble% into the ground.",
     " disintegrate% into the ground."},
};
static_assert(std::size(offering_texts) == NUM_GODS, "one row of offering texts per god");

void offering_message(int god, const item_record& item, int pleasure)
{
    if (god < 0 || god >= NUM_GODS || pleasure < 0 || pleasure > 2)
        return;
    const bool one = item.quantity == 1;
    std::string text = offering_texts[god][pleasure];
    text = replace_all(text, "%", one ? "s" : "");
    text = replace_all(text, "&", one ? "is" : "are");

    // The name carries the player's inscription, which must stay plain text
    // inside the mark-up.
    text = replace_all(item_name(item, DESC_CAP_THE, false, false, true), "<", "<<") + text;
    if (pleasure == 0)
        text = "<lightgrey>" + text + "</lightgrey>";
    else if (pleasure == 2)
        text = "<white>" + text + "</white>";
    mpr_wrapped(text, MSGCH_GOD, 0, 0);
}
