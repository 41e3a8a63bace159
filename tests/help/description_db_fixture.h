// A descriptions database of the test's own: the sources of all eight text
// databases are written into a temporary data directory (empty unless the
// test gives their text), compiled into a temporary save directory and
// opened. Everything is closed and put back when the holder goes.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "config/command_line.h"
#include "config/options.h"
#include "message_fixture.h"
#include "temp_files.h"
#include "textdb/database.h"

class test_text_databases
{
public:
    test_text_databases() : saved_environment(system_environment), saved_save_dir(options.save_dir)
    {
        system_environment = environment_settings();
        system_environment.yorel_dir = dir.path + "data/";
        options.save_dir = dir.path + "save/";
        std::filesystem::create_directories(options.save_dir);
    }
    ~test_text_databases()
    {
        close_text_databases();
        system_environment = saved_environment;
        options.save_dir = saved_save_dir;
    }
    test_text_databases(const test_text_databases&) = delete;
    test_text_databases& operator=(const test_text_databases&) = delete;

    // Writes every source, with the given texts under their source names
    // ("descript/items.txt"), and opens the databases.
    void open(const std::map<std::string, std::string>& texts)
    {
        close_text_databases();
        for (const text_db& db : text_databases)
            for (const std::string& source : db.source_files)
            {
                const std::string path = system_environment.yorel_dir + source;
                std::filesystem::create_directories(std::filesystem::path(path).parent_path());
                const auto it = texts.find(source);
                std::ofstream(path, std::ios::binary) << (it == texts.end() ? "" : it->second);
            }
        open_text_databases();
    }

private:
    temp_directory dir{"yorel-describe"};
    environment_settings saved_environment;
    std::string saved_save_dir;
};

// A message window test with such databases.
class DescriptionDbTest : public MessageWindowTest
{
protected:
    void SetUp() override
    {
        MessageWindowTest::SetUp();
        databases = std::make_unique<test_text_databases>();
    }
    void TearDown() override { databases.reset(); }
    void open_databases(const std::map<std::string, std::string>& texts) { databases->open(texts); }

    std::unique_ptr<test_text_databases> databases;
};
