// Reading books: browsing a spellbook's spells, studying a manual, and the
// tome of Destruction with its page and the chances of what comes out.
#include "item_rules/books.h"

#include <algorithm>
#include <string>

#include "actions/misc_lookups.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "item_rules/pack_quantity.h"
#include "items/identify.h"
#include "items/item_choice.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "levelgen/mon_create.h"
#include "levelgen/mon_place.h"
#include "magic/smiting.h"
#include "magic/spells1.h"
#include "magic/spl-book-menu.h"
#include "magic/spl-book.h"
#include "magic/spl-cast-perform.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/skills2.h"
#include "player_rules/skills.h"
#include "religion/xom.h"
#include "world/cloud.h"

// Everything starts from a pack slot: read_book_item looks at the book's sub-type and either hands
// the slot on to the tome or manual routine or runs the browsing loop itself. The two routines set
// the turn as used, mark the book's type as known and may remove the book from the pack, while
// browsing only shows text. For the tome, a chain of random draws picks one outcome, and its last
// branch turns a roll into a spell.
REVISION("$Rev: 10580 $");

void read_book_item(int slot)
{
    item_record& book = you.inv[slot];
    if (book.sub_type == BOOK_DESTRUCTION)
    {
        // Silence stops the attempt before the type is learnt or a turn is marked as used here.
        if (square_silenced(you.pos()))
            mpr("This book does not work if you cannot read it aloud!");
        else
            read_spellbook_attempt(slot);
        return;
    }
    if (book.sub_type == BOOK_MANUAL)
    {
        read_manual(slot);
        return;
    }

    // Browsing: each letter describes the spell at its place in the book
    // until another key closes it. Browsing takes no time.
    while (true)
    {
        const int key = read_book(book, BOOK_MENU_DESCRIBE);
        // The eight letters stand for the book's eight spell places; another key, or the letter of
        // an empty place, ends the loop.
        if (key < 'a' || key > 'h')
            break;
        const spell_type spell = book_spells(book, letter_to_index(key));
        if (spell == SPELL_NO_SPELL)
            break;
        show_spell_description(spell);
    }
    mesclr();
}

void read_manual(int slot)
{
    item_record& manual = you.inv[slot];
    you.turn_is_over = true;

    // Taken before the flag is set below, because the interest raised at the end depends on
    // whether the type was new: 64 if so, otherwise 14.
    const bool was_known = type_is_identified(manual);
    if (!was_known)
        set_item_ident_flags(manual, ISFLAG_TYPE_KNOWN);

    const int skill = manual.plus;
    const char* name = skill_label(skill);
    mpr_printf("You read about %s.", name ? name : "nothing");
    practise_skill(skill, 500);

    // plus2 counts the readings left. From 3, two readings leave the manual worn (2, then 1) and
    // the third brings it to 0 and destroys it.
    if (--manual.plus2 <= 0)
    {
        mpr("The manual crumbles into dust.");
        reduce_inventory_quantity(slot, manual.quantity, false);
    }
    else
        mpr("The manual looks somewhat more worn.");

    raise_xom_interest(was_known ? 14 : 64, 0, false);
}

// What the tome's destructive page casts, by the roll.
static spell_type _destruction_spell(int roll)
{
    // Thresholds run from high to low, so each test needs only a lower bound: 18 fails at 19 and
    // gives the lightning bolt.
    if (roll >= 25)
        return SPELL_VIRADEVS_CRYSTAL_SPEAR;
    if (roll >= 22)
        return SPELL_BOLT_OF_FIRE;
    if (roll >= 19)
        return SPELL_BOLT_OF_COLD;
    if (roll >= 17)
        return SPELL_LIGHTNING_BOLT;
    if (roll >= 11)
        return SPELL_FIREBALL;
    // Only rolls 0 to 10 get this far, one per entry. The roll must not be negative, as nothing
    // checks it before the lookup.
    static const spell_type low[] = {
        SPELL_MAGIC_DART,             // 0
        SPELL_THROW_FROST,            // 1
        SPELL_THROW_FLAME,            // 2
        SPELL_MEPHITIC_CLOUD,         // 3
        SPELL_POLYMORPH_OTHER,        // 4
        SPELL_VUDODEROS_DEGENERATION, // 5
        SPELL_TELEPORT_SELF,          // 6
        SPELL_STICKY_FLAME,           // 7
        SPELL_BOLT_OF_INACCURACY,     // 8
        SPELL_BOLT_OF_DRAINING,       // 9
        SPELL_VENOM_BOLT,             // 10
    };
    return low[roll];
}

