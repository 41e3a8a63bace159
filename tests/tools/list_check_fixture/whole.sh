#!/bin/sh
# A test program that lists every declared test, each with its entry in
# ctest's listing (one there with its parameter's comment).
printf 'Fix.\n  A\n  B\nInst/Fix.\n  P/0  # GetParam() = 1\n  P/Named  # GetParam() = 2\n'
