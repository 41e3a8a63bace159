// The text databases: descriptions, speech, random names and help.
#pragma once

// Interim: no database is opened yet, so there is nothing to close.
void close_text_databases();
