// SPDX-License-Identifier: GPL-3.0-or-later
// Linked only into programs built with -fsanitize=thread.
//
// Qt starts a child process (QProcess) with clone(CLONE_VM | CLONE_VFORK): the child runs on
// the parent's memory and thread-local storage until it calls exec, and GCC 12's ThreadSanitizer
// does not intercept clone. The child's own calls (close, dup2, signal) then go through the
// tool's interceptors as if the parent's thread made them, and after one child process a plain
// hand-over under a mutex and a condition variable is reported as a race (the prefetch of the
// page's photos, once a test had run a program). Here such a clone becomes a fork, which the tool
// knows; the child still only calls exec or exits, and the caller still gets the pidfd it asked
// for.

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <dlfcn.h>
#include <sched.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern "C" int clone(int (*fn)(void*), void* stack, int flags, void* arg, ...) {
    va_list rest;
    va_start(rest, arg);
    void* parentTid = va_arg(rest, void*);
    void* tls = va_arg(rest, void*);
    void* childTid = va_arg(rest, void*);
    va_end(rest);

    const bool sharesMemoryUntilExec = (flags & CLONE_VM) && (flags & CLONE_VFORK) && !(flags & CLONE_THREAD);
    if (sharesMemoryUntilExec) {
        const pid_t pid = fork();
        if (pid == 0) _exit(fn(arg));
        if (pid < 0) return -1;
        if (flags & CLONE_PIDFD) {
            const int fd = int(syscall(SYS_pidfd_open, pid, 0));
            if (fd < 0) {
                const int error = errno;
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
                errno = error;
                return -1;
            }
            *static_cast<int*>(parentTid) = fd;
        }
        return pid;
    }
    using Clone = int (*)(int (*)(void*), void*, int, void*, ...);
    static const Clone next = reinterpret_cast<Clone>(dlsym(RTLD_NEXT, "clone"));
    return next(fn, stack, flags, arg, parentTid, tls, childTid);
}
