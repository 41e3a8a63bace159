#!/bin/sh
# Lists the tests of the checker's fixture as a test program would.
case "$1" in
--gtest_filter=Short.*) printf 'Short.\n  A\n  B\n  C\n' ;;
--gtest_filter=Skips.*) printf 'Skips.\n  Allowed\n  Refused\n' ;;
*) printf 'Whole.\n  One\n' ;;
esac
