// Reading option files.
#include "config/init_file.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "config/command_line.h"
#include "config/files.h"
#include "config/option_line.h"
#include "config/option_variables.h"
#include "config/options.h"
#include "config/ylua.h"
#include "foundation/format.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/safe_file.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"

REVISION("$Rev: 10501 $");

// ---------------------------------------------------------------------------
// Sources of lines

InitLineInput::~InitLineInput() = default;

bool FileLineInput::eof()
{
    if (!file)
        return true;
    const int c = getc(file);
    if (c == EOF)
        return true;
    ungetc(c, file);
    return false;
}

std::string FileLineInput::getline()
{
    skipped = false;
    std::string line;
    if (!file)
        return line;
    // Byte by byte, so that a NUL inside a line cannot hide its line break;
    // past the bound the rest of the line is read and dropped, never kept.
    int c;
    while ((c = getc_unlocked(file)) != EOF && c != '\n')
    {
        if (skipped)
            continue;
        if (line.size() >= MAX_OPTION_LINE)
        {
            skipped = true;
            line.clear();
            line.shrink_to_fit();
        }
        else
            line += static_cast<char>(c);
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

std::string StringLineInput::getline()
{
    if (eof())
        return "";
    const std::string::size_type end = text.find('\n', position);
    std::string line;
    if (end == std::string::npos)
    {
        line = text.substr(position);
        position = text.size();
    }
    else
    {
        line = text.substr(position, end - position);
        position = end + 1;
    }
    return line;
}

// ---------------------------------------------------------------------------
// Sorting lines

static bool starts_with(const std::string& text, const char* prefix)
{
    return text.compare(0, strlen(prefix), prefix) == 0;
}

init_line_sorter::init_line_sorter(option_set& target_record, bool run_lua_parts)
    : target(target_record), run_lua(run_lua_parts), conditional(target_record.init_file_name),
      block(target_record.init_file_name)
{
    conditional.set_file(target.init_file_name);
    block.set_file(target.init_file_name);
}

void init_line_sorter::add_conditional(int number, const std::string& text)
{
    if (conditional_overflowed)
        return;
    if (conditional.source.size() + text.size() + 1 > MAX_INIT_LUA_CHUNK)
    {
        conditional_overflowed = true;
        conditional.source.clear();
        conditional.source.shrink_to_fit();
        return;
    }
    conditional.add(number, text);
}

void init_line_sorter::add_block(int number, const std::string& text)
{
    // Without Lua a block is never run: nothing needs to be kept.
    if (!run_lua || block_overflowed)
        return;
    if (block.source.size() + text.size() + 1 > MAX_INIT_LUA_CHUNK)
    {
        block_overflowed = true;
        block.source.clear();
        block.source.shrink_to_fit();
        return;
    }
    block.add(number, text);
}

void init_line_sorter::close_setopt()
{
    if (setopt_open && !conditional.empty())
    {
        add_conditional(line - 1, "]] )");
        setopt_open = false;
    }
}

void init_line_sorter::run_chunk(map_lua_chunk& chunk, bool& overflowed)
{
    if (overflowed)
    {
        mpr_literal("Lua error: " + target.init_file_name + ": more than "
                        + std::to_string(MAX_INIT_LUA_CHUNK)
                        + " bytes of Lua in one piece; not run.",
                    MSGCH_ERROR);
        overflowed = false;
        return;
    }
    // A block with nothing in it is no error.
    if (chunk.empty())
        return;
    if (chunk.run(ylua) != 0)
        mpr_literal("Lua error: " + chunk.error_text(), MSGCH_ERROR);
}

void init_line_sorter::add_line(const std::string& raw)
{
    ++line;
    const std::string trimmed = trimmed_string(raw);

    // Inside a conditional spread over several lines every line belongs to
    // it; the one whose first '>' is its last character ends it.
    if (in_conditional)
    {
        if (!trimmed.empty() && (trimmed.find('>') == trimmed.size() - 1 || trimmed == ">L"))
        {
            in_conditional = false;
            const std::string text = trimmed == ">L" ? "" : trimmed.substr(0, trimmed.size() - 1);
            if (!text.empty() && run_lua)
                add_conditional(line, text);
        }
        else if (run_lua)
            add_conditional(line, raw);
        return;
    }

    if (trimmed.empty() || trimmed[0] == '#')
    {
        if (in_block)
            handle_block_or_option(raw, trimmed);
        return;
    }

    // Lua lines and conditionals are taken as such inside a block too.
    if (trimmed[0] == ':')
    {
        seen_lua = true;
        const std::string text = trimmed.substr(1);
        if (text.empty() || !run_lua)
            return;
        close_setopt();
        add_conditional(line, text);
        return;
    }
    if (starts_with(trimmed, "L<") || trimmed[0] == '<')
    {
        seen_lua = true;
        in_conditional = true;
        std::string text = trimmed.substr(trimmed[0] == 'L' ? 2 : 1);
        if (!text.empty() && text.back() == '>')
        {
            text.pop_back();
            in_conditional = false;
        }
        if (text.empty() || !run_lua)
            return;
        close_setopt();
        add_conditional(line, text);
        return;
    }

    handle_block_or_option(raw, trimmed);
}

void init_line_sorter::handle_block_or_option(const std::string& raw, const std::string& trimmed)
{
    if (in_block)
    {
        if (trimmed == "}Lua" || trimmed == "}")
        {
            in_block = false;
            if (run_lua)
                run_chunk(block, block_overflowed);
            block.clear();
            block_overflowed = false;
        }
        else
            add_block(line, raw);
        return;
    }

    if (starts_with(trimmed, "Lua{") || trimmed[0] == '{')
    {
        in_block = true;
        block.clear();
        block_overflowed = false;
        block.set_file(target.init_file_name);
        std::string text = trimmed.substr(trimmed[0] == 'L' ? 4 : 1);
        // A block on one line: its first '}' is its last character.
        if (!text.empty() && text.find('}') == text.size() - 1)
        {
            text.pop_back();
            in_block = false;
        }
        if (!text.empty())
            add_block(line, text);
        if (!in_block && run_lua)
        {
            run_chunk(block, block_overflowed);
            block.clear();
        }
        return;
    }

    // An option line. Once Lua has been seen, with Lua on, it takes effect
    // where the Lua around it lets "setopt" run, in the Lua's order.
    if (seen_lua && run_lua)
    {
        if (!setopt_open)
        {
            add_conditional(line, "yorel.setopt( [[");
            setopt_open = true;
        }
        add_conditional(line, raw);
    }
    else
        apply_option_line(target, trimmed, run_lua);
}

void init_line_sorter::finish()
{
    if (!run_lua)
        return;
    if (conditional_overflowed)
    {
        run_chunk(conditional, conditional_overflowed);
        return;
    }
    if (conditional.empty())
        return;
    if (setopt_open)
    {
        add_conditional(line, "]] )");
        setopt_open = false;
    }
    run_chunk(conditional, conditional_overflowed);
}

void read_option_lines(option_set& target, InitLineInput& input, bool run_lua, bool clear_aliases)
{
    if (clear_aliases)
        target.aliases.clear();

    init_line_sorter sorter(target, run_lua);
    while (!input.eof())
    {
        const std::string raw = input.getline();
        if (input.line_was_skipped())
        {
            target.report_option_problem("Skipping over-long line "
                                         + std::to_string(sorter.line_number() + 1) + " of \""
                                         + target.init_file_name + "\".");
            // The line keeps its number, so later lines keep theirs.
            sorter.add_line("");
            continue;
        }
        sorter.add_line(raw);
    }
    sorter.finish();

    // Stopping with a prompt is stopping too.
    options.explore_stop |= options.explore_stop_prompt;
    target.evil_colour = colour_from_name(target.variables["evil"], -1, false);
}

void read_options_file(FILE* file, bool run_lua)
{
    FileLineInput input(file);
    read_option_lines(options, input, run_lua, true);
}

void setopt_line(const std::string& text, bool run_lua, bool clear_aliases)
{
    StringLineInput input(text);
    read_option_lines(options, input, run_lua, clear_aliases);
}

// ---------------------------------------------------------------------------
// Files

FILE* open_option_file(const std::string& path, std::string* why)
{
    safe_read_result opened;
    FILE* file = open_file_safely(path, MAX_OPTION_FILE_BYTES, &opened);
    // A missing file is no refusal: an include of one is silently skipped.
    if (!file && why && opened.status != safe_read_status::missing)
        *why = opened.error;
    return file;
}

std::string canonical_option_path(const std::string& path)
{
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved))
        return resolved;
    return path;
}

