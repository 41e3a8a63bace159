// The miscast effects of Transmutation, Fire, Ice, Earth, Air and Poison at
// each severity 0..3: harmless flavour texts at 0, rising harm through the
// miscast primitives above.
// No header of its own: these are methods of spell_miscast, declared with the
// class in magic/spl-miscast.h.
#include <algorithm>

#include "combat/beam.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/itemprop.h"
#include "magic/spells1.h"
#include "magic/spl-miscast-primitives.h"
#include "magic/spl-miscast-texts.h"
#include "magic/spl-miscast.h"
#include "magic/stat_loss.h"
#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "monsters/monster_record.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/player_resists.h"
#include "player/player_stats.h"
#include "player/stock_messages.h"
#include "player_rules/mutate.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/feature_glyphs.h"
#include "world/feature_names.h"
#include "world/terrain.h"

REVISION("$Rev: 10345 $");

using miscast_texts::all;
using miscast_texts::set;

// The glyph of every elemental explosion.
static void set_elemental_explosion(::beam& b, beam_type flavour, int num, int size,
                                    const char* name, int colour)
{
    // Leaves ex_size alone. A caller that wants its own size sets it after this call and before
    // explode_beam.
    b.flavour = flavour;
    b.glyph = display_char_glyph(39);
    // The damage is num dice of size sides: 3 and 14 give 3 to 42 points.
    b.damage = dice_def(num, size);
    b.name = name;
    b.colour = colour;
}

// ---------------------------------------------------------------------------
// Transmutation.

// The player's hit points less the margin are too few for a mutation: the
// miscast is re-rolled when it may be. True when it was.
static bool mutation_margin_rerolled(spell_miscast& m)
{
    // The blow that follows in both callers, random2avg(23, 2) + 5, is at most 27, so a player
    // with 28 or more points above the margin stays above it. With a margin of 10, 37 hit points
    // try the re-roll and 38 do not. A margin of 0 skips the test. On true the caller must return
    // at once, or two miscasts would be applied.
    return m.lethality_margin > 0 && you.hp - m.lethality_margin < 28
           && m.reroll_if_lethal(you.hp);
}

