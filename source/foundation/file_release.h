// Files replaced or removed by the save, let go of off the saving thread.
//
// Renaming a file over another, or removing one, frees the old file's
// blocks when the last reference to it goes. On a file system mounted to
// discard freed blocks that waits for the device, for about as long as
// writing the file took. A reference taken just before (an O_PATH
// descriptor: it opens nothing, reads nothing and cannot block) leaves the
// rename or removal itself exactly as it was, new file in place or old name
// gone, and moves the freeing to the moment the reference is closed, which
// a worker thread does. The save family's commit uses it.
#pragma once

#include <string>
#include <vector>

class replaced_files
{
public:
    replaced_files() = default;
    replaced_files(const replaced_files&) = delete;
    replaced_files& operator=(const replaced_files&) = delete;
    // Hands every file held to the worker.
    ~replaced_files();

    // Holds the file now at path, if there is one (a symbolic link is held
    // as the link, never followed).
    void hold(const std::string& path);

private:
    std::vector<int> held;
};

// Returns once every file handed to the worker of this process has been
// let go of.
void wait_for_replaced_files();
