// A rename moves a folder and rewrites rows in several stores, so the process can die between
// any two of its steps. Each test run kills a child process at one step after another and checks
// what the next start makes of the data: reachable under one of the two names, and renamable.
// Linux forks the child; Windows, which cannot fork, starts this test program again to run the
// one rename (RenameCrashTest.ChildRename) and kills it from inside with TerminateProcess.
#ifdef _WIN32
#include <windows.h>

#else
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <functional>

#include "base/steps.h"
#include "byte_arrays.h"
#include "call_helpers.h"

using coffrely::Json;
namespace fs = std::filesystem;

namespace {

Json incomeEntry(const Json& stream, const std::string& name, const std::vector<std::string>& paths) {
  return Json{{"name", name},         {"incomeStreamId", stream["id"]}, {"monthYear", "04/25"},
              {"sourceType", "cash"}, {"taxStatus", "non_taxed"},       {"amount", 500},
              {"directories", paths}};
}

Json callOn(coffrely::App& app, const std::string& method, const std::vector<Json>& args) {
  return Json::parse(coffrely::callMethod(app, method, Json(args).dump()));
}

// One rename, and how to see which of its two names the data is reachable under.
struct KilledRename {
  std::string what, from, to;
  std::function<void(coffrely::App&, const std::string& from, const std::string& to)> rename;
  // The name the stores now show (fails the test when neither or both).
  std::function<std::string(coffrely::App&)> shownName;
  // Checks that every record and file of the seed reads back under that name.
  std::function<void(coffrely::App&, const std::string& name)> readsBack;
};

#ifdef _WIN32
// The exit status of a child killed at its step (Linux's status of a SIGKILL).
constexpr UINT kKilledStatus = 137;
#endif
int dieAtStep = 0;
int stepsTaken = 0;
void dieAtTheChosenStep(std::string_view) {
#ifdef _WIN32
  if (++stepsTaken == dieAtStep) ::TerminateProcess(::GetCurrentProcess(), kKilledStatus);
#else
  if (++stepsTaken == dieAtStep) ::raise(SIGKILL);
#endif
}

// The child's part: the rename on `dataDir`, killed at its `step`-th durable step.
[[noreturn]] void renameUntilKilled(const fs::path& dataDir, int step, const KilledRename& r) {
  coffrely::App app;
  app.startup(nullptr, dataDir);
  dieAtStep = step;
  coffrely::setStepHook(dieAtTheChosenStep);
  try {
    r.rename(app, r.from, r.to);
  } catch (...) {
    std::_Exit(2);
  }
  std::_Exit(0);
}

#ifdef _WIN32
// Runs `r` in a child process on `dataDir` that is killed at its `step`-th durable step.
// Returns false when the rename ran to its end first (there are fewer steps).
bool killedAtStep(const fs::path& dataDir, int step, const KilledRename& r) {
  ::SetEnvironmentVariableW(L"COFFRELY_CRASH_DIR", dataDir.c_str());
  ::SetEnvironmentVariableA("COFFRELY_CRASH_STEP", std::to_string(step).c_str());
  ::SetEnvironmentVariableA("COFFRELY_CRASH_RENAME", r.what.c_str());
  wchar_t self[MAX_PATH];
  ::GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring command = L"\"" + std::wstring(self) + L"\" --gtest_filter=RenameCrashTest.ChildRename";
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE quiet = ::CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = quiet;
  startup.hStdError = quiet;
  PROCESS_INFORMATION child{};
  const bool started =
      ::CreateProcessW(self, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &child);
  ::CloseHandle(quiet);
  ::SetEnvironmentVariableW(L"COFFRELY_CRASH_DIR", nullptr);
  if (!started) {
    ADD_FAILURE() << "could not start the child";
    return false;
  }
  ::WaitForSingleObject(child.hProcess, INFINITE);
  DWORD status = 1;
  ::GetExitCodeProcess(child.hProcess, &status);
  ::CloseHandle(child.hThread);
  ::CloseHandle(child.hProcess);
  if (status == kKilledStatus) return true;
  EXPECT_EQ(status, 0u) << "the rename failed at no step";
  return false;
}
#else
// Runs `r` in a child process on `dataDir` that is killed at its `step`-th durable step.
// Returns false when the rename ran to its end first (there are fewer steps).
bool killedAtStep(const fs::path& dataDir, int step, const KilledRename& r) {
  const pid_t pid = ::fork();
  if (pid == 0) renameUntilKilled(dataDir, step, r);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the rename failed at no step";
  return false;
}
#endif

const std::string kPdf = "statement \x01\xff";

// Alice: an account with a transaction and a statement file, a card with a statement file, an
// income stream with an entry and its file.
void seed(const fs::path& dataDir) {
  coffrely::App app;
  app.startup(nullptr, dataDir);
  callOn(app, "CreateProfile", {Json{{"name", "Alice"}}});
  callOn(app, "CreateBankAccount", {"Alice", Json{{"name", "HDFC"}, {"bank", "HDFC"}, {"type", "savings"}}});
  callOn(app, "CreateCreditCard",
         {"Alice", Json{{"name", "Visa"}, {"bank", "SBI"}, {"type", "visa"}, {"billingDay", 5}}});
  callOn(app, "CreateAccountTransaction",
         {"Alice", "HDFC",
          Json{{"entityId", "HDFC"}, {"type", "debit"}, {"amount", 5}, {"date", "2025-01-02"}, {"receiver", "Shop"}}});
  for (const std::string entity : {"HDFC", "Visa"}) {
    std::string file = callOn(app, "SaveAccountStatementAttachment",
                              {"Alice", entity, "2025-01-01", "2025-01-31", "s.pdf", bytesOf(kPdf + entity)});
    callOn(app, "CreateAccountStatement",
           {"Alice", entity, Json{{"entityId", entity}, {"startMonthYear", "01/25"}, {"filePath", file}}});
  }
  Json stream =
      callOn(app, "CreateIncomeStream",
             {Json{{"profileId", "Alice"}, {"name", "Salary"}, {"sourceType", "cash"}, {"taxStatus", "taxed"}}});
  std::string slip = callOn(app, "SaveIncomeAttachment", {"Alice", "Salary", "2025", "slip.pdf", bytesOf(kPdf)});
  callOn(app, "CreateIncomeEntry", {"Alice", incomeEntry(stream, "April", {slip})});
  app.shutdown();
}

std::string onlyOneOf(const Json& list, const std::string& from, const std::string& to) {
  std::vector<std::string> found;
  for (const auto& item : list) {
    if (item["name"] == from || item["name"] == to) found.push_back(item["name"]);
  }
  EXPECT_EQ(found.size(), 1u) << list.dump();
  return found.empty() ? "" : found[0];
}

void statementReadsBack(coffrely::App& app, const std::string& profile, const std::string& entity,
                        const std::string& content) {
  const Json list = callOn(app, "ListAccountStatements", {profile, entity});
  ASSERT_EQ(list.size(), 1u) << profile << "/" << entity;
  EXPECT_EQ(callOn(app, "ReadAccountStatementAttachment", {list[0]["filePath"]}), base64Of(content))
      << list[0]["filePath"];
}

void incomeReadsBack(coffrely::App& app, const std::string& profile) {
  const Json entries = callOn(app, "ListIncomeEntries", {profile, "", ""});
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(callOn(app, "ReadIncomeAttachment", {entries[0]["directories"][0]}), base64Of(kPdf))
      << entries[0]["directories"][0];
}

Json findNamed(const Json& list, const std::string& name) {
  for (const auto& item : list) {
    if (item["name"] == name) return item;
  }
  return Json();
}

std::vector<KilledRename> killedRenames() {
  auto everythingReadsBack = [](coffrely::App& app, const std::string& profile) {
    EXPECT_EQ(callOn(app, "ListAccountTransactions", {profile, "HDFC"}).size(), 1u);
    statementReadsBack(app, profile, "HDFC", kPdf + "HDFC");
    statementReadsBack(app, profile, "Visa", kPdf + "Visa");
    incomeReadsBack(app, profile);
  };
  return {
      {"profile", "Alice", "Bob",
       [](coffrely::App& app, const std::string& from, const std::string& to) {
         callOn(app, "RenameProfile", {from, to});
       },
       [](coffrely::App& app) { return onlyOneOf(callOn(app, "ListProfiles", {}), "Alice", "Bob"); },
       [=](coffrely::App& app, const std::string& name) {
         everythingReadsBack(app, name);
         EXPECT_EQ(callOn(app, "ListIncomeStreams", {name})[0]["profileId"], name);
       }},
      {"bank account", "HDFC", "HDFC2",
       [](coffrely::App& app, const std::string& from, const std::string& to) {
         Json account = findNamed(callOn(app, "ListBankAccounts", {"Alice"}), from);
         account["name"] = to;
         callOn(app, "UpdateBankAccount", {"Alice", account});
       },
       [](coffrely::App& app) { return onlyOneOf(callOn(app, "ListBankAccounts", {"Alice"}), "HDFC", "HDFC2"); },
       [](coffrely::App& app, const std::string& name) {
         EXPECT_EQ(callOn(app, "ListAccountTransactions", {"Alice", name}).size(), 1u);
         statementReadsBack(app, "Alice", name, kPdf + "HDFC");
       }},
      {"credit card", "Visa", "Visa2",
       [](coffrely::App& app, const std::string& from, const std::string& to) {
         Json card = findNamed(callOn(app, "ListCreditCards", {"Alice"}), from);
         card["name"] = to;
         callOn(app, "UpdateCreditCard", {"Alice", card});
       },
       [](coffrely::App& app) { return onlyOneOf(callOn(app, "ListCreditCards", {"Alice"}), "Visa", "Visa2"); },
       [](coffrely::App& app, const std::string& name) { statementReadsBack(app, "Alice", name, kPdf + "Visa"); }},
      {"income stream", "Salary", "Pay",
       [](coffrely::App& app, const std::string& from, const std::string& to) {
         Json stream = findNamed(callOn(app, "ListIncomeStreams", {"Alice"}), from);
         stream["name"] = to;
         callOn(app, "UpdateIncomeStream", {stream});
       },
       [](coffrely::App& app) { return onlyOneOf(callOn(app, "ListIncomeStreams", {"Alice"}), "Salary", "Pay"); },
       [](coffrely::App& app, const std::string& name) {
         incomeReadsBack(app, "Alice");
         const std::string path = callOn(app, "ListIncomeEntries", {"Alice", "", ""})[0]["directories"][0];
         EXPECT_TRUE(path.starts_with("profiles/Alice/income/" + name + "/")) << path;
       }},
  };
}

}  // namespace