// The five methods after this one follow the same pattern. The severity picks a group and a draw
// picks one effect in it. The texts are stored in the miscast first, and then show_message,
// hurt_target, make_cloud or explode_beam is called, so a text set after that call would come too
// late. Apart from ice looking up the target's square, a severity outside 0 to 3 does nothing.
void spell_miscast::transmutation_effects(int severity)
{
    const bool on_player = target->atype() == ACT_PLAYER;
    switch (severity)
    {
    case 0:
        // The last case needs hair, so the draw is widened from 10 to 11 only for a target that
        // has some. Keep such conditional cases at the end of the switch, or the narrower draw
        // would cut off the wrong one.
        switch (random2(player_has_hair(target) ? 11 : 10))
        {
        case 0:
            set_glow_texts();
            break;
        case 1:
            set(*this, "The air around you crackles with energy!",
                "The air around @the_monster@ crackles with energy!",
                "The thin air crackles with energy!");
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
                "Waves of light ripple over @the_monster@'s body.", "Waves of light ripple in the air.");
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
        // One draw sets no text at all and leaves the result to show_message. The other elements
        // keep the same empty case.
        case 8:
            break;
        case 9:
            // Smells are for those who can smell; a mummy player reads about bandages instead, and
            // that text is set for the player only.
            if (player_not_mummy())
                all(*this, "You smell something strange.");
            else
                set(*this, "Your bandages flutter.");
            break;
        case 10:
            set(*this,
                miscast_texts::hair_text(target, "Your ", "momentarily turn", " into snakes!"));
            break;
        }
        show_message(false);
        break;

    case 1:
        // In the arena the draw is always 0, which keeps out the second effect, since that one
        // lands on the player.
        switch (random2(yorel_state.arena ? 1 : 2))
        {
        case 0:
            set(*this, "Your body is twisted painfully.", "@The_monster@'s body twists unnaturally.");
            // Damage is 1 to 11, with no element attached. No show_message call is needed here,
            // because hurt_target deals with the texts set above.
            hurt_target(random2avg(11, 2) + 1, BEAM_NONE);
            break;
        case 1:
            // Reaches the player whatever the target.
            harmless_random_effect(-1);
            break;
        }
        break;

    case 2:
        // The fourth effect is drawn only when the target is the player.
        switch (random2(on_player ? 4 : 3))
        {
        case 0:
            set(*this, "Your body is twisted very painfully!",
                "@The_monster@'s body twists and writhes.");
            hurt_target(random2avg(23, 2) + 3, BEAM_NONE);
            break;
        case 1:
            apply_potion_effect(POT_PARALYSIS, 10);
            break;
        case 2:
            apply_potion_effect(POT_CONFUSION, 10);
            break;
        case 3:
            saturate_with_energies();
            break;
        }
        break;

    case 3:
        // A monster is polymorphed before the draw and then suffers the drawn effect as well. The
        // change may kill it, and a dead target must not go on to the blows below.
        if (!on_player)
        {
            target->polymorph();
            if (!target->alive())
                return;
        }
        switch (random2(3))
        {
        case 0:
            text_for_player = "Your body is flooded with distortional energies!";
            text_for_monster = "@The_monster@'s body is flooded with distortional energies!";
            // The order of the tests matters: hurt_target does the damage, 3 to 20 points, and
            // must run for every target. Contamination of 0 to 34 follows only if the blow was
            // carried out and the player lived through it.
            if (hurt_target(random2avg(18, 2) + 3, BEAM_NONE) && on_player && target->alive())
                add_contamination_saturating(random2avg(35, 3));
            break;
        case 1:
            // Asked before anything is changed, so that a re-rolled miscast leaves neither a
            // mutation nor damage behind.
            if (mutation_margin_rerolled(*this))
                return;
            if (on_player)
            {
                text_for_player = "You feel very strange.";
                // The last argument is set while a lethality margin is in force, the same
                // condition that the next case stores as non_fatal. The mutation goes before the
                // blow is dealt.
                remove_mutation(MUT_RANDOM_ANY, true, false, false, false, lethality_margin > 0);
            }
            hurt_target(random2avg(23, 2) + 5, BEAM_NONE);
            break;
        case 2:
            if (mutation_margin_rerolled(*this))
                return;
            if (on_player)
            {
                text_for_player = "Your body is distorted in a weirdly horrible way!";
                const bool non_fatal = lethality_margin > 0;
                // One bad mutation is certain and a coin flip adds a second. Both carry the same
                // non_fatal flag, so neither ignores the margin.
                give_random_bad_mutation(false, false, non_fatal);
                if (coinflip())
                    give_random_bad_mutation(false, false, non_fatal);
            }
            // Outside the branch, so a monster takes these 5 to 27 points too, on top of its
            // polymorph.
            hurt_target(random2avg(23, 2) + 5, BEAM_NONE);
            break;
        }
        break;
    }
}

// ---------------------------------------------------------------------------
// Fire.

