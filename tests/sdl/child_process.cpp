/*
 * Starts programs by fork and exec and collects their output and exit status. Spawn and RunToEnd
 * both fork and hand the child to Exec, which never returns. Spawn leaves the child running, for
 * WaitExit or Stop to reap, while RunToEnd waits for it itself. SpawnAndReadLine adds a pipe to
 * Spawn. A child that cannot get as far as its program exits with 127.
 */
#include "tests/sdl/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace koromu {

using namespace std::chrono_literals;

namespace {

// In the child: env on top of the parent's environment, then args in place of the child. It ends
// with the test: a test that dies leaves no server behind to hold its output open.
[[noreturn]] void Exec(const std::vector<std::string>& args, const std::vector<std::string>& env, pid_t parent) {
  // fork clears this setting, so the child must make it itself; it then lasts through execvp.
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != parent) _exit(127);  // the test ended before the line above
  // putenv keeps the pointer, not a copy. That holds here because env stays alive until execvp or
  // _exit.
  for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(127);
}

// A file of the temporary folder, removed when the object goes.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& bytes = "") {
    std::string name = (std::filesystem::temp_directory_path() / "koromu-run-XXXXXX").string();
    // mkstemp fills in the X's within name and creates the file, so runs side by side get
    // different paths.
    const int fd = mkstemp(name.data());
    if (fd >= 0) close(fd);
    path_ = name;
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  ~TemporaryFile() { std::remove(path_.c_str()); }
  // A copy's destructor would remove the file while the other object still uses it.
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const std::string& path() const { return path_; }
  std::string text() const {
    std::ifstream in(path_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::string path_;
};

}  // namespace

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& errorFile) {
  // Taken before the fork, so that the child can tell by getppid whether its parent is still
  // there.
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    if (!errorFile.empty()) {
      const int fd = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd < 0 || dup2(fd, 2) < 0) _exit(127);
    }
    Exec(args, env, parent);
  }
  return pid;
}

std::string SpawnAndReadLine(std::vector<std::string> args, const std::vector<std::string>& env, pid_t* pid,
                             const std::string& errorFile) {
  int fds[2];
  if (pipe(fds) != 0) return "";
  const std::string fd = std::to_string(fds[1]);
  for (std::string& a : args)
    for (auto at = a.find("{fd}"); at != std::string::npos; at = a.find("{fd}")) a.replace(at, 4, fd);
  *pid = Spawn(args, env, errorFile);
  // While this copy of the write end is open, read would never see the end of the pipe after the
  // program closes its own.
  close(fds[1]);
  std::string line;
  // One deadline for the whole line: after 9.5 s the next poll waits at most 500 ms, however
  // slowly the bytes come.
  const auto end = std::chrono::steady_clock::now() + 10s;
  for (char c = 0; c != '\n';) {
    pollfd ready{fds[0], POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) != 1) {
      line.clear();  // never ready
      break;
    }
    if (read(fds[0], &c, 1) != 1) break;
    if (c != '\n') line += c;
  }
  close(fds[0]);
  return line;
}

std::optional<int> WaitExit(pid_t pid, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int status = 0;
    // waitpid gives 0 while the child runs. A result also reaps it, so its status can be had only
    // once. Ended by SIGTERM (15), it gives 143.
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (std::chrono::steady_clock::now() >= end) return std::nullopt;
    std::this_thread::sleep_for(20ms);
  }
}

void Stop(pid_t pid) {
  // A failed fork gives -1, and kill would send the signal to every process it may reach; 0 would
  // mean the test's own group.
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  if (!WaitExit(pid, 2s)) {
    kill(pid, SIGKILL);
    // SIGKILL cannot be caught, so this wait may block; it leaves no zombie.
    waitpid(pid, nullptr, 0);
  }
}

std::string MissingPrograms(const std::vector<std::string>& programs) {
  std::string missing;
  for (const std::string& program : programs)
    if (std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) != 0)
      missing += (missing.empty() ? "" : ", ") + program;
  return missing;
}

Finished RunToEnd(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& input) {
  // Files, not pipes: a child that prints a lot would fill a pipe and hang while the parent sits
  // in waitpid.
  const TemporaryFile in(input), out, err;
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    const int files[3] = {open(in.path().c_str(), O_RDONLY), open(out.path().c_str(), O_WRONLY | O_TRUNC),
                          open(err.path().c_str(), O_WRONLY | O_TRUNC)};
    for (int fd = 0; fd < 3; ++fd)
      if (files[fd] < 0 || dup2(files[fd], fd) < 0) _exit(127);
    Exec(args, env, parent);
  }
  Finished finished;
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid)
    finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  finished.out = out.text();
  finished.err = err.text();
  return finished;
}

}  // namespace koromu
