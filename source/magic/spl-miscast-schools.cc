// The miscast effects of Conjuration, Enchantment, Translocation,
// Summoning, Divination and Necromancy at each severity 0..3: harmless
// flavour texts at 0, rising harm through the miscast primitives above.
// No header of its own: these are methods of spell_miscast, declared with the
// class in magic/spl-miscast.h.
#include <algorithm>

#include "combat/beam.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/potion.h"
#include "items/itemprop.h"
#include "levelgen/mon_pick.h"
#include "magic/holy_word_torment.h"
#include "magic/spells1.h"
#include "magic/spl-miscast-texts.h"
#include "magic/spl-miscast.h"
#include "magic/stat_loss.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/mon_corpse.h"
#include "monster_rules/mon_spells.h"
#include "monsters/enchantments.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/player_stats.h"
#include "player/stock_messages.h"
#include "player_rules/player_move.h"
#include "world/feature_glyphs.h"

// Turns a school and a severity into one concrete outcome: each effect method switches on
// severity, rolls for a choice, fills the text fields and calls a primitive. Order matters, since
// hurt_target(), make_cloud() and explode_beam() show the texts themselves, so these must be set
// first. Summons work the other way round: the monster is placed, its text is set only if it came,
// and show_message() follows. Divination on the player prints directly instead. The texts, beam,
// did_msg and lethality_margin are shared with the primitives and with any re-rolled run.
REVISION("$Rev: 10345 $");

using miscast_texts::all;
using miscast_texts::set;

// Summons up to `count` monsters of one kind; how many came.
static int summon_several(spell_miscast& m, int monster_type, int count, int abjuration,
                          bool alert)
{
    // A failed placement is not retried, so the result can be anything from 0 to count; callers
    // use it to decide whether there is something to announce.
    int made = 0;
    for (int i = 0; i < count; ++i)
        made += m.summon_near_target(monster_type, abjuration, alert) ? 1 : 0;
    return made;
}

// Summons up to `count` demons of one class, a fresh type for each.
static int summon_demons(spell_miscast& m, int demon_class, int count, int abjuration)
{
    int made = 0;
    // The type is drawn inside the loop, so one call can bring a mixed group. These demons are
    // always alerted to a foe, unlike the spatial vortices.
    for (int i = 0; i < count; ++i)
        made += m.summon_near_target(random_demon_of_class(demon_class), abjuration, true) ? 1
                                                                                            : 0;
    return made;
}

// ---------------------------------------------------------------------------
// Conjuration.