void spell_miscast::fire_effects(int severity)
{
    switch (severity)
    {
    case 0:
        switch (random2(10))
        {
        case 0:
            set(*this, "Sparks fly from your @hands@!", "Sparks fly from @the_monster@'s @hands@!");
            break;
        case 1:
            set(*this, "The air around you burns with energy!",
                "The air around @the_monster@ burns with energy!");
            break;
        case 2:
            set(*this, "Wisps of smoke drift from your @hands@.",
                "Wisps of smoke drift from @the_monster@'s @hands@.");
            break;
        case 3:
            set(*this, "You feel a strange surge of energy!");
            break;
        case 4:
            if (player_not_mummy())
                all(*this, "You smell smoke.");
            else
                set(*this, "Your bandages flutter.");
            break;
        case 5:
            set(*this, "Heat runs through your body.");
            break;
        case 6:
            set(*this, "You feel uncomfortably hot.");
            break;
        case 7:
            set(*this, "Lukewarm flames ripple over your body.",
                "Dim flames ripple over @the_monster@'s body.");
            break;
        case 8:
            break;
        case 9:
            // Without sound only the player has a substitute text; a monster target then leaves
            // the texts unset.
            if (sound_reaches_player())
                all(*this, "You hear a sizzling sound.", true);
            else if (target->atype() == ACT_PLAYER)
                set(*this, "You feel like you have heartburn.");
            break;
        }
        show_message(false);
        break;

    case 1:
        switch (random2(2))
        {
        case 0:
        {
            set(*this, "Smoke pours from your @hands@!", "Smoke pours from @the_monster@'s @hands@!",
                "Smoke appears out of nowhere!");
            // The smoke type is drawn in a statement of its own, which fixes its place before the
            // draw of 7 to 13 in the next call. As call arguments the two could be drawn in either
            // order.
            const cloud_type smoke = random_smoke_type();
            make_cloud(smoke, 20, random2(7) + 7, -1);
            break;
        }
        case 1:
            set(*this, "Flames sear your flesh.", "Flames sear @the_monster@.");
            // Only a target with negative fire resistance is hurt, for 2 to 14 points; the rest
            // just get the text. Both then have the fire act on them through expose_to_element,
            // unless hurt_target returned false or the target died.
            if (target->res_fire() < 0)
            {
                if (!hurt_target(random2avg(13, 2) + 2, BEAM_NONE))
                    return;
            }
            else
                show_message(false);
            if (target->alive())
                target->expose_to_element(BEAM_FIRE, 3);
            break;
        }
        break;

    case 2:
        switch (random2(2))
        {
        case 0:
            set(*this, "You are blasted with fire.", "@The_monster@ is blasted with fire.",
                "A flame briefly burns in thin air.");
            // The blow is 5 to 33 points before resistance. A false result means that it was not
            // carried out, so the exposure is dropped as well; the alive test covers a blow that
            // killed. The exposure grows with severity: 3, then 5, then 10.
            if (hurt_target(random2avg(29, 2) + 5, BEAM_FIRE) && target->alive())
                target->expose_to_element(BEAM_FIRE, 5);
            break;
        case 1:
            set(*this, "You are caught in a fiery explosion!",
                "@The_monster@ is caught in a fiery explosion!", "Fire explodes from out of thin air!");
            // Three dice of 14 sides, 3 to 42 points. The size of the explosion stays as the
            // miscast's beam already has it.
            set_elemental_explosion(beam, BEAM_FIRE, 3, 14, "explosion", 4);
            explode_beam();
            break;
        }
        break;

    case 3:
        switch (random2(3))
        {
        case 0:
            set(*this, "You are blasted with searing flames!",
                "@The_monster@ is blasted with searing flames!",
                "A large flame burns hotly for a moment in the thin air.");
            if (hurt_target(random2avg(33, 2) + 9, BEAM_FIRE) && target->alive())
                target->expose_to_element(BEAM_FIRE, 10);
            break;
        case 1:
            all(*this, "There is a sudden and violent explosion of flames!");
            set_elemental_explosion(beam, BEAM_FIRE, 3, 20, "fireball", 4);
            // The fireball is the one fire explosion that chooses its size, 1 or 2 with equal
            // chance.
            beam.ex_size = coinflip() ? 1 : 2;
            explode_beam();
            break;
        case 2:
            set(*this, "You are covered in liquid flames!", "@The_monster@ is covered in liquid flames!");
            show_message(false);
            // This test makes the cast to monsters valid. The monster's degree is half of a draw
            // below its hit dice, plus one, capped at 4: with 10 hit dice a draw of 5 gives 3, and
            // a draw of 9 gives 5, cut to 4. The player instead has 1 to 7 added to the flames
            // already burning, so repeated miscasts lengthen them.
            if (target->atype() == ACT_MONSTER)
            {
                monsters& mon = *static_cast<monsters*>(target);
                const int degree = std::min(random2(mon.hit_dice) / 2 + 1, 4);
                add_enchantment(mon, monster_enchantment(ENCH_FIRE, degree, kc, 0));
            }
            else
                you.duration[DUR_LIQUID_FLAMES] += random2avg(7, 3) + 1;
            break;
        }
        break;
    }
}

// ---------------------------------------------------------------------------
// Ice.

// Floor, an altar, a staircase or water: frost can spread over it.
static bool frost_surface(int feat)
{
    // A nonzero god marks the feature as an altar. Any other terrain, such as a doorway, loses the
    // frost text at severity 0.
    return feat == DNGN_FLOOR || altar_feature_god(feat) != 0 || grid_is_staircase(feat)
           || is_water_feature(feat);
}

