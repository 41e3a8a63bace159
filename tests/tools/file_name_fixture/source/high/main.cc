// A main: no header of its own, since nothing calls it.
int main() { return 0; }
