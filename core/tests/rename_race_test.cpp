// Renames of accounts, cards, income streams and profiles race against writes and imports from
// several threads and several processes (each process with its own App, as `coffrely call` runs).
// Every write answered OK must be found under the record's final name; a write that lost the
// race must fail with a clear "not found" text, never answer OK into a folder nobody owns.
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <set>
#include <thread>

#include "call_helpers.h"

using coffrely::Json;
namespace fs = std::filesystem;

namespace {

// What one writer saw: the tags of writes answered OK, and every failure that is not the
// expected answer to a write by a name that was just renamed away.
struct Seen {
  std::vector<std::string> ok;
  std::vector<std::string> unexpected;
};

bool isStaleNameAnswer(const std::string& error) { return error.find("not found") != std::string::npos; }

Json callOn(coffrely::App& app, const std::string& method, const Json& args) {
  return Json::parse(coffrely::callMethod(app, method, args.dump()));
}

// One kind of record that is renamed while others write into it.
struct Race {
  std::string what;
  // The name writers should use now, looked up afresh (a stale one is the point of the race).
  std::function<std::string(coffrely::App&)> currentName;
  // One write by that name, tagged; throws when refused.
  std::function<void(coffrely::App&, const std::string& name, const std::string& tag)> write;
  // One rename to the name of round i.
  std::function<void(coffrely::App&, int round)> rename;
  // The tags readable under the final name, found the way the page finds them.
  std::function<std::set<std::string>(coffrely::App&)> stored;
};

void writeLoop(coffrely::App& app, const Race& race, const std::string& who, int writes, Seen& seen) {
  for (int i = 0; i < writes; ++i) {
    const std::string tag = who + "-" + std::to_string(i);
    try {
      race.write(app, race.currentName(app), tag);
      seen.ok.push_back(tag);
    } catch (const std::exception& e) {
      if (!isStaleNameAnswer(e.what())) seen.unexpected.push_back(tag + ": " + e.what());
    }
  }
}

Json row(const std::string& tag) {
  return Json{{"entityId", "acc-1"},  {"type", "debit"},    {"amount", 10},
              {"date", "2025-01-05"}, {"receiver", "Shop"}, {"description", tag}};
}

std::string entityNamed(coffrely::App& app, const std::string& method, const std::string& profile) {
  return callOn(app, method, Json::array({profile})).at(0)["name"];
}

}  // namespace

class RenameRaceTest : public AppTest {
 protected:
  static constexpr int kProcesses = 3;
  static constexpr int kThreads = 3;
  static constexpr int kWrites = 25;
  static constexpr int kRenames = 12;

  // Children are forked before the parent starts a thread; each writes its OK tags and its
  // unexpected failures down a pipe, one a line.
  void run(const Race& race) {
    struct Child {
      pid_t pid;
      int fd;
    };
    std::vector<Child> children;
    for (int p = 0; p < kProcesses; ++p) {
      int fds[2];
      ASSERT_EQ(pipe(fds), 0);
      pid_t pid = fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        close(fds[0]);
        coffrely::App child;
        child.startup(nullptr, dir.path());
        Seen seen;
        writeLoop(child, race, "p" + std::to_string(p), kWrites, seen);
        std::string out;
        for (const auto& t : seen.ok) out += "+" + t + "\n";
        for (const auto& t : seen.unexpected) out += "!" + t + "\n";
        for (std::size_t done = 0; done < out.size();) {
          ssize_t n = ::write(fds[1], out.data() + done, out.size() - done);
          if (n <= 0) _exit(2);
          done += static_cast<std::size_t>(n);
        }
        _exit(0);
      }
      close(fds[1]);
      children.push_back({pid, fds[0]});
    }