void include_option_file(option_set& target, const std::string& name, bool resolve, bool run_lua)
{
    const std::string path = resolve ? target.resolve_include_file(name, "") : name;
    if (path.empty())
        return;

    if (target.include_depth >= MAX_INCLUDE_DEPTH)
    {
        target.report_option_problem("Skipping include of \"" + path
                                     + "\": includes nested more than "
                                     + std::to_string(MAX_INCLUDE_DEPTH) + " deep.");
        return;
    }
    // Opened before the check for repeats, so that what is refused says why.
    std::string why;
    FILE* file = open_option_file(path, &why);
    if (!file)
    {
        if (!why.empty())
            target.report_option_problem("Skipping include of \"" + path + "\": " + why + ".");
        return;
    }

    // The same file reached by another name (a link, "./", "..") is the
    // same file.
    const std::string canonical = canonical_option_path(path);
    if (is_included_file(target, canonical))
    {
        target.report_option_problem("Skipping previously included file: \"" + name + "\".");
        fclose(file);
        return;
    }
    target.included_files.insert(canonical);

    // A read of an option file that no other file includes has one budget
    // for the expansion of variables.
    if (target.include_depth == 0)
    {
        target.expanded_bytes = 0;
        target.expansion_exhausted = false;
    }
    // Every file counts whole against one total for the game, kept from
    // the read of the init file on (the defaults clear it): many includes of
    // large files, each within its own bound, cannot hold the start-up for
    // minutes, and the includes a script makes in play (every one of them
    // outside any other) share what the init file's left.
    // (The stream is the bounded reader's, with no descriptor to ask.)
    struct stat info;
    const uintmax_t size = stat(canonical.c_str(), &info) == 0 && info.st_size > 0
                               ? static_cast<uintmax_t>(info.st_size)
                               : 0;
    if (size
        > MAX_INCLUDED_OPTION_BYTES - std::min(target.included_bytes, MAX_INCLUDED_OPTION_BYTES))
    {
        target.report_option_problem("Skipping include of \"" + path
                                     + "\": the included files would pass "
                                     + std::to_string(MAX_INCLUDED_OPTION_BYTES) + " bytes.");
        fclose(file);
        return;
    }
    target.included_bytes += size;

    const std::map<std::string, std::string> saved_aliases = target.aliases;
    const std::string saved_file = target.init_file_name;
    target.init_file_name = path;
    ++target.include_depth;

    FileLineInput input(file);
    read_option_lines(target, input, run_lua, false);
    fclose(file);

    --target.include_depth;
    target.aliases = saved_aliases;
    target.init_file_name = saved_file;
}

