// Files read ahead on a worker thread while the reader decodes others.
//
// A restore reads several files one after another, decoding each before it
// reads the next. Handed the list at the start, a worker reads the files in
// order, each whole into the buffer its reader will decode it from, while
// the reader decodes the first; the reader then takes each file in turn.
// Each file goes to whichever thread claims it first: one the worker has not
// started on is read by the reader itself at once, so a worker held up (a
// busy machine, a child made by fork, which has no worker) leaves the reads
// as they would be without it. The reader waits only on a file the worker is
// reading at that moment.
//
// A file taken gives exactly what read_file_safely gives for it (the same
// outcome, refusal and bytes within the same bound), and take_last_whole_read
// then answers for it on the reader's thread as after that read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/safe_file.h"

class tag_buffer;

class file_read_ahead
{
public:
    // A file to read, whole and within its bound, into one of the three
    // buffers (the others nullptr). The buffer belongs to the caller and
    // must outlast the file_read_ahead; nothing else touches it until the
    // file is taken.
    struct file
    {
        std::string path;
        uintmax_t max_bytes = 0;
        std::vector<unsigned char>* vector = nullptr;
        tag_buffer* block = nullptr;
        std::string* text = nullptr;
    };

    explicit file_read_ahead(std::vector<file> files);
    // Returns once the worker reads into none of the buffers; what was read
    // ahead and not taken is left to its buffer's owner, unread by anyone.
    ~file_read_ahead();
    file_read_ahead(const file_read_ahead&) = delete;
    file_read_ahead& operator=(const file_read_ahead&) = delete;

    // File `index` read into its buffer: by the worker before, by this call
    // now, or by the worker as this waits for it. A file taken a second time
    // is read again here.
    safe_read_result take(size_t index);

    // For tests: true when the worker read file `index` (known once taken).
    bool read_by_worker(size_t index) const;
    // For tests: returns once the worker has read or passed every file.
    void wait_for_worker() const;

    struct job;

private:
    std::shared_ptr<job> _job;
};

// For tests: while held, the worker starts on no file (those not yet started
// are read by their readers).
void hold_read_ahead_worker(bool held);
// For tests: while set, a reader taking a file first waits until the worker
// has read or passed every file of its list (unless the worker is held).
void let_read_ahead_worker_finish_first(bool first);