void spell_miscast::conjuration_effects(int severity)
{
    switch (severity)
    {
    case 0:
        // The eleventh choice is the hair text, so it can be rolled only when the target is a
        // player with hair; otherwise random2(10) stops at 9.
        switch (random2(player_has_hair(target) ? 11 : 10))
        {
        case 0:
            set(*this, "Sparks fly from your @hands@!", "Sparks fly from @the_monster@'s @hands@!");
            break;
        case 1:
            set(*this, "The air around you crackles with energy!",
                "The air around @the_monster@ crackles with energy!");
            break;
        case 2:
            set(*this, "Wisps of smoke drift from your @hands@.",
                "Wisps of smoke drift from @the_monster@'s @hands@.");
            break;
        case 3:
            set(*this, "You feel a strange surge of energy!");
            break;
        case 4:
            set(*this, "You are momentarily dazzled by a flash of light!",
                "@The_monster@ emits a flash of light!");
            break;
        case 5:
            set_strange_energies_texts();
            break;
        case 6:
            set(*this, "Your skin tingles.", "@The_monster@ twitches.");
            break;
        case 7:
            set(*this, "Your skin glows momentarily.", "@The_monster@ glows momentarily.");
            break;
        // Sets no text, so show_message() below runs with whatever the fields already hold.
        case 8:
            break;
        case 9:
            // The smell depends on the player's own species, not the target's, since it is the
            // player who does the smelling.
            if (player_not_mummy())
                all(*this, "You smell something strange.");
            else
                set(*this, "Your bandages flutter.");
            break;
        case 10:
            set(*this, miscast_texts::hair_text(target, "Your ", "stand", " on end."));
            break;
        }
        // Severity 0 has no primitive that would print the text, so it is shown here once for all
        // choices.
        show_message(false);
        break;

    case 1:
        switch (random2(2))
        {
        case 0:
            set(*this, "Smoke pours from your @hands@!", "Smoke pours from @the_monster@'s @hands@!",
                "Smoke appears from out of nowhere!");
            // The size is 7 to 13. The smoke text set above is shown by make_cloud(), unless a
            // re-roll replaces the cloud.
            make_cloud(CLOUD_GREY_SMOKE, 20, random2(7) + 7, -1);
            break;
        case 1:
            set(*this, "A wave of violent energy washes through your body!",
                "@The_monster@ lurches violently!");
            // The fixed part of the plain damage grows with severity: 6 here, then 9, then 12, as
            // does the random part with 7, 17 and 29.
            hurt_target(random2avg(7, 2) + 6, BEAM_NONE);
            break;
        }
        break;

    case 2:
        switch (random2(2))
        {
        case 0:
            set(*this, "Energy rips through your body!", "@The_monster@ jerks violently!");
            hurt_target(random2avg(17, 2) + 9, BEAM_NONE);
            break;
        case 1:
            set(*this, "You are caught in a violent explosion!",
                "@The_monster@ is caught in a violent explosion!",
                "A violent explosion happens from out of thin air!");
            // Flavour, damage and name must be set before explode_beam(), which asserts them. The
            // 3d12 dice are judged there as 36 points of possible damage.
            beam.flavour = BEAM_MISSILE;
            beam.damage = dice_def(3, 12);
            beam.name = "explosion";
            beam.colour = random_plain_colour();
            explode_beam();
            break;
        }
        break;

    case 3:
        switch (random2(2))
        {
        case 0:
            set(*this, "You are blasted with magical energy!",
                "@The_monster@ is blasted with magical energy!");
            hurt_target(random2avg(29, 2) + 12, BEAM_NONE);
            break;
        case 1:
            all(*this, "There is a sudden explosion of magical energy!");
            beam.flavour = BEAM_MISSILE;
            beam.glyph = display_char_glyph(39);
            // Up to 60 points, against 36 at severity 2, so a re-roll is judged on a much larger
            // loss.
            beam.damage = dice_def(3, 20);
            beam.name = "explosion";
            beam.colour = random_plain_colour();
            // The size is 1 or 2 with equal chance; the severity 2 explosion leaves this field as
            // it finds it.
            beam.ex_size = coinflip() ? 1 : 2;
            explode_beam();
            break;
        }
        break;
    }
}

// ---------------------------------------------------------------------------
// Enchantment.