void apply_option_list_item(option_set& target, const std::string& item)
{
    if (item.empty())
        return;
    const std::string::size_type colon = item.find(':');
    if (colon != std::string::npos)
        apply_option_line(target, item.substr(0, colon) + " = " + item.substr(colon + 1), false);
    else if (item[0] == '!')
        apply_option_line(target, item.substr(1) + " = false", false);
    else
        apply_option_line(target, item + " = true", false);
}

static std::string find_init_file()
{
    if (!system_environment.init_file.empty())
        return system_environment.init_file;

    std::vector<std::string> candidates;
    for (const std::string& dir : system_environment.rc_dirs)
    {
        candidates.push_back(join_path(dir, ".yorelrc"));
        candidates.push_back(join_path(dir, "init.txt"));
    }
    candidates.push_back(join_path(system_environment.yorel_dir, "init.txt"));
    candidates.push_back("init.txt");
    candidates.push_back(join_path("..", "init.txt"));
    for (const std::string& candidate : candidates)
        if (file_exists(candidate))
            return candidate;
    return find_data_file("init.txt", false);
}

std::string load_init_file(bool run_lua)
{
    set_default_options(options);

    const std::string path = find_init_file();
    FILE* file = path.empty() ? nullptr : open_option_file(path);
    if (!file)
    {
        if (path.empty())
            return "(no init.txt in current directory)";
        return "(\"" + path + "\" is not readable)";
    }

    options.init_file_name = path;
    // The init file counts as included: one that includes itself, by any
    // name, is told so at once.
    options.included_files.insert(canonical_option_path(path));
    ++options.include_depth;
    read_options_file(file, run_lua);
    --options.include_depth;
    fclose(file);
    return "";
}
