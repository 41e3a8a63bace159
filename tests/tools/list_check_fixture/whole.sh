#!/bin/sh
# A test program that lists every declared test, one of them without its
# entry in ctest's listing.
printf 'Fix.\n  A\n  B\nInst/Fix.\n  P/0  # GetParam() = 1\n  P/Named  # GetParam() = 2\n'
