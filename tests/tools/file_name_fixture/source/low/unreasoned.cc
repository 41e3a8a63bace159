// Holds a function, and says it has no header of its own.
int unreasoned() { return 3; }
