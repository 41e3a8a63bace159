// Reading option files.
#include "config/init_file.h"

#include <fstream>

#include "config/option_line.h"
#include "config/option_variables.h"
#include "config/options.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"

REVISION("$Rev: 10470 $");

// The longest option line; longer ones are skipped with a warning.
static const std::string::size_type MAX_OPTION_LINE = 64 * 1024;

void include_option_file(option_set& opts, const std::string& name, bool lookup, bool runscript)
{
    const std::string path = lookup ? opts.resolve_include_file(name, "") : name;
    if (path.empty())
        return;
    if (is_included_file(opts, path))
    {
        opts.report_option_problem(
            make_stringf("Skipping previously included file: \"%s\".", path.c_str()));
        return;
    }
    opts.included_files.insert(path);

    std::ifstream input(path.c_str());
    if (!input)
        return;

    const std::map<std::string, std::string> saved_aliases = opts.aliases;
    const std::string saved_file = opts.init_file_name;
    opts.init_file_name = path;

    std::string line;
    int line_number = 0;
    while (std::getline(input, line))
    {
        ++line_number;
        if (line.size() > MAX_OPTION_LINE)
        {
            opts.report_option_problem(
                make_stringf("Skipping over-long line %d of \"%s\".", line_number, path.c_str()));
            continue;
        }
        const std::string trimmed = trimmed_string(line);
        if (trimmed.empty() || trimmed[0] == '#')
            continue;
        apply_option_line(opts, trimmed, runscript);
    }

    opts.aliases = saved_aliases;
    opts.init_file_name = saved_file;
}