void spell_miscast::enchantment_effects(int severity)
{
    const bool on_player = target->atype() == ACT_PLAYER;
    switch (severity)
    {
    case 0:
        switch (random2(10))
        {
        case 0:
            set_glow_texts();
            break;
        case 1:
            set(*this, "The air around you crackles with energy!",
                "The air around @the_monster@ crackles with energy!");
            break;
        case 2:
            set(*this, "Multicoloured lights dance before your eyes!",
                "Multicoloured lights dance around @the_monster@!",
                "Multicoloured lights dance in the air!");
            break;
        case 3:
            set(*this, "You feel a strange surge of energy!");
            break;
        case 4:
            set(*this, "Waves of light ripple over your body.",
                "Waves of light ripple over @the_monster@'s body.");
            break;
        case 5:
            set_strange_energies_texts();
            break;
        case 6:
            set(*this, "Your skin tingles.", "@The_monster@ twitches.");
            break;
        case 7:
            set(*this, "Your skin glows momentarily.", "@The_monster@'s body glows momentarily.");
            break;
        case 8:
            break;
        case 9:
            // If silence blocks the sound, a player target feels something instead, while a
            // monster target leaves the texts unset.
            if (sound_reaches_player())
                all(*this, "You hear something strange.", true);
            else if (on_player)
                set(*this, "Your skull vibrates slightly.");
            break;
        }
        show_message(false);
        break;

    case 1:
        // In the arena random2(1) is always 0, which rules out the second choice, an effect on the
        // player.
        switch (random2(yorel_state.arena ? 1 : 2))
        {
        case 0:
            // For a monster this means being backlit, as apply_potion_effect() translates it.
            apply_potion_effect(POT_LEVITATION, 20);
            break;
        case 1:
            // Reaches the player whatever the target.
            harmless_random_effect(-1);
            break;
        }
        break;

    case 2:
    {
        // A player is cursed on 0 to 2, slowed on 3 to 5 and sent berserk on 6. Curses need an
        // inventory of the player's, so a monster's 0 to 2 move up by 3: a roll of 1 becomes 4,
        // and slowing takes six chances in seven.
        int roll = random2(7);
        if (!on_player && roll <= 2)
            roll += 3;
        if (roll <= 2)
        {
            mpr("You sense a malignant aura.");
            curse_an_item(false, false);
        }
        else if (roll <= 5)
            apply_potion_effect(POT_SLOWING, 10);
        else
            apply_potion_effect(POT_BERSERK_RAGE, 10);
        break;
    }

    case 3:
        // The last two choices, contamination and curses, touch the player's own state, so a
        // monster target rolls between paralysis and confusion only.
        switch (random2(on_player ? 4 : 2))
        {
        case 0:
            apply_potion_effect(POT_PARALYSIS, 10);
            break;
        case 1:
            apply_potion_effect(POT_CONFUSION, 10);
            break;
        case 2:
            saturate_with_energies();
            break;
        case 3:
            // At least one curse is attempted, and after each the loop ends with one chance in
            // three, which makes three attempts on average. The message waits until all are done.
            do
                curse_an_item(false, false);
            while (!one_chance_in(3));
            mpr("You sense an overwhelmingly malignant aura!");
            break;
        }
        break;
    }
}

// ---------------------------------------------------------------------------
// Translocation.

