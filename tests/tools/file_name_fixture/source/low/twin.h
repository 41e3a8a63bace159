// A twin of high/twin.h.
#pragma once
