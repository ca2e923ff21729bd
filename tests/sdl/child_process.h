#pragma once
// Programs a test starts beside the game: started with extra environment, waited for, stopped.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace koromu {

// The child gets the parent's environment with these NAME=VALUE entries on top; its standard
// error goes to errorFile unless that is empty.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& errorFile = "");

// For a program that writes one line to a file descriptor it is given once it is ready: every
// "{fd}" in args stands for that descriptor. The line without its end, or "" when the program
// closed the descriptor first or wrote no whole line within ten seconds. Its standard error goes
// to errorFile unless that is empty.
std::string SpawnAndReadLine(std::vector<std::string> args, const std::vector<std::string>& env, pid_t* pid,
                             const std::string& errorFile = "");

// The exit status (128 + signal when killed), or nothing while it runs on.
std::optional<int> WaitExit(pid_t pid, std::chrono::milliseconds timeout);

// SIGTERM, and SIGKILL when that has not ended it within two seconds.
void Stop(pid_t pid);

// What a program run to its end printed, and how it ended (128 + signal when killed).
struct Finished {
  int status = -1;
  std::string out, err;
};

// Those of these programs that are not on the path, separated by commas; "" when all are.
std::string MissingPrograms(const std::vector<std::string>& programs);

// Runs args with the environment as Spawn gives it and input on standard input, and waits.
Finished RunToEnd(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                  const std::string& input = "");

}  // namespace koromu
