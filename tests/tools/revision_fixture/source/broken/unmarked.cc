// A module without a mark stops the build.
int unmarked() { return 0; }
