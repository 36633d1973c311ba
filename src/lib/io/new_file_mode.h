#pragma once

#include <sys/types.h>

// Gives a file just made the mode it is to have. A file system that keeps no modes of its own
// (FAT, exFAT, many network shares) refuses the change (EPERM, EOPNOTSUPP), as it gives every
// file the mode its mount says; the new file then keeps that mode, as a file cp makes there
// does. Gives 0, or errno of any other failure.
int set_new_file_mode(int fd, mode_t mode);

// The call that changes the mode (fchmod); a test replaces it to play such a file system.
using mode_change_call = int (*)(int fd, mode_t mode);
extern mode_change_call mode_changer;
