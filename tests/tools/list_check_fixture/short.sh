#!/bin/sh
# A test program that leaves out one of its declared tests.
printf 'Fix.\n  A\nInst/Fix.\n  P/0  # GetParam() = 1\n  P/1  # GetParam() = 2\n'