void spell_miscast::translocation_effects(int severity)
{
    const bool on_player = target->atype() == ACT_PLAYER;
    switch (severity)
    {
    case 0:
        switch (random2(10))
        {
        case 0:
            set(*this, "Space warps around you.", "Space warps around @the_monster@.");
            break;
        case 1:
            set(*this, "The air around you crackles with energy!",
                "The air around @the_monster@ crackles with energy!");
            break;
        case 2:
            set(*this, "You feel a wrenching sensation.",
                "@The_monster@ jerks violently for a moment.");
            break;
        case 3:
            set(*this, "You feel a strange surge of energy!");
            break;
        case 4:
            set(*this, "You spin around.", "@The_monster@ spins around.");
            break;
        case 5:
            set_strange_energies_texts();
            break;
        case 6:
            set(*this, "Your skin tingles.", "@The_monster@ twitches.");
            break;
        case 7:
            set(*this, "The world appears momentarily distorted!",
                "@The_monster@ appears momentarily distorted!");
            break;
        case 8:
            break;
        case 9:
            set(*this, "You feel uncomfortable.", "@The_monster@ scowls.");
            break;
        }
        show_message(false);
        break;

    case 1:
    {
        // Of six rolls, 0 to 2 give plain damage, 3 and 4 lighter damage with a blink, and 5 a
        // spatial vortex.
        const int roll = random2(6);
        if (roll <= 2)
        {
            set(*this, "You are caught in a localised field of spatial distortion.",
                "@The_monster@ is caught in a localised field of spatial distortion.",
                "A piece of empty space twists and distorts.");
            hurt_target(random2avg(9, 2) + 4, BEAM_NONE);
        }
        else if (roll <= 4)
        {
            set(*this, "Space bends around you!", "Space bends around @the_monster@!",
                "A piece of empty space twists and distorts.");
            // The blink needs both tests: hurt_target() returns false if a re-roll replaced this
            // outcome, and returns true even for a monster it has just killed.
            if (hurt_target(random2avg(7, 2) + 4, BEAM_NONE) && target->alive())
                target->blink(false);
        }
        else
        {
            // The vortex is not alerted to anyone. Its text is set only when it was really placed;
            // show_message() runs either way.
            if (summon_near_target(MONS_SPATIAL_VORTEX, 3, false))
                all(*this, "Space twists in upon itself!");
            show_message(false);
        }
        break;
    }

    case 2:
    {
        // Of seven rolls, three give strong damage, two damage with displacement and confusion,
        // one several vortices and one banishment.
        const int roll = random2(7);
        if (roll <= 2)
        {
            set(*this, "You are caught in a strong localised spatial distortion.",
                "@The_monster@ is caught in a strong localised spatial distortion.",
                "A piece of empty space twists and writhes.");
            hurt_target(random2avg(23, 2) + 9, BEAM_NONE);
        }
        else if (roll <= 4)
        {
            set(*this, "Space warps around you!", "Space warps around @the_monster@!",
                "A piece of empty space twists and writhes.");
            // Displacement and confusion are skipped together when the hit was re-rolled or the
            // target died.
            if (hurt_target(random2avg(9, 2) + 5, BEAM_NONE) && target->alive())
            {
                // One time in three the target is teleported, otherwise it blinks; confusion of
                // power 40 follows in both cases.
                if (one_chance_in(3))
                    target->teleport(true, false);
                else
                    target->blink(false);
                apply_potion_effect(POT_CONFUSION, 40);
            }
        }
        else if (roll == 5)
        {
            // Tries for 2 to 4 vortices; a single success is enough for the text.
            if (summon_several(*this, MONS_SPATIAL_VORTEX, 2 + random2(3), 3, false) > 0)
                all(*this, "Space twists in upon itself!");
            show_message(false);
        }
        else
            banish_or_distort();
        break;
    }

    // Only a player can roll the fourth choice, since contamination is kept for the player alone.
    case 3:
        switch (random2(on_player ? 4 : 3))
        {
        case 0:
            set(*this, "You are caught in an extremely strong localised spatial distortion!",
                "@The_monster@ is caught in an extremely strong localised spatial distortion!",
                "A rift temporarily opens in the fabric of space!");
            hurt_target(random2avg(29, 2) + 15, BEAM_NONE);
            break;
        case 1:
            set(*this, "Space warps crazily around you!",
                "Space warps crazily around @the_monster@!",
                "A rift temporarily opens in the fabric of space!");
            // The same guard as at severity 2, but the teleport is now certain and the confusion
            // has power 60.
            if (hurt_target(random2avg(17, 2) + 9, BEAM_NONE) && target->alive())
            {
                target->teleport(true, false);
                apply_potion_effect(POT_CONFUSION, 60);
            }
            break;
        case 2:
            // No show_message() follows, because banish_or_distort() shows its own text when the
            // target is already in the Abyss.
            banish_or_distort();
            break;
        case 3:
            saturate_with_energies();
            break;
        }
        break;
    }
}

// ---------------------------------------------------------------------------
// Summoning.

