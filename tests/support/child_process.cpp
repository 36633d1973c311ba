/*
 * Runs a program as a child process and collects its output, its error output and its exit status.
 * The arguments and a filtered environment are prepared before the fork; the child then points its
 * standard streams at two pipes and becomes the program. The parent reads both pipes to their end
 * and only then waits for the child.
 */
#include "support/child_process.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace {

// A variable is dropped when its whole name, up to the first '=', is in the list; a longer name
// with the same beginning is kept.
std::vector<std::string> environment_without(const std::vector<std::string>& unset) {
    std::vector<std::string> kept;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        if (std::find(unset.begin(), unset.end(), name) == unset.end()) {
            kept.push_back(text);
        }
    }
    return kept;
}

// Builds the null-terminated array that execve takes. The pointers lead into the given strings,
// which must stay alive and unchanged while the array is in use.
std::vector<char*> pointers_to(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (auto& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Reads both pipes until the child has closed them, so that neither can fill up and stall it.
void drain(int out_fd, int err_fd, process_result& result) {
    pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open_pipes = 2;
    char buffer[4096];
    while (open_pipes > 0) {
        if (::poll(fds, 2, -1) < 0) {
            throw std::runtime_error("poll failed");
        }
        for (int i = 0; i < 2; ++i) {
            // Any event counts, not just POLLIN, because a closed pipe may report a hang-up alone;
            // the read then returns 0 and ends that pipe.
            if (fds[i].fd >= 0 && fds[i].revents != 0) {
                const ssize_t count = ::read(fds[i].fd, buffer, sizeof buffer);
                if (count > 0) {
                    sinks[i]->append(buffer, static_cast<std::size_t>(count));
                } else {
                    ::close(fds[i].fd);
                    // poll skips entries with a negative descriptor, so the other pipe can be read
                    // on alone.
                    fds[i].fd = -1;
                    --open_pipes;
                }
            }
        }
    }
}

}  // namespace

process_result run_process(const std::vector<std::string>& arguments,
                           const std::vector<std::string>& unset) {
    std::vector<std::string> args = arguments;
    std::vector<std::string> env = environment_without(unset);
    std::vector<char*> argv = pointers_to(args);
    std::vector<char*> envp = pointers_to(env);
    int out_pipe[2];
    int err_pipe[2];
    if (::pipe(out_pipe) != 0 || ::pipe(err_pipe) != 0) {
        throw std::runtime_error("pipe failed");
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out_pipe[1], STDOUT_FILENO);
        ::dup2(err_pipe[1], STDERR_FILENO);
        // The copies made by dup2 stay open as the standard streams, so the four originals are no
        // longer needed.
        for (int fd : {out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) {
            ::close(fd);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(out_pipe[1]);
    ::close(err_pipe[1]);
    // The parent has closed its write ends above; while it held them, the pipes would never report
    // their end and drain would not return.
    process_result result;
    drain(out_pipe[0], err_pipe[0], result);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal has no exit code and gives -1. 127 can mean that execve failed, as
    // the child then leaves with that code.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
