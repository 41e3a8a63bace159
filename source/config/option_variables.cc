// Option variables, aliases and included files.
#include "config/option_variables.h"

#include "config/command_line.h"
#include "config/files.h"
#include "config/options.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"

// Keeps the definitions that option text makes, applies them to later text and keys, and finds the
// files that includes name. A definition lands in one of two maps of the option_set, depending on
// its first character. Expansion charges the bytes it inserts to a budget in the same record,
// which runs until set_default_options clears it. Trouble with a variable or an include goes to
// report_option_problem, and the caller still gets a usable text or an empty path.
REVISION("$Rev: 10445 $");

void add_option_definition(option_set& opts, const std::string& name, const std::string& value)
{
    if (!name.empty() && name[0] == '$')
    {
        const std::string variable = name.substr(1);
        // A constant keeps its value without a report; other variables, like aliases, take the
        // latest definition.
        if (opts.constants.count(variable))
            return;
        opts.variables[variable] = value;
    }
    else
        opts.aliases[name] = value;
}

std::string resolve_option_alias(const option_set& opts, const std::string& key)
{
    const auto it = opts.aliases.find(key);
    return it == opts.aliases.end() ? key : it->second;
}

static bool is_variable_name_char(char c)
{
    // Digits are not part of a name, so "$col2" refers to "col" and the 2 stays as text.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '-';
}

std::string expand_option_variables(option_set& opts, const std::string& text)
{
    std::string out = text;
    if (opts.expansion_exhausted)
        return out;
    std::string::size_type pos = 0;
    // Each round deals with one '$', and skipped ones use up rounds too. The limit also ends a
    // variable whose value refers to itself.
    for (int round = 0; round < 100; ++round)
    {
        const std::string::size_type dollar = out.find('$', pos);
        if (dollar == std::string::npos || dollar + 1 >= out.size())
            break;

        std::string::size_type end = dollar + 1;
        while (end < out.size() && is_variable_name_char(out[end]))
            ++end;
        if (end == dollar + 1)
        {
            pos = dollar + 1;
            continue;
        }

        const std::string name = out.substr(dollar + 1, end - dollar - 1);
        const auto var = opts.variables.find(name);
        if (var == opts.variables.end())
        {
            // An unknown name stays in the text as written, and the search goes on behind it.
            pos = end;
            continue;
        }

        // Count the references first, so no replacement can pass the cap.
        const std::string reference = "$" + name;
        const std::string::size_type refs = count_occurrences(out, reference);
        // With "$a $a" and a value of 10 bytes: 5 - 4 + 20 = 21.
        const std::string::size_type grown =
            out.size() - refs * reference.size() + refs * var->second.size();
        if (grown > MAX_EXPANDED_OPTION_TEXT)
        {
            opts.report_option_problem(make_stringf(
                "Option variable \"%s\" expands past 64 KiB; expansion stopped.", name.c_str()));
            break;
        }
        // The budget counts the bytes inserted, not the net growth: 20 for the same example.
        const long added = static_cast<long>(refs * var->second.size());
        if (added > MAX_EXPANSION_PER_READ - opts.expanded_bytes)
        {
            // Later calls return their text at once, so this report comes once per read. The 64
            // KiB cap above stops only the text at hand.
            opts.expansion_exhausted = true;
            opts.report_option_problem(
                make_stringf("Option variables have expanded to more than %ld bytes in this "
                             "read; variables are no longer expanded.",
                             MAX_EXPANSION_PER_READ));
            break;
        }
        opts.expanded_bytes += added;
        out = replace_all(out, reference, var->second);
        // The inserted value may hold references itself, so the search starts again at the front.
        pos = 0;
    }
    return out;
}

std::string find_include_file(const std::string& base_file, const std::string& name,
                              const std::vector<std::string>& dirs, std::string* problem)
{
    const std::string base = canonicalise_path(base_file);
    const std::string file = canonicalise_path(name);
    const std::string unusable = check_file_name(file);
    if (!unusable.empty())
    {
        if (problem)
            *problem = unusable;
        return "";
    }
    // The system sees a name only up to a NUL byte: "a.txt\0x" would be
    // found as "a.txt" under a name never included before, and the file
    // could include itself without end.
    if (file.find('\0') != std::string::npos)
        return "";

    if (is_absolute_path(file))
        return file_exists(file) ? file : "";

    if (!base.empty())
    {
        const std::string sibling = sibling_file_path(base, file);
        if (file_exists(sibling))
            return sibling;
    }
    for (const std::string& dir : dirs)
    {
        const std::string candidate = join_path(dir, file);
        if (file_exists(candidate))
            return candidate;
    }
    return find_data_file(file, false, true);
}

bool is_included_file(const option_set& opts, const std::string& path)
{
    // The strings are compared exactly, so the path must have the canonical form of the stored
    // ones.
    return opts.included_files.count(path) != 0;
}

std::string option_set::resolve_include_file(const std::string& file, const std::string& kind)
{
    std::string problem;
    const std::string path =
        find_include_file(init_file_name, file, system_environment.rc_dirs, &problem);
    // A refused name comes back with an empty path as well; testing the problem first gives one
    // report, with the real reason.
    if (!problem.empty())
        report_option_problem(
            make_stringf("Cannot include %sfile: %s", kind.c_str(), problem.c_str()));
    else if (path.empty())
        report_option_problem(
            make_stringf("Cannot find %sfile \"%s\".", kind.c_str(), file.c_str()));
    return path;
}

void option_set::report_option_problem(const std::string& message)
{
    if (!yorel_state.need_save)
        yorel_state.add_startup_error(message);
    else
        mpr_literal("Warning: " + message, MSGCH_ERROR);
}
