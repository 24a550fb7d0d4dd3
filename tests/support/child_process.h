/*
 * Runs a program with its output sent to a file in a temporary folder. The constructor starts it,
 * Finish waits and returns the exit code with that file's text, and the destructor terminates a
 * process that is still running.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "core/base/handles.h"
#include "support/temp_folder.h"

namespace tidewell {

inline std::string ContentsOf(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// Another program, running beside the test. It is ended if it outlives this object.
class ChildProcess {
 public:
  struct Outcome {
    DWORD ExitCode = STILL_ACTIVE;
    std::string Output;  // standard output and standard error together
  };

  ChildProcess(const std::filesystem::path& program, const std::wstring& arguments,
               const std::filesystem::path& folder = std::filesystem::current_path()) {
    // TRUE makes the file handle inheritable; together with the TRUE given to CreateProcessW, it
    // lets the child write through it.
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    const OwnedHandle output(CreateFileW(outputPath_.c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                         &inherited, CREATE_ALWAYS, 0, nullptr));
    STARTUPINFOW setup{.cb = sizeof setup,
                       .dwFlags = STARTF_USESTDHANDLES,
                       .hStdOutput = output.get(),
                       .hStdError = output.get()};
    // The quotes keep a program path with spaces in one piece. CreateProcessW may modify its
    // command line, so this must be a writable string.
    std::wstring command = L'"' + program.native() + L"\" " + arguments;
    PROCESS_INFORMATION started;
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(),
                        &setup, &started)) {
      throw std::runtime_error("cannot start " + program.string());
    }
    CloseHandle(started.hThread);
    process_.reset(started.hProcess);
  }
  ~ChildProcess() { TerminateProcess(process_.get(), 1); }

  DWORD Id() const { return GetProcessId(process_.get()); }

  // After a minute the wait gives up: ExitCode is then STILL_ACTIVE and Output holds what was
  // written so far.
  Outcome Finish() const {
    constexpr DWORD kPatienceMs = 60'000;
    WaitForSingleObject(process_.get(), kPatienceMs);
    Outcome outcome{.Output = ContentsOf(outputPath_)};
    GetExitCodeProcess(process_.get(), &outcome.ExitCode);
    return outcome;
  }

 private:
  // Declared first because outputPath_ is built from it, and so destroyed last, after the process
  // handle is closed.
  TempFolder scratch_;
  std::filesystem::path outputPath_ = scratch_ / "output";
  OwnedHandle process_;
};

}  // namespace tidewell