// The cloud that pours from the tome's pages: the kind is drawn before the
// size.
static void _tome_cloud(const char* message, cloud_type kind, int base_size, int spread,
                        int interest)
{
    mpr(message);
    const int size = base_size + random2(spread);
    big_cloud(kind, KC_YOU, you.pos(), 20, size, -1);
    raise_xom_interest(interest, 0, false);
}

// Each chance applies only if the earlier ones failed, so the fractions shrink to round shares of
// the whole: 14% smoke, 4% poison, 4% cold, 6% explosion, 2% monster and 70% a spell. Reordering
// the branches would change these shares.
void read_spellbook_attempt(int slot)
{
    const int evocations = you.skills[SK_EVOCATIONS];
    // Only the spell branch uses this power; with a skill of 10 it is 15 plus five ten-sided dice,
    // so 20 to 65.
    const int power = evocations + 5 + roll_dice(5, evocations);

    mpr("The book opens to a page covered in " + random_writing_name() + ".", MSGCH_PLAIN);
    set_item_ident_flags(you.inv[slot], ISFLAG_TYPE_KNOWN);
    // Declining below still costs the turn: the page has been seen.
    you.turn_is_over = true;

    if (!yesno("Read it?", true, 'n', true, true))
        return;

    const int blurry = you.mutations[MUT_BLURRY_VISION];
    // Each mutation level adds a quarter to the chance of failure, and the turn is already spent.
    if (blurry > 0 && x_in_y_chance(blurry, 4))
    {
        mpr("The page is too blurry for you to read.");
        return;
    }

    mpr("You find yourself reciting the magical words!");
    practise_skill(SK_EVOCATIONS, 1);

    // The chances are tried in this order; the first that comes up happens.
    if (x_in_y_chance(7, 50))
    {
        const cloud_type smoke = random_smoke_type();
        _tome_cloud("A cloud of weird smoke pours from the book's pages!", smoke, 10, 8, 16);
    }
    else if (x_in_y_chance(2, 43))
    {
        _tome_cloud("A cloud of choking fumes pours from the book's pages!", CLOUD_POISON, 7, 5,
                    64);
    }
    else if (x_in_y_chance(2, 41))
    {
        _tome_cloud("A cloud of freezing gas pours from the book's pages!", CLOUD_COLD, 8, 5, 64);
    }
    else if (x_in_y_chance(3, 39))
    {
        // One explosion in five also destroys the book; the blast itself follows either way.
        if (one_chance_in(5))
        {
            mpr("The book disappears in a mighty explosion!");
            reduce_inventory_quantity(slot, you.inv[slot].quantity, false);
        }
        immolation(15, IMMOLATION_TOME, you.pos(), false, &you);
        raise_xom_interest(255, 0, false);
    }
    else if (one_chance_in(36))
    {
        placement_request request;
        request.type = MONS_SMALL_ABOMINATION;
        request.behaviour = BEH_HOSTILE;
        request.abj = 6;
        request.pos = you.pos();
        request.foe = MHITYOU;
        request.power = you.your_level;
        request.level_type = you.level_type;
        // The messages need a monster to have been placed, but the interest is raised even when
        // that fails.
        if (create_monster_near(request, false) != -1)
        {
            mpr("A horrible Thing appears!");
            mpr("It doesn't look too friendly.");
        }
        raise_xom_interest(255, 0, false);
    }
    else
    {
        redraw_dungeon_view(true, false);
        const int roll = random2(23);
        // The skill bonus opens the top of the table: the bare roll ends at 22, so 25 needs a
        // bonus of 3, first possible at skill 12. The cap holds higher sums at 25.
        const int spell = std::min(25, roll + random2(evocations / 3));
        perform_spell(_destruction_spell(spell), power, false);
    }
}
