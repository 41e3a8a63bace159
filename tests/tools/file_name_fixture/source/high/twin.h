// A twin of low/twin.h.
#pragma once
