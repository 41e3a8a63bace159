#include "player/player.h"

player you;