void spell_miscast::ice_effects(int severity)
{
    // The square and its feature are looked up before the switch because the harmless draw depends
    // on them; the harmful severities do not use them.
    const coord_def where = target->pos();
    const int feat = grd(where);
    switch (severity)
    {
    case 0:
        // The eleventh text names the terrain, so it is in the draw only where frost_surface
        // accepts it.
        switch (random2(frost_surface(feat) ? 11 : 10))
        {
        case 0:
            set(*this, "You shiver with cold.", "@The_monster@ shivers with cold.");
            break;
        case 1:
            set(*this, "A chill runs through your body.");
            break;
        case 2:
            set(*this, "Wisps of condensation drift from your @hands@.",
                "Wisps of condensation drift from @the_monster@'s @hands@.",
                "Wisps of condensation drift in the air.");
            break;
        case 3:
            set(*this, "You feel a strange surge of energy!");
            break;
        case 4:
            set(*this, "Your @hands@ feel@hand_conj@ numb with cold.");
            break;
        case 5:
            set(*this, "A chill runs through your body.");
            break;
        case 6:
            set(*this, "You feel uncomfortably cold.");
            break;
        case 7:
            set(*this, "Frost covers your body.", "Frost covers @the_monster@'s body.");
            break;
        case 8:
            break;
        case 9:
            if (sound_reaches_player())
                all(*this, "You hear a crackling sound.", true);
            else if (target->atype() == ACT_PLAYER)
                set(*this, "A snowflake lands on your nose.");
            break;
        case 10:
        {
            std::string desc = describe_feature_at(where, false, DESC_NOCAP_THE, true, false);
            // The description of plain floor gets its article here, so the sentence ends with "the
            // floor"; the other surfaces are used as described.
            if (feat == DNGN_FLOOR)
                desc = "the " + desc;
            if (is_water_feature(feat))
                all(*this, "A thin layer of ice forms on " + desc);
            else
                all(*this, "Frost spreads across " + desc);
            break;
        }
        }
        show_message(false);
        break;

    case 1:
        switch (random2(2))
        {
        case 0:
            // Reaches the player whatever the target.
            mpr("You feel extremely cold.");
            break;
        case 1:
            set(*this, "You are covered in a thin layer of ice.",
                "@The_monster@ is covered in a thin layer of ice.");
            // Resistance of 0 or better means the text alone; below 0 the target loses 4 to 8
            // points. When hurt_target returns false, the exposure to cold is skipped too.
            if (target->res_cold() >= 0)
                show_message(false);
            else if (!hurt_target(random2avg(5, 2) + 4, BEAM_NONE))
                return;
            if (target->alive())
                target->expose_to_element(BEAM_COLD, 2);
            break;
        }
        break;

    case 2:
        switch (random2(2))
        {
        case 0:
        {
            set(*this, "Heat is drained from your body.");
            // Two draws, 0 to 5 and 0 to 6, are added in separate statements to fix their order.
            // With the 5 added below, the blow is 5 to 16 points, and middling values are the
            // likeliest.
            int damage = random2(6);
            damage += random2(7);
            if (hurt_target(damage + 5, BEAM_COLD) && target->alive())
                target->expose_to_element(BEAM_COLD, 4);
            break;
        }
        case 1:
            set(*this, "You are caught in an explosion of ice and frost!",
                "@The_monster@ is caught in an explosion of ice and frost!",
                "Ice and frost explode from out of thin air!");
            // Three dice of 11 sides, 3 to 33 points.
            set_elemental_explosion(beam, BEAM_COLD, 3, 11, "explosion", 15);
            explode_beam();
            break;
        }
        break;

    case 3:
        switch (random2(2))
        {
        case 0:
            set(*this, "You are blasted with ice!", "@The_monster@ is blasted with ice!");
            // The blow of 9 to 31 points uses the ice flavour while the exposure uses cold. The
            // two are separate beam types, so do not merge them into one.
            if (hurt_target(random2avg(23, 2) + 9, BEAM_ICE) && target->alive())
                target->expose_to_element(BEAM_COLD, 9);
            break;
        case 1:
            set(*this, "Freezing gasses pour from your @hands@!",
                "Freezing gasses pour from @the_monster@'s @hands@!");
            make_cloud(CLOUD_COLD, 20, random2(4) + 8, -1);
            break;
        }
        break;
    }
}

// ---------------------------------------------------------------------------
// Earth.

