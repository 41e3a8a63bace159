// What a failed assertion or a fatal internal error writes before the program
// stops, asked through the `fatal_error_report` table. Every program that runs
// the game code fills it at start-up (fill_fatal_error_report in
// wizard/crash); while its entry is empty, the failure's text on standard
// error is all there is.
#pragma once

struct fatal_error_report_table
{
    // Writes the report of the failure; called at most once per run.
    void (*write_report)() = nullptr;
};

extern fatal_error_report_table fatal_error_report;
