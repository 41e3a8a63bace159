#include "religion/religion.h"

void raise_xom_interest(int, int, bool)
{
    // Interim: no interest is kept until the chaos god exists.
}
