// Holds a function declared nowhere of its name.
int lonely() { return 1; }
