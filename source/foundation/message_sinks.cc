/*
 * Defines the one slot through which message output asks the game.
 */
#include "foundation/message_sinks.h"

#include "foundation/version.h"

REVISION("$Rev: 10486 $");

installed_interface<message_sinks_interface> message_sinks("message_sinks");
