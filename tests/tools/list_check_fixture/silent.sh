#!/bin/sh
# A test program that lists nothing and ends well.
exit 0
