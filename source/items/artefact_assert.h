// The artefact code's assertions: each names its own expression text, the
// one the failure report prints, independent of how the code is spelt.
#pragma once

#include "foundation/debug.h"

#define ARTEFACT_ASSERT(cond, text)                                                                \
    do                                                                                             \
    {                                                                                              \
        if (!(cond))                                                                               \
            assertion_failed(text, __FILE__, __LINE__);                                            \
    } while (false)
