// The fixture's header.
#pragma once

struct ring_interface;
int present();
// former
int former();
