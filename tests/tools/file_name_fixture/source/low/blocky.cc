/* The methods of a class declared elsewhere.
 * No header of its own: the class and its methods are declared in
 * low/paired.h. */
int blocky() { return 4; }
