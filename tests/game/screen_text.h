// The words a screen of the game shows, for whole-game tests: the game
// started with YOREL_SCREEN_TEXT naming a file writes there, whenever it
// waits for a key, the text its shown text regions and menu hold
// (source/frontend/screen_text_dump.h). A test reads the words and compares
// them with the shipped texts of what the screen describes.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <fstream>
#include <string>
#include <vector>

#include "game_window.h"
#include "whole_game_fixture.h"

namespace whole_game
{
// Runs of blanks and line ends made one space, none at either end.
inline std::string normalised_words(const std::string& text)
{
    std::string words;
    for (const char c : text)
    {
        if (std::isspace(static_cast<unsigned char>(c)))
        {
            if (!words.empty() && words.back() != ' ')
                words += ' ';
        }
        else
            words += c;
    }
    if (!words.empty() && words.back() == ' ')
        words.pop_back();
    return words;
}

// The screen text of the games a test starts while it lives: made before
// the game starts (the variable is inherited), it names a file in the run
// directory and takes the variable away again at its end.
class screen_text_file
{
public:
    explicit screen_text_file(const std::string& run_dir) : path_(run_dir + "/screen-text.txt")
    {
        setenv("YOREL_SCREEN_TEXT", path_.c_str(), 1);
    }
    ~screen_text_file() { unsetenv("YOREL_SCREEN_TEXT"); }
    screen_text_file(const screen_text_file&) = delete;
    screen_text_file& operator=(const screen_text_file&) = delete;

    // The file as the game last wrote it, region headings and all.
    std::string text() const { return file_text(path_); }

    // The words shown, region headings left out, whitespace normalised:
    // the rows a screen wrapped a paragraph into read as the paragraph.
    std::string words() const
    {
        std::string shown;
        const std::string all = text();
        size_t at = 0;
        while (at < all.size())
        {
            size_t end = all.find('\n', at);
            if (end == std::string::npos)
                end = all.size();
            const std::string line = all.substr(at, end - at);
            if (line.rfind("== ", 0) != 0)
                shown += line + "\n";
            at = end + 1;
        }
        return normalised_words(shown);
    }

    // Waits until the words shown hold every one of the texts (each
    // normalised), for the screen the last keys asked for; false when they
    // never do.
    bool wait_for_words(const std::vector<std::string>& texts, int ms = 15000) const
    {
        return game_window::wait_for(
            [&]
            {
                const std::string shown = words();
                for (const std::string& t : texts)
                    if (shown.find(normalised_words(t)) == std::string::npos)
                        return false;
                return true;
            },
            ms);
    }

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A shipped line of coloured mark-up as the screen shows it: the tags
// ("<w>", "</w>", "<h>") left out, "<<" a single "<", and a part between
// "<?wiz>" and "<?>" (or the line's end), which only wizard mode shows, gone.
inline std::string shown_of_markup(const std::string& line)
{
    std::string shown;
    for (size_t at = 0; at < line.size();)
    {
        if (line.compare(at, 2, "<<") == 0)
        {
            shown += '<';
            at += 2;
        }
        else if (line.compare(at, 6, "<?wiz>") == 0)
        {
            const size_t end = line.find("<?>", at);
            at = end == std::string::npos ? line.size() : end + 3;
        }
        else if (line[at] == '<' && line.find('>', at) != std::string::npos)
            at = line.find('>', at) + 1;
        else
            shown += line[at++];
    }
    return shown;
}

// The screen shows the shipped entry: its paragraphs (and, when given,
// those of a second source, its quotation) stand among the words shown.
// An entry written in coloured mark-up (`markup`) is compared as shown.
inline void expect_shows_entry(const screen_text_file& screen, const std::string& source,
                               const std::string& key, const std::string& quote_source = "",
                               bool markup = false)
{
    std::vector<std::string> texts = shipped_entry_lines(source, key);
    if (markup)
        for (std::string& t : texts)
            t = shown_of_markup(t);
    ASSERT_FALSE(texts.empty()) << "no shipped entry \"" << key << "\" in " << source;
    if (!quote_source.empty())
        for (const std::string& line : shipped_entry_lines(quote_source, key))
            texts.push_back(line);
    screen.wait_for_words(texts);
    const std::string shown = screen.words();
    for (const std::string& t : texts)
        EXPECT_NE(shown.find(normalised_words(t)), std::string::npos)
            << "not on the screen: \"" << t << "\"\nthe screen:\n"
            << screen.text();
}

// The screen shows a shipped text file from its start (or from its first
// line that begins with `from`): its first `count` lines that hold text
// stand among the words shown, in the file's order.
inline void expect_shows_file_lines(const screen_text_file& screen, const std::string& path,
                                    size_t count, const std::string& from = "")
{
    std::ifstream in(path);
    ASSERT_TRUE(in) << "no shipped file " << path;
    std::vector<std::string> lines;
    bool started = from.empty();
    for (std::string line; std::getline(in, line) && lines.size() < count;)
    {
        started = started || line.rfind(from, 0) == 0;
        if (started && !normalised_words(line).empty())
            lines.push_back(normalised_words(line));
    }
    ASSERT_EQ(lines.size(), count) << path << " has fewer lines than asked for";
    screen.wait_for_words(lines);
    const std::string shown = screen.words();
    size_t at = 0;
    for (const std::string& line : lines)
    {
        const size_t found = shown.find(line, at);
        EXPECT_NE(found, std::string::npos)
            << path << ": not on the screen (or out of order): \"" << line << "\"\nthe screen:\n"
            << screen.text();
        if (found != std::string::npos)
            at = found + line.size();
    }
}
} // namespace whole_game
