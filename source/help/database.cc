#include "help/database.h"

void close_text_databases()
{
    // Interim: see the header.
}
