#pragma once

#include <string>
#include <vector>

// Another program run to its end, as a script would run it: its exit status and everything
// it wrote.
struct process_result {
    int status = -1;  // the exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Runs `arguments` (the program's path first) with this process's environment minus the
// variables named in `unset`, and waits for it.
process_result run_process(const std::vector<std::string>& arguments,
                           const std::vector<std::string>& unset = {});
