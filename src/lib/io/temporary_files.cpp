#include "lib/io/temporary_files.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/random.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace {

constexpr std::array stop_signals = {SIGINT, SIGTERM, SIGHUP};

// The names of the named temporaries that exist, where a signal handler can read them: fixed
// buffers, each taken and published through a lock-free state, so the handler reads only a
// whole name. A program has at most a few at once (the output and a backup); a name that finds
// no free slot is simply not removed on a stop.
enum slot_state : int { free_slot, being_written, published };
struct remembered_name {
    std::atomic<int> state{free_slot};
    std::array<char, 4096> name{};
};
std::array<remembered_name, 4> remembered;
static_assert(std::atomic<int>::is_always_lock_free);

void remember(const std::string& name) {
    for (auto& slot : remembered) {
        int expected = free_slot;
        if (name.size() < slot.name.size() &&
            slot.state.compare_exchange_strong(expected, being_written)) {
            std::memcpy(slot.name.data(), name.c_str(), name.size() + 1);
            slot.state.store(published);
            return;
        }
    }
}

void forget(const std::string& name) {
    for (auto& slot : remembered) {
        if (slot.state.load() == published && name == slot.name.data()) {
            slot.state.store(free_slot);
            return;
        }
    }
}

extern "C" void remove_and_end(int signal_number) {
    for (auto& slot : remembered) {
        if (slot.state.load() == published) {
            ::unlink(slot.name.data());
        }
    }
    // The handler was installed to be reset on entry: the signal, raised again, ends the
    // program as it would have without the handler once this returns.
    ::raise(signal_number);
}

// Six letters or digits, fresh for each name tried.
std::string random_suffix() {
    static constexpr char letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::array<unsigned char, 6> random{};
    if (::getrandom(random.data(), random.size(), 0) != static_cast<ssize_t>(random.size())) {
        // Without the kernel's random bytes the names still differ between tries and processes.
        static unsigned counter = 0;
        const unsigned seed = static_cast<unsigned>(::getpid()) * 2654435761u + ++counter * 40503u;
        for (std::size_t i = 0; i < random.size(); ++i) {
            random[i] = static_cast<unsigned char>(seed >> (i * 5));
        }
    }
    std::string suffix;
    for (const unsigned char byte : random) {
        suffix += letters[byte % (sizeof letters - 1)];
    }
    return suffix;
}

std::string descriptor_path(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

// Gives the unnamed file a name: through /proc, which any user may, or, without /proc, by
// its descriptor, which needs a privilege.
int link_descriptor(int fd, const std::string& name) {
    if (::linkat(AT_FDCWD, descriptor_path(fd).c_str(), AT_FDCWD, name.c_str(),
                 AT_SYMLINK_FOLLOW) == 0) {
        return 0;
    }
    if (errno != ENOENT) {
        return -1;
    }
    return ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
}

}  // namespace

std::string folder_of(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string short_temporary_pattern(const std::string& target) {
    return folder_of(target) + "/.hmk-XXXXXX";
}

stop_signals_held::stop_signals_held() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal_number : stop_signals) {
        sigaddset(&held, signal_number);
    }
    ::pthread_sigmask(SIG_BLOCK, &held, &before_);
}

stop_signals_held::~stop_signals_held() {
    ::pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

int make_named_temporary(std::string& pattern) {
    const stop_signals_held held;
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd >= 0) {
        remember(pattern);
    }
    return fd;
}

void keep_named_file(const std::string& name) {
    const stop_signals_held held;
    forget(name);
}

bool rename_named_temporary(const std::string& name, const std::string& target) {
    const stop_signals_held held;
    if (::rename(name.c_str(), target.c_str()) != 0) {
        return false;
    }
    forget(name);
    return true;
}

void remove_named_temporary(const std::string& name) {
    const stop_signals_held held;
    const int error = errno;
    ::unlink(name.c_str());
    forget(name);
    errno = error;
}

int make_unnamed_temporary(const std::string& folder, mode_t mode) {
#ifdef O_TMPFILE
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    if (fd < 0) {
        return -1;
    }
    // Without /proc only a privileged process could name it at the end: a named temporary is
    // the surer way then.
    if (::access(descriptor_path(fd).c_str(), F_OK) != 0 && ::geteuid() != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
#else
    (void)folder;
    (void)mode;
    errno = EOPNOTSUPP;
    return -1;
#endif
}

unnamed_temporary_call unnamed_temporary_maker = make_unnamed_temporary;

bool link_unnamed_temporary(int fd, const std::string& target) {
    const stop_signals_held held;
    // A link never replaces a file, so the name is a fresh one beside the target, and only a
    // rename puts the file in the target's place. Both happen before a stop signal is let in.
    // The name is short, so that it fits wherever the target's name does.
    const std::string pattern = short_temporary_pattern(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = pattern.substr(0, pattern.size() - 6) + random_suffix();
        if (link_descriptor(fd, name) != 0) {
            if (errno == EEXIST) {
                continue;
            }
            return false;
        }
        // A thread that does not hold the signals back (one of Qt's) may still take one now.
        remember(name);
        const bool renamed = ::rename(name.c_str(), target.c_str()) == 0;
        const int error = errno;
        if (!renamed) {
            ::unlink(name.c_str());
        }
        forget(name);
        errno = error;
        return renamed;
    }
    errno = EEXIST;
    return false;
}

bool name_unnamed_temporary(int fd, const std::string& name) {
    return link_descriptor(fd, name) == 0;
}

void remove_temporaries_when_stopped() {
    for (const int signal_number : stop_signals) {
        struct sigaction before {};
        if (::sigaction(signal_number, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = remove_and_end;
        // The flag is the top bit of the int the field holds.
        action.sa_flags = static_cast<int>(SA_RESETHAND);
        sigemptyset(&action.sa_mask);
        for (const int other : stop_signals) {
            sigaddset(&action.sa_mask, other);
        }
        ::sigaction(signal_number, &action, nullptr);
    }
}
