#pragma once

#include <functional>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs `body` in a forked child that has given up root's rights (user and
// group "nobody", 65534) when the test runs as root and `dropRoot` is set,
// so that permission bits count. Returns the child's exit status: body's
// result, or 100 when the rights could not be given up. Only the forking thread lives on in the
// child: `body` must not need the others (no event loop, no writer thread
// of the parent's).
inline int RunInChild(const std::function<int()>& body, bool dropRoot = true)
{
    const pid_t child = fork();
    if (child < 0)
        return 101;
    if (child == 0) {
        if (dropRoot && getuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            _exit(100);
        _exit(body());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return 102;
    return WEXITSTATUS(status);
}

// The user and group the unprivileged child runs as.
inline uid_t UnprivilegedUser()
{
    return getuid() == 0 ? 65534 : getuid();
}
inline gid_t UnprivilegedGroup()
{
    return getuid() == 0 ? 65534 : getgid();
}