void spell_miscast::summoning_effects(int severity)
{
    const bool on_player = target->atype() == ACT_PLAYER;
    switch (severity)
    {
    case 0:
        switch (random2(10))
        {
        case 0:
            set(*this, "Shadowy shapes form in the air around you, then vanish.",
                "Shadowy shapes form in the air around @the_monster@, then vanish.");
            break;
        case 1:
            if (sound_reaches_player())
                all(*this, "You hear strange voices.", true);
            else if (on_player)
                set(*this, "You feel momentarily dizzy.");
            break;
        case 2:
            set(*this, "Your head hurts.");
            break;
        case 3:
            set(*this, "You feel a strange surge of energy!");
            break;
        case 4:
            set(*this, "Your brain hurts!");
            break;
        case 5:
            set_strange_energies_texts();
            break;
        case 6:
            set(*this, "The world appears momentarily distorted.",
                "@The_monster@ appears momentarily distorted.");
            break;
        case 7:
            set(*this, "Space warps around you.", "Space warps around @the_monster@.");
            break;
        case 8:
            break;
        case 9:
            // The two texts differ for player and monster, so the sound channel is chosen by hand
            // after set(), and only when the voices can be heard.
            if (sound_reaches_player())
            {
                set(*this, "Distant voices call out to you!",
                    "Distant voices call out to @the_monster@!");
                text_channel = MISCAST_SOUND_CHANNEL;
            }
            else if (on_player)
                set(*this, "You feel watched.");
            break;
        }
        show_message(false);
        break;

    case 1:
    {
        const int roll = random2(6);
        // Leaves the case early because hurt_target() has already dealt with the text; falling
        // through would reach the show_message() meant for the summons.
        if (roll <= 2)
        {
            set(*this, "You are caught in a localised spatial distortion.",
                "@The_monster@ is caught in a localised spatial distortion.",
                "An empty piece of space distorts and twists.");
            hurt_target(random2avg(9, 2) + 5, BEAM_NONE);
            break;
        }
        // One roll in six brings a vortex and two bring a demon of class 0. The demon is alerted
        // and the vortex is not.
        if (roll == 3)
        {
            if (summon_near_target(MONS_SPATIAL_VORTEX, 3, false))
                all(*this, "Space twists in upon itself!");
        }
        else if (summon_near_target(random_demon_of_class(0), 5, true))
            all(*this, "Something appears in a flash of light!");
        show_message(false);
        break;
    }

    case 2:
    {
        // One roll in six brings 2 to 4 vortices, two bring one demon of class 1, and three bring
        // 2 or 3 demons of class 0.
        const int roll = random2(6);
        if (roll == 0)
        {
            if (summon_several(*this, MONS_SPATIAL_VORTEX, 2 + random2(3), 3, false) > 0)
                all(*this, "Space twists in upon itself!");
        }
        else if (roll <= 2)
        {
            if (summon_near_target(random_demon_of_class(1), 5, true))
                all(*this, "Something forms from out of thin air!");
        }
        else if (summon_demons(*this, 0, 2 + random2(2), 5) > 0 && sound_reaches_player())
        {
            // The demons are summoned by the first half of the condition, so silence removes this
            // text but not the demons. With the tests swapped, silence would prevent the summoning
            // itself.
            text_for_player = "A chorus of chattering voices calls out to you!";
            text_for_monster = "A chorus of chattering voices calls out!";
            text_channel = MISCAST_SOUND_CHANNEL;
        }
        show_message(false);
        break;
    }

    case 3:
        switch (random2(4))
        {
        case 0:
            // Abjuration 0 is passed on unchanged for a player target and gives no summon type,
            // whereas a summon that turns friendly towards the player is raised to 6 by
            // summon_near_target().
            if (summon_near_target(MONS_SMALL_ABOMINATION, 0, true))
                all(*this, "Something forms from out of thin air.");
            show_message(false);
            break;
        case 1:
            if (summon_near_target(random_demon_of_class(2), 0, true))
                all(*this, "You sense a hostile presence.");
            show_message(false);
            break;
        case 2:
            // These 2 or 3 demons are one class below the single demon of the choice above, and
            // carry abjuration 3 instead of 0.
            if (summon_demons(*this, 1, 2 + random2(2), 3) > 0)
            {
                text_for_player = "Something turns its malign attention towards you...";
                text_for_monster = "You sense a malign presence.";
            }
            show_message(false);
            break;
        case 3:
            banish_or_distort();
            break;
        }
        break;
    }
}

// ---------------------------------------------------------------------------
// Divination: the player's texts are printed at once, never through the
// effect display.

// The intelligence loss of Divination; undead players only remember.
static void divination_brain_damage(spell_miscast& m, int amount, const char* undead_text)
{
    // The undead lose no intelligence and are not offered a re-roll; they just get the text.
    if (you.is_undead != US_LIVING)
    {
        mpr(undead_text);
        return;
    }
    // A false result can mean that a re-roll took over. did_msg then shows that this run has
    // already spoken, and the headache text is left out.
    if (m.stat_loss(STAT_INT, amount))
        mpr("You have damaged your brain!");
    else if (!m.did_msg)
        mpr("You have a terrible headache.");
}

