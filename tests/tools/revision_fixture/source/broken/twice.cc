// Two marks in one module stop the build.
REVISION("$Rev: 5 $");

REVISION("$Rev: 6 $");