void spell_miscast::earth_effects(int severity)
{
    switch (severity)
    {
    // The two lowest severities share one body: an earth miscast does no damage until severity 2.
    case 0:
    case 1:
    {
        // The last two texts speak of the floor moving, so they need a target that is on the
        // ground and standing on plain floor. Flying targets and those on stairs or in water draw
        // from 11.
        const bool on_floor = !target->airborne() && grd(target->pos()) == DNGN_FLOOR;
        switch (random2(on_floor ? 13 : 11))
        {
        case 0:
            set(*this, "You feel earthy.");
            break;
        case 1:
            set(*this, "You are showered with tiny particles of grit.",
                "@The_monster@ is showered with tiny particles of grit.",
                "Tiny particles of grit hang in the air for a moment.");
            break;
        case 2:
            set(*this, "Sand pours from your @hands@.", "Sand pours from @the_monster@'s @hands@.",
                "Sand pours from out of thin air.");
            break;
        case 3:
            set(*this, "You feel a surge of energy from the ground.");
            break;
        case 4:
            if (sound_reaches_player())
                all(*this, "You hear a distant rumble.", true);
            else if (target->atype() == ACT_PLAYER)
                set(*this, "You sympathise with the stones.");
            break;
        case 5:
            set(*this, "You feel gritty.");
            break;
        case 6:
            set(*this, "You feel momentarily lethargic.", "@The_monster@ looks momentarily listless.");
            break;
        case 7:
            set(*this, "Motes of dust swirl before your eyes.", "Motes of dust swirl around @the_monster@.",
                "Motes of dust swirl around in the air.");
            break;
        case 8:
            break;
        case 9:
        {
            // hand_name reports through the pointer whether the name is plural, and the verb
            // follows it: "feel" for several, "feels" for one. The name is put into the text here
            // instead of using the @hands@ token.
            bool plural = true;
            const std::string hands = you.hand_name(true, &plural);
            set(*this, "Your " + hands + (plural ? " feel" : " feels") + " warm.");
            break;
        }
        case 10:
            // A target that cannot move is already stiff, so it vibrates instead.
            if (target->cannot_move())
                set(*this, "You briefly vibrate.", "@The_monster@ briefly vibrates.");
            else
                set(*this, "You momentarily stiffen.", "@The_monster@ momentarily stiffens.");
            break;
        case 11:
            all(*this, "The floor vibrates.");
            break;
        case 12:
            all(*this, "The floor shifts beneath you alarmingly!");
            break;
        }
        show_message(false);
        break;
    }

    case 2:
    {
        switch (random2(3))
        {
        case 0:
            set(*this, "You are hit by flying rocks!", "@The_monster@ is hit by flying rocks!",
                "Flying rocks appear out of thin air!");
            break;
        case 1:
            set(*this, "You are blasted with sand!", "@The_monster@ is blasted with sand!",
                "A miniature sandstorm briefly appears!");
            break;
        case 2:
            set(*this, "Rocks fall onto you out of nowhere!",
                "Rocks fall onto @the_monster@ out of nowhere!", "Rocks fall out of nowhere!");
            break;
        }
        // The armour roll may take the blow to zero or below; it is passed
        // on as it is.
        int damage = random2avg(13, 2) + 10;
        // The + 1 lets the roll reach the full armour class, and makes it 0 for a target without
        // armour. The blow starts at 10 to 22: a start of 15 against armour class 20 with a roll
        // of 18 leaves -3.
        damage -= random2(target->armour_class() + 1);
        hurt_target(damage, BEAM_NONE);
        break;
    }

    case 3:
        set(*this, "You are caught in an explosion of flying shrapnel!",
            "@The_monster@ is caught in an explosion of flying shrapnel!",
            "Flying shrapnel explodes from thin air!");
        set_elemental_explosion(beam, BEAM_FRAGMENTS, 3, 15, "explosion", 3);
        // The two colour rolls are independent and the later one wins. Colour 11 comes up 20 times
        // in 100, colour 6 16 times, and the colour 3 set above remains in the other 64.
        if (one_chance_in(5))
            beam.colour = 6;
        if (one_chance_in(5))
            beam.colour = 11;
        explode_beam();
        break;
    }
}

// ---------------------------------------------------------------------------
// Air.

