// A file of the game that moved away; a check's small tree keeps its name.
