// A mark without a number reads as revision 0.
REVISION("$Rev: $");