// Works straight on the player, without looking at the target, so it must be called only when the
// player is the target.
void spell_miscast::divination_effects_player(int severity)
{
    switch (severity)
    {
    case 0:
        switch (random2(10))
        {
        case 0:
            mpr("Weird images run through your mind.");
            break;
        case 1:
            // One square is enough to test here, as the player is both the target and the
            // listener.
            if (square_silenced(you.pos()))
                mpr("Your nose twitches.");
            else
                mpr("You hear strange voices.", MISCAST_SOUND_CHANNEL);
            break;
        case 2:
            mpr("Your head hurts.");
            break;
        case 3:
            mpr("You feel a strange surge of energy!");
            break;
        case 4:
            mpr("Your brain hurts!");
            break;
        case 5:
            mpr("Strange energies run through your body.");
            break;
        case 6:
            mpr("Everything looks hazy for a moment.");
            break;
        case 7:
            mpr("You seem to have forgotten something, but you can't remember what it was!");
            break;
        case 8:
            stock_message(1);
            break;
        case 9:
            mpr("You feel uncomfortable.");
            break;
        }
        break;

    case 1:
        if (random2(2) == 0)
        {
            mpr("You feel slightly disoriented.");
            // The amount forgotten grows with severity: 10 to 19 here, 40 to 79 at severity 2 and
            // 100 at severity 3.
            forget_level_map(10 + random2(10), false);
        }
        else
            apply_potion(POT_CONFUSION, 10, false, true);
        break;

    case 2:
        if (random2(2) == 0)
            divination_brain_damage(*this, 1 + random2(3), "You suddenly recall your previous life!");
        else
        {
            mpr("You feel lost.");
            forget_level_map(40 + random2(40), false);
        }
        // Confusion of power 1 comes on top of either outcome, whereas at severity 1 confusion is
        // an outcome of its own with power 10.
        apply_potion(POT_CONFUSION, 1, false, true);
        break;

    case 3:
        switch (random2(3))
        {
        case 0:
            // With no spell lost, the headache text tells the player that something still
            // happened.
            if (!forget_random_spell())
                mpr("You get a splitting headache.");
            break;
        case 1:
            mpr("You feel completely lost.");
            forget_level_map(100, false);
            break;
        case 2:
            // Costs 3 to 5 points against 1 to 3 at severity 2, so the re-roll for an emptied stat
            // is more likely to be needed.
            divination_brain_damage(*this, 3 + random2(3), "You suddenly recall your previous life.");
            break;
        }
        // Applied after all three choices, including a spell loss that found nothing to remove.
        apply_potion(POT_CONFUSION, 1, false, true);
        break;
    }
}

void spell_miscast::divination_effects_monster(int severity)
{
    monsters& mon = *static_cast<monsters*>(target);
    // act_source must be set before any severity is handled, as its experience level is read here
    // even for the harmless case.
    const int xl = act_source->get_experience_level();
    switch (severity)
    {
    case 0:
        text_for_seen_monster = "@The_monster@ looks momentarily confused.";
        show_message(false);
        break;
    case 1:
        // Half the time only a text appears; otherwise the confusion has no text from here. At
        // level 10 its power is 1 to 13.
        if (random2(2) == 0)
        {
            text_for_seen_monster = "@The_monster@ looks slightly disoriented.";
            show_message(false);
        }
        else
            mon.confuse(act_source, random2(xl + 3) + 1);
        break;
    case 2:
        text_for_seen_monster = "@The_monster@ shudders.";
        show_message(false);
        // The shudder is shown first, so it precedes anything confuse() prints. At level 10 the
        // power is 5 to 17.
        mon.confuse(act_source, random2(xl + 3) + 5);
        break;
    case 3:
        text_for_seen_monster = "@The_monster@ reels.";
        show_message(false);
        // The spell loss is an extra with one chance in seven; the confusion comes regardless,
        // with power 8 to 20 at level 10.
        if (one_chance_in(7))
            monster_forget_random_spell(mon);
        mon.confuse(act_source, random2(xl + 3) + 8);
        break;
    }
}

// ---------------------------------------------------------------------------
// Necromancy.

// Damage whose text was already shown by an earlier run: no second text,
// and no second re-roll.
static void hurt_after_shown_text(spell_miscast& m, int damage)
{
    // Kept aside so that the miscast has its old margin again after this one hit.
    const int margin = m.lethality_margin;
    m.text_for_all.clear();
    m.text_for_player.clear();
    m.text_for_monster.clear();
    m.text_for_seen_monster.clear();
    m.text_for_unseen_monster.clear();
    // With no margin the hit cannot start another re-roll, and with the texts emptied above
    // hurt_target() has nothing left to announce.
    m.lethality_margin = 0;
    m.did_msg = false;
    m.hurt_target(damage, BEAM_NONE);
    // Set back to true because text was already shown before this call; callers test it to avoid a
    // second showing.
    m.did_msg = true;
    m.lethality_margin = margin;
}

