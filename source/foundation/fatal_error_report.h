// What a failed assertion or a fatal internal error writes before the program
// stops, asked through the `fatal_error_report` interface, which the crash
// report answers (wizard/crash.h) and start-up installs (see
// foundation/installed_interface.h). Before start-up installs it, the
// failure's text on standard error is all there is: the failure asks
// installed() first, as a stop about the report would hide the failure.
#pragma once

#include "foundation/installed_interface.h"

class fatal_error_report_interface
{
public:
    // Writes the report of the failure; called at most once per run.
    virtual void write_report() = 0;

protected:
    ~fatal_error_report_interface() = default;
};

extern installed_interface<fatal_error_report_interface> fatal_error_report;