    std::vector<Seen> seen(kThreads);
    std::vector<std::string> renameFailures;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] { writeLoop(app, race, "t" + std::to_string(t), kWrites, seen[t]); });
    }
    threads.emplace_back([&] {
      for (int round = 1; round <= kRenames; ++round) {
        try {
          race.rename(app, round);
        } catch (const std::exception& e) {
          renameFailures.push_back(e.what());
        }
      }
    });
    for (auto& th : threads) th.join();

    Seen all;
    for (auto& s : seen) {
      all.ok.insert(all.ok.end(), s.ok.begin(), s.ok.end());
      all.unexpected.insert(all.unexpected.end(), s.unexpected.begin(), s.unexpected.end());
    }
    for (const auto& child : children) {
      std::string text;
      char buf[4096];
      for (ssize_t n; (n = read(child.fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
      close(child.fd);
      int status = 0;
      waitpid(child.pid, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << race.what << ": a writing process died";
      std::size_t start = 0;
      for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = text.substr(start + 1, end - start - 1);
        (text[start] == '+' ? all.ok : all.unexpected).push_back(line);
      }
    }

    EXPECT_TRUE(renameFailures.empty()) << race.what << ": " << renameFailures.front();
    EXPECT_TRUE(all.unexpected.empty()) << race.what << ": " << all.unexpected.size() << " writes failed unclearly, "
                                        << "the first: " << all.unexpected.front();
    const std::set<std::string> stored = race.stored(app);
    std::vector<std::string> lost;
    for (const auto& tag : all.ok) {
      if (!stored.count(tag)) lost.push_back(tag);
    }
    EXPECT_TRUE(lost.empty()) << race.what << ": " << lost.size() << " of " << all.ok.size()
                              << " writes answered OK are not under the final name, the first: " << lost.front();
    // The race means nothing if every write lost it.
    EXPECT_GT(all.ok.size(), 0u) << race.what;
  }

  // Every entity folder of the profile belongs to a listed account or card.
  void expectNoOrphanEntityFolders(const std::string& profile) {
    std::set<std::string> owned;
    for (const auto& a : call("ListBankAccounts", {profile})) owned.insert(a["name"].get<std::string>());
    for (const auto& c : call("ListCreditCards", {profile})) owned.insert(c["name"].get<std::string>());
    const fs::path accountDir = dir.path() / "profiles" / profile / "account";
    for (const auto& entry : fs::directory_iterator(accountDir)) {
      if (entry.is_directory()) {
        EXPECT_TRUE(owned.count(entry.path().filename().string())) << entry.path();
      }
    }
  }
};

TEST_F(RenameRaceTest, WritesAndImportsDuringAccountAndCardRenamesAreNeverLost) {
  for (const std::string kind : {"bank", "card"}) {
    const bool bank = kind == "bank";
    const std::string list = bank ? "ListBankAccounts" : "ListCreditCards";
    const std::string update = bank ? "UpdateBankAccount" : "UpdateCreditCard";
    Json created =
        bank ? call("CreateBankAccount", {"Guest", Json{{"name", "Bank0"}, {"bank", "HDFC"}, {"type", "savings"}}})
             : call("CreateCreditCard",
                    {"Guest", Json{{"name", "Card0"}, {"bank", "SBI"}, {"type", "visa"}, {"billingDay", 5}}});
    Race race;
    race.what = kind + " rename";
    race.currentName = [list](coffrely::App& a) { return entityNamed(a, list, "Guest"); };
    race.write = [](coffrely::App& a, const std::string& name, const std::string& tag) {
      if (tag.back() == '0') {
        // Every tenth write is a small import.
        Json rows = Json::array();
        for (int i = 0; i < 50; ++i) rows.push_back(row(tag + "." + std::to_string(i)));
        Json result = callOn(a, "BulkCreateAccountTransactions", {"Guest", name, rows});
        if (result["created"].size() != 50) throw std::runtime_error("import created " + result["created"].dump());
      }
      callOn(a, "CreateAccountTransaction", {"Guest", name, row(tag)});
    };
    race.rename = [&, update, list, kind](coffrely::App& a, int round) {
      Json record = callOn(a, list, Json::array({"Guest"})).at(0);
      record["name"] = (kind == "bank" ? "Bank" : "Card") + std::to_string(round);
      callOn(a, update, {"Guest", record});
    };
    race.stored = [list](coffrely::App& a) {
      std::set<std::string> tags;
      const std::string name = entityNamed(a, list, "Guest");
      for (const auto& t : callOn(a, "ListAccountTransactions", {"Guest", name})) {
        const std::string d = t["description"];
        // An import's rows count as its tag: all of them or the write was not answered OK.
        tags.insert(d.substr(0, d.find('.')));
      }
      return tags;
    };
    run(race);
    expectNoOrphanEntityFolders("Guest");
    call(bank ? "DeleteBankAccount" : "DeleteCreditCard", {"Guest", created["id"]});
  }
}

TEST_F(RenameRaceTest, AttachmentsSavedDuringStreamRenamesStayInTheStreamsFolder) {
  call("CreateIncomeStream",
       {Json{{"profileId", "Guest"}, {"name", "Salary0"}, {"sourceType", "cash"}, {"taxStatus", "taxed"}}});
  Race race;
  race.what = "stream rename";
  race.currentName = [](coffrely::App& a) { return entityNamed(a, "ListIncomeStreams", "Guest"); };
  race.write = [](coffrely::App& a, const std::string& name, const std::string& tag) {
    Json stream;
    for (const auto& s : callOn(a, "ListIncomeStreams", Json::array({"Guest"}))) stream = s;
    if (stream["name"] != name) throw std::runtime_error("stream not found");
    Json bytes = Json::array({1, 2, 3});
    std::string path = callOn(a, "SaveIncomeAttachment", {"Guest", name, "2025", tag + ".pdf", bytes});
    callOn(a, "CreateIncomeEntry",
           {"Guest", Json{{"name", tag},
                          {"incomeStreamId", stream["id"]},
                          {"monthYear", "04/25"},
                          {"sourceType", "cash"},
                          {"taxStatus", "taxed"},
                          {"amount", 1},
                          {"directories", {path}}}});
  };
  race.rename = [](coffrely::App& a, int round) {
    Json stream = callOn(a, "ListIncomeStreams", Json::array({"Guest"})).at(0);
    stream["name"] = "Salary" + std::to_string(round);
    callOn(a, "UpdateIncomeStream", Json::array({stream}));
  };
  race.stored = [](coffrely::App& a) {
    // An entry counts when its file reads back from the stream's current folder.
    std::set<std::string> tags;
    const std::string folder = "Salary" + std::to_string(kRenames);
    for (const auto& e : callOn(a, "ListIncomeEntries", {"Guest", "", ""})) {
      const std::string path = e["directories"].at(0);
      if (path.find("/" + folder + "/") == std::string::npos) continue;
      try {
        callOn(a, "ReadIncomeAttachment", Json::array({path}));
        tags.insert(e["name"].get<std::string>());
      } catch (const std::exception&) {
      }
    }
    return tags;
  };
  run(race);
}

TEST_F(RenameRaceTest, WritesDuringProfileRenamesAreNeverLost) {
  call("CreateProfile", {Json{{"name", "Home0"}}});
  auto homeName = [](coffrely::App& a) {
    for (const auto& p : callOn(a, "ListProfiles", Json::array())) {
      const std::string name = p["name"];
      if (name.rfind("Home", 0) == 0) return name;
    }
    return std::string("Home?");
  };
  Race race;
  race.what = "profile rename";
  race.currentName = homeName;
  race.write = [](coffrely::App& a, const std::string& name, const std::string& tag) {
    callOn(a, "CreateExpense",
           {name, Json{{"date", "2025-01-05"}, {"amount", 5}, {"accountId", "cash"}, {"description", tag}}});
  };
  race.rename = [homeName](coffrely::App& a, int round) {
    callOn(a, "RenameProfile", {homeName(a), "Home" + std::to_string(round)});
  };
  race.stored = [homeName](coffrely::App& a) {
    std::set<std::string> tags;
    for (const auto& e : callOn(a, "ListExpenses", {homeName(a), "", ""}))
      tags.insert(e["description"].get<std::string>());
    return tags;
  };
  run(race);
  // No folder of a profile that is not listed.
  std::set<std::string> listed;
  for (const auto& p : call("ListProfiles")) listed.insert(p["name"].get<std::string>());
  for (const auto& entry : fs::directory_iterator(dir.path() / "profiles")) {
    EXPECT_TRUE(listed.count(entry.path().filename().string())) << entry.path();
  }
}