// The pain of Necromancy level 2, choice 2.
static void necromancy_agony(spell_miscast& m)
{
    // An immune target only has its texts set here; the caller's closing show_message() prints
    // them if nothing was shown before.
    if (m.target->res_torment())
    {
        set(m, "You feel weird for a moment.", "@The_monster@ has an odd expression for a moment.");
        return;
    }
    set(m, "You convulse helplessly as pain tears through your body!",
        "@The_monster@ convulses helplessly with pain!");
    const int damage = random2avg(23, 2) + 15;
    // did_msg is already true when a re-rolled drain showed its text first. The pain is then dealt
    // silently instead of being announced as a second miscast.
    if (m.did_msg)
        hurt_after_shown_text(m, damage);
    else
        m.hurt_target(damage, BEAM_NONE);
}

// A player with no experience to lose is spared the drain through a
// re-roll where the miscast allows one.
static bool drain_rerolled(spell_miscast& m)
{
    // The re-roll stands last because calling it can run another effect; the two cheap tests must
    // pass first. Passing all hit points makes the drain count as a death.
    return m.lethality_margin > 0 && you.experience == 0 && m.reroll_if_lethal(you.hp);
}

static bool protected_by_dovezizezavir(const actor* target)
{
    // The chance comes last and grows with piety: at 120 it is 120 in 150, or four times in five.
    // Penance or piety below the threshold rules protection out whatever the roll.
    return target->atype() == ACT_PLAYER && you.religion == GOD_DOVEZIZEZAVIR
           && !player_has_penance() && you.piety >= piety_threshold(1)
           && x_in_y_chance(you.piety, 150);
}

