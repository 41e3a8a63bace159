// The number ends at the first character that is no digit.
REVISION("$Rev: 90011x $");
