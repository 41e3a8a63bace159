// A private data and save directory holding the text databases a test
// writes: every source of the eight databases exists (empty unless given) and
// the databases are open until the sandbox goes, when the directories and
// the game's data and save paths are put back.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "config/command_line.h"
#include "config/options.h"
#include "temp_files.h"
#include "textdb/database.h"

class text_db_sandbox
{
public:
    text_db_sandbox()
        : saved_data_dir(system_environment.yorel_dir), saved_save_dir(options.save_dir)
    {
    }
    ~text_db_sandbox()
    {
        close_text_databases();
        system_environment.yorel_dir = saved_data_dir;
        options.save_dir = saved_save_dir;
    }
    text_db_sandbox(const text_db_sandbox&) = delete;
    text_db_sandbox& operator=(const text_db_sandbox&) = delete;

    // Writes the sources (by their data-directory names) and opens them all.
    void open(const std::map<std::string, std::string>& sources)
    {
        namespace fs = std::filesystem;
        const std::string data = dir.path + "data/", save = dir.path + "save/";
        fs::create_directories(save);
        for (const text_db& db : text_databases)
            for (const std::string& source : db.source_files)
            {
                fs::create_directories(fs::path(data + source).parent_path());
                const auto it = sources.find(source);
                std::ofstream(data + source, std::ios::binary)
                    << (it == sources.end() ? "" : it->second);
            }
        system_environment.yorel_dir = data;
        options.save_dir = save;
        open_text_databases();
    }

    // Opens the game's own database sources, compiled into the sandbox.
    void open_shipped()
    {
        std::filesystem::create_directories(dir.path + "save/");
        system_environment.yorel_dir = std::string(YOREL_DATA_DIR) + "/";
        options.save_dir = dir.path + "save/";
        open_text_databases();
    }

private:
    temp_directory dir{"yorel-mondb"};
    std::string saved_data_dir;
    std::string saved_save_dir;
};
