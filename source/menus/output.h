// The status panel: its frame, its lines and the turn counter.
#pragma once

// Interim: the status panel is not drawn yet; these draw nothing.
void redraw_status_frame();
void redraw_status_panel();
void redraw_turn_counter();