void spell_miscast::air_effects(int severity)
{
    switch (severity)
    {
    case 0:
        // As with transmutation, the hair text is the eleventh case and is drawn only for a target
        // with hair.
        switch (random2(player_has_hair(target) ? 11 : 10))
        {
        case 0:
            set(*this, "Ouch! You gave yourself an electric shock.");
            break;
        case 1:
            set(*this, "You feel momentarily weightless.", "@The_monster@ bobs in the air for a moment.");
            break;
        case 2:
            set(*this, "Wisps of vapour drift from your @hands@.",
                "Wisps of vapour drift from @the_monster@'s @hands@.");
            break;
        case 3:
            set(*this, "You feel a strange surge of energy!");
            break;
        case 4:
            set(*this, "You feel electric!");
            break;
        case 5:
            // Setup settled the plural flag from the target's hands unless
            // the caller named them.
            if (hand_has_plural)
                set(*this, "Sparks of electricity dance between your @hands@.",
                    "Sparks of electricity dance between @the_monster@'s @hands@.");
            else
                set(*this, "Sparks of electricity dance over your @hand@.",
                    "Sparks of electricity dance over @the_monster@'s @hand@.");
            break;
        case 6:
            set(*this, "You are blasted with air!", "@The_monster@ is blasted with air!");
            break;
        case 7:
            // The first sense that works gives the text: hearing, then smell, then the bandages of
            // a mummy. The musty smell below is chosen in the same way.
            if (sound_reaches_player())
                all(*this, "You hear a whooshing sound.", true);
            else if (player_not_mummy())
                all(*this, "You smell ozone.");
            else
                set(*this, "Your bandages flutter.");
            break;
        case 8:
            break;
        case 9:
            if (sound_reaches_player())
                all(*this, "You hear a crackling sound.", true);
            else if (player_not_mummy())
                all(*this, "You smell something musty.");
            else
                set(*this, "Your bandages flutter.");
            break;
        case 10:
            set(*this, miscast_texts::hair_text(target, "Your ", "stand", " on end."));
            break;
        }
        show_message(false);
        break;

    case 1:
        // This severity does no harm; all three outcomes are texts. Half of the draws give sparks.
        // Otherwise the wind howls, or merely whips if the player's own square is silenced, since
        // it is the player who would hear it.
        if (random2(2) == 0)
            set(*this, "There is a short, sharp shower of sparks.",
                "@The_monster@ is briefly showered in sparks.");
        else if (square_silenced(you.pos()))
            set(*this, "The wind whips around you!", "The wind whips around @the_monster@!",
                "The wind whips!");
        else
            set(*this, "The wind howls around you!", "The wind howls around @the_monster@!",
                "The wind howls!");
        show_message(false);
        break;

    case 2:
        switch (random2(2))
        {
        case 0:
            set(*this, "Electricity courses through your body.");
            // From 4 to 12 points, passed on as electricity so that hurt_target knows the element.
            hurt_target(random2avg(9, 2) + 4, BEAM_ELECTRICITY);
            break;
        case 1:
            set(*this, "Noxious gasses pour from your @hands@!",
                "Noxious gasses pour from @the_monster@'s @hands@!",
                "Noxious gasses appear from out of thin air!");
            // make_cloud also takes care of the texts, so they are set first and no show_message
            // follows. The size draw gives 9 to 12.
            make_cloud(CLOUD_STINK, 20, random2(4) + 9, -1);
            break;
        }
        break;

    case 3:
        switch (random2(2))
        {
        case 0:
            set(*this, "You are caught in an explosion of electrical discharges!",
                "@The_monster@ is caught in an explosion of electrical discharges!",
                "Electrical discharges explode from out of thin air!");
            // Three dice of 8 sides, 3 to 24 points: the weakest of the elemental explosions here,
            // but often the widest.
            set_elemental_explosion(beam, BEAM_ELECTRICITY, 3, 8, "explosion", 9);
            // Size 2 comes up three times in four, against one in two for the fireball.
            beam.ex_size = one_chance_in(4) ? 1 : 2;
            explode_beam();
            break;
        case 1:
            set(*this, "Venomous gasses pour from your @hands@!",
                "Venomous gasses pour from @the_monster@'s @hands@!",
                "Venomous gasses pour forth from the thin air!");
            make_cloud(CLOUD_POISON, 20, random2(5) + 8, -1);
            break;
        }
        break;
    }
}

// ---------------------------------------------------------------------------
// Poison.

