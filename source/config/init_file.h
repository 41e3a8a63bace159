// Reading the init file and the option files it includes.
#pragma once

#include <string>

struct option_set;

// Reads an included option file once per read: with `lookup` the name is
// searched for first. A file included before is skipped with a warning, an
// unopenable one silently. Aliases defined inside the file are dropped when
// it ends, and the name of the file being read is restored.
// Interim: plain option lines only; Lua lines and blocks, and the line
// sources of the init-file reader, are still to come.
void include_option_file(option_set& opts, const std::string& name, bool lookup, bool runscript);
