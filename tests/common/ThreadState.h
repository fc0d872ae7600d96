#pragma once

#include <fstream>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

// Whether a thread of this process waits in the kernel, as /proc has it: a
// test can then act while another thread is in a blocking call, instead of
// guessing how long that thread needs to get there. Linux only.

// The calling thread's id, for ThreadSleeps from another thread.
inline pid_t CurrentThreadId()
{
    return static_cast<pid_t>(syscall(SYS_gettid));
}

// True while the thread sleeps (state S: blocked in a wait, interruptibly).
inline bool ThreadSleeps(pid_t thread)
{
    std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
    std::string line;
    std::getline(stat, line);
    // "tid (name) S ...": the name may hold blanks and parentheses itself.
    const std::size_t nameEnd = line.rfind(')');
    return nameEnd != std::string::npos && nameEnd + 2 < line.size() && line[nameEnd + 2] == 'S';
}