// Sickness: a target that does not resist poison reads the text and is
// poisoned; the poisoning's own messages come before the text.
static void poison_sickness(spell_miscast& m, const char* text, int amount)
{
    // A resistant target still goes through show_message, but with no text set here. The amount
    // was worked out by the caller, so its random draw is spent even when the poison is resisted.
    // Only the player's text is set.
    if (m.target->res_poison() <= 0)
    {
        m.text_for_player = text;
        m.target->poison(m.act_source, amount);
    }
    m.show_message(false);
}

// Stat loss, unless the player resists poison: then the no-effect text is
// printed whatever the miscast's rule.
static void poison_stat_loss(spell_miscast& m, int amount)
{
    // Asks about the player's resistance and not the target's, so this helper may be used only
    // when the target is the player. Both callers ensure that by widening their draw to 3 for the
    // player alone.
    if (player_res_poison(true, true, true) != 0)
        stock_message(1);
    else
        m.stat_loss(STAT_ANY, amount);
}

// Shared by severities 1 and 2, which both make stinking clouds; the poison cloud of severity 3
// has its own texts.
static void set_noxious_texts(spell_miscast& m)
{
    set(m, "Noxious gasses pour from your @hands@!", "Noxious gasses pour from @the_monster@'s @hands@!",
        "Noxious gasses pour forth from the thin air!");
}

void spell_miscast::poison_effects(int severity)
{
    const bool on_player = target->atype() == ACT_PLAYER;
    switch (severity)
    {
    case 0:
        switch (random2(10))
        {
        case 0:
            set(*this, "You feel mildly nauseous.");
            break;
        case 1:
            set(*this, "You feel slightly ill.");
            break;
        case 2:
            set(*this, "Wisps of poison gas drift from your @hands@.",
                "Wisps of poison gas drift from @the_monster@'s @hands@.");
            break;
        case 3:
            set(*this, "You feel a strange surge of energy!");
            break;
        case 4:
            set(*this, "You feel faint for a moment.");
            break;
        case 5:
            set(*this, "You feel sick.");
            break;
        case 6:
            set(*this, "You feel odd.");
            break;
        case 7:
            set(*this, "You feel weak for a moment.");
            break;
        case 8:
            break;
        case 9:
            if (sound_reaches_player())
                all(*this, "You hear a slurping sound.", true);
            else if (you.species != SP_MUMMY)
                set(*this, "You taste almonds.");
            break;
        }
        show_message(false);
        break;

    case 1:
        // Half of the draws give sickness, with a poison amount of 2 to 4.
        if (random2(2) == 0)
            poison_sickness(*this, "You feel sick.", 2 + random2(3));
        else
        {
            // One small cloud on the target's own square, with no lethality
            // check.
            set_noxious_texts(*this);
            // place_cloud knows nothing of the miscast's texts, so they must be shown by hand
            // here, unlike with make_cloud.
            show_message(true);
            // The last number drawn is 2 to 5. The killer category and type held by the miscast go
            // with the cloud, so that its victims are credited to whoever is to blame.
            place_cloud(CLOUD_STINK, target->pos(), 2 + random2(4),
                        static_cast<kill_category>(kc), kt, -1);
        }
        break;

    case 2:
        // Stat loss is the third case, so a monster's draw of 2 cannot reach it.
        switch (random2(on_player ? 3 : 2))
        {
        case 0:
            // The poison amount is 3 to 11 here and 10 to 28 at the next severity.
            poison_sickness(*this, "You feel very sick.", random2avg(9, 2) + 3);
            break;
        case 1:
            set_noxious_texts(*this);
            make_cloud(CLOUD_STINK, 20, random2(5) + 8, -1);
            break;
        case 2:
            poison_stat_loss(*this, 1);
            break;
        }
        break;

    case 3:
        switch (random2(on_player ? 3 : 2))
        {
        case 0:
            poison_sickness(*this, "You feel incredibly sick.", random2avg(19, 2) + 10);
            break;
        case 1:
            set(*this, "Venomous gasses pour from your @hands@!",
                "Venomous gasses pour from @the_monster@'s @hands@!",
                "Venomous gasses pour forth from the thin air!");
            make_cloud(CLOUD_POISON, 20, random2(7) + 7, -1);
            break;
        case 2:
            // From 1 to 5 points of a stat, against the single point of severity 2.
            poison_stat_loss(*this, random2avg(5, 2) + 1);
            break;
        }
        break;
    }
}