void spell_miscast::necromancy_effects(int severity)
{
    // Tested before severity is looked at, so protection cancels even the worst outcome.
    if (protected_by_dovezizezavir(target))
    {
        mpr("Nothing appears to happen.");
        return;
    }

    const bool on_player = target->atype() == ACT_PLAYER;
    switch (severity)
    {
    case 0:
        switch (random2(10))
        {
        case 0:
            if (player_not_mummy())
                all(*this, "You smell decay.");
            else
                set(*this, "Your bandages flutter.");
            break;
        case 1:
            // The fallback under silence is for the player alone; a monster target is left without
            // a text.
            if (sound_reaches_player())
                all(*this, "You hear strange and distant voices.", true);
            else if (on_player)
                set(*this, "You feel homesick.");
            break;
        case 2:
            set(*this, "Pain shoots through your body.");
            break;
        case 3:
            set(*this, "Your bones ache.");
            break;
        case 4:
            set(*this, "The world around you seems to dim momentarily.",
                "@The_monster@ seems to dim momentarily.");
            break;
        case 5:
            set_strange_energies_texts();
            break;
        case 6:
            set(*this, "You shiver with cold.", "@The_monster@ shivers with cold.");
            break;
        case 7:
            set(*this, "You sense a malignant aura.");
            break;
        case 8:
            break;
        case 9:
            set(*this, "You feel very uncomfortable.", "@The_monster@ scowls horribly.");
            break;
        }
        show_message(false);
        break;

    case 1:
        switch (random2(3))
        {
        case 0:
            // Resistance to torment turns the pain into a harmless text, which the check after the
            // switch shows.
            if (target->res_torment())
                set(*this, "You feel weird for a moment.",
                    "@The_monster@ has an odd expression for a moment.");
            else
            {
                set(*this, "Pain shoots through your body!", "@The_monster@ convulses with pain!");
                hurt_target(random2avg(15, 2) + 5, BEAM_NONE);
            }
            break;
        case 1:
            set(*this, "You feel horribly lethargic.", "@The_monster@ looks incredibly listless.");
            // apply_potion_effect() does not show the text set above, so the lethargy is announced
            // after the slowing, at the end of the case.
            apply_potion_effect(POT_SLOWING, 15);
            break;
        case 2:
            // Rot needs living flesh, so unliving targets are passed over. The smell depends on
            // the player, while the rot goes to the target: one more point for a player, an
            // enchantment credited to kc for a monster.
            if (!target->is_unliving())
            {
                if (player_not_mummy())
                    all(*this, "You smell decay.");
                if (on_player)
                    you.rotting += 1;
                else
                    add_enchantment(*static_cast<monsters*>(target),
                                    monster_enchantment(ENCH_ROT, 1, kc));
            }
            else if (you.species == SP_MUMMY)
                set(*this, "Your bandages flutter.");
            break;
        }
        // The pain above is announced by hurt_target(), while the other choices merely set texts.
        // Testing did_msg shows those without repeating the first.
        if (!did_msg)
            show_message(false);
        break;

    case 2:
        switch (random2(3))
        {
        case 0:
            // Tries for 1 to 3 shadows, alerted to the target; the text appears if at least one
            // came.
            if (summon_several(*this, MONS_SHADOW, 1 + random2(3), 2, true) > 0)
                set(*this, "Flickering shadows surround you.",
                    "Flickering shadows surround @the_monster@.", "Shadows flicker in the thin air.");
            break;
        case 1:
            set(*this, "You are engulfed in negative energy!",
                "@The_monster@ is engulfed in negative energy!");
            // A re-rolled drain is still followed by the agony. If no re-roll happens, one time in
            // three the target is drained and otherwise the agony overwrites the text set above.
            // Without re-rolls that makes agony 5 in 9 over this whole severity, shadows 3 in 9
            // and draining 1 in 9.
            if (drain_rerolled(*this))
                necromancy_agony(*this);
            else if (one_chance_in(3))
            {
                // Shown before the drain so that the cause is read ahead of its consequences.
                show_message(true);
                target->drain_experience(act_source, false, 3);
            }
            else
                necromancy_agony(*this);
            break;
        case 2:
            necromancy_agony(*this);
            break;
        }
        if (!did_msg)
            show_message(false);
        break;

    case 3:
        // The sixth choice is a stat loss, which works on the player's stats, so monsters roll
        // among the first five. No common show_message() follows this switch, so choices with
        // texts must show them on their own.
        switch (random2(on_player ? 6 : 5))
        {
        case 0:
            // Undead targets get a harmless text; for others torment is applied at the target's
            // square.
            if (target->holiness() == MH_UNDEAD)
            {
                set(*this, "Something just walked over your grave. No, really!",
                    "@The_monster@ seems frightened for a moment.");
                show_message(false);
            }
            else
                torment_monster(target->pos(), 0, TORMENT_GENERIC, nullptr);
            break;
        case 1:
            target->rot(act_source, random2avg(7, 2) + 1, 0, false);
            break;
        case 2:
            // The summon comes first, as its text must be set only if it was placed;
            // show_message() is called in both cases.
            if (summon_near_target(MONS_SOUL_EATER, 4, true))
                set(*this, "Something reaches out for you...",
                    "Something reaches out for @the_monster@...", "Something reaches out from thin air...");
            show_message(false);
            break;
        case 3:
            if (summon_near_target(MONS_REAPER, 4, true))
                set(*this, "Death has come for you...", "Death has come for @the_monster@...",
                    "Death appears from thin air...");
            show_message(false);
            break;
        case 4:
            set(*this, "You are engulfed in negative energy!",
                "@The_monster@ is engulfed in negative energy!");
            // Unlike severity 2, the drain here is certain unless a re-roll replaces it, and then
            // a player target loses from a random stat as well.
            if (drain_rerolled(*this))
            {
                if (on_player)
                    stat_loss(STAT_ANY, random2avg(7, 2) + 1);
            }
            else
            {
                show_message(true);
                target->drain_experience(act_source, false, 3);
            }
            break;
        case 5:
            // STAT_ANY lets stat_loss() prefer a stat that stays above zero, and seek a re-roll if
            // none would, as long as there is a margin.
            stat_loss(STAT_ANY, random2avg(7, 2) + 1);
            break;
        }
        break;
    }
}