// The process is killed after each durable step of each rename in turn; the next start must find
// the data under one of the two names, everything reading back, and a further rename working.
TEST(RenameCrashTest, EveryRenameIsRecoverableAtEveryKillPoint) {
  TempDir seeded;
  seed(seeded.path());
  for (const auto& r : killedRenames()) {
    int step = 1;
    for (bool killed = true; killed; ++step) {
      SCOPED_TRACE(r.what + " killed at step " + std::to_string(step));
      TempDir dir;
      // Into a new folder: mingw's library cannot copy a tree into one that exists.
      const fs::path data = dir / "data";
      fs::copy(seeded.path(), data, fs::copy_options::recursive);
      killed = killedAtStep(data, step, r);

      coffrely::App app;
      app.startup(nullptr, data);
      const std::string name = r.shownName(app);
      if (name.empty()) break;
      if (!killed) {
        EXPECT_EQ(name, r.to);
      }
      r.readsBack(app, name);
      try {
        r.rename(app, name, r.from + "3");
      } catch (const std::exception& e) {
        ADD_FAILURE() << "renaming " << name << " again: " << e.what();
      }
      r.readsBack(app, r.from + "3");
      app.shutdown();
      ASSERT_LT(step, 40) << "the rename never ran to its end";
    }
    EXPECT_GE(step - 2, 3) << r.what << ": too few kill points";
  }
}

#ifdef _WIN32
// The child of killedAtStep on Windows: does nothing unless started by it.
TEST(RenameCrashTest, ChildRename) {
  const wchar_t* dir = _wgetenv(L"COFFRELY_CRASH_DIR");
  if (!dir) GTEST_SKIP() << "run only as the child of EveryRenameIsRecoverableAtEveryKillPoint";
  const std::string what = std::getenv("COFFRELY_CRASH_RENAME");
  for (const auto& r : killedRenames()) {
    if (r.what == what) renameUntilKilled(fs::path(dir), std::atoi(std::getenv("COFFRELY_CRASH_STEP")), r);
  }
  FAIL() << "no rename called " << what;
}
#endif
