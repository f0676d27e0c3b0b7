// Starts a program as a process of its own for the benchmarks that measure programs from outside: the
// arguments and the environment as given, its standard output and error to /dev/null.
//
//   const pid_t pid = bench::SpawnQuietly({exe, "--root", root}, env);
//   if (pid == 0) ... // it did not start
#pragma once

#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>

namespace bench {

// The process id, 0 when the program could not be started.
inline pid_t SpawnQuietly(const std::vector<std::string> &argv, const std::vector<std::string> &env) {
    std::vector<char *> args, envp;
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string &e : env)
        envp.push_back(const_cast<char *>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : 0;
}

} // namespace bench
