// Every table through which a lower layer asks an upper one (the text
// console, the display effects and redraw requests, the level look, the
// message sinks, the prompts, the hint events, the journal, the monster
// events, the gods' reactions and the rest: HACKING.md lists them), filled
// with the upper layers' answers. Every program that runs game code calls it
// first thing: the game, the unit and window test mains, the benchmarks and
// the fuzz targets' shared set-up (the soak player runs the game's start-up).
#pragma once

void install_interface_answers();
