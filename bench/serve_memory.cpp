// What local web mode keeps after a page has been used for a while: a hundred large answers
// (an account of 100,000 transactions listed), asked for on four connections at once so several
// serving threads build them, then the resident size with the server still running, against
// twice its idle size plus the largest answer.
#include <malloc.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/methods.h"
#include "core_host.h"
#include "harness.h"
#include "loopback.h"
#include "serve.h"
#include "synthetic.h"

namespace {
namespace fs = std::filesystem;
using namespace bench::loopback;

constexpr int kConnections = 4;
constexpr int kCallsEach = 25;
constexpr std::size_t kRows = 100000;

bench::RegisterMemory serveMemory(
    [] {
      return bench::MemoryComparison{
          .name = "local web mode after 100 large answers: RSS",
          .baselineName = "idle RSS twice + the largest answer",
          .goalRatio = 1.0,
          .measure = [](const std::function<void()>& mark) -> std::size_t {
            char pattern[] = "/tmp/coffrely-bench-serve-memory-XXXXXX";
            const fs::path dataDir = ::mkdtemp(pattern);
            std::size_t largest = 0;
            {
              coffrely::App app;
              app.startup(nullptr, dataDir);
              coffrely::callMethod(app, "CreateBankAccount", R"(["Guest",{"name":"Big","bank":"B","type":"savings"}])");
              {
                bench::Synthetic synthetic(7);
                auto rows = synthetic.rows(kRows);
                for (auto& row : rows) row.entityId = "Big";
                coffrely::Json args = coffrely::Json::array({"Guest", "Big", coffrely::Json(rows)});
                coffrely::callMethodTakingArgs(app, "BulkCreateAccountTransactions", coffrely::dumpJson(args));
              }
              coffrely::shell::CoreBinding binding{&app, std::nullopt};
              auto server =
                  coffrely::shell::makeServer(coffrely::shell::coreHost(binding), {.port = 0, .token = "bench"});
              std::thread listener([&] { server.server->listen_after_bind(); });
              const std::string body = R"(["Guest","Big"])";
              const std::string request =
                  "POST /call/ListAccountTransactions HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server.port) +
                  "\r\nAuthorization: Bearer bench\r\nContent-Type: application/json\r\n"
                  "Content-Length: " +
                  std::to_string(body.size()) + "\r\n\r\n" + body;
              // Making the data is not the server's doing: its leftovers go before the idle mark.
              malloc_trim(0);
              mark();  // idle: the server listening, its data on disk
              std::vector<std::thread> clients;
              std::vector<std::size_t> sizes(kConnections, 0);
              for (int c = 0; c < kConnections; ++c) {
                clients.emplace_back([&, c] {
                  const int fd = connectLoopback(server.port);
                  std::string answer;
                  for (int i = 0; i < kCallsEach; ++i) {
                    sendAll(fd, request);
                    sizes[c] = std::max(sizes[c], readMessage(fd, answer));
                  }
                  ::close(fd);
                });
              }
              for (auto& client : clients) client.join();
              for (std::size_t size : sizes) largest = std::max(largest, size);
              mark();  // after the work, the server still running
              server.server->stop();
              listener.join();
              app.shutdown();
            }
            std::error_code ec;
            fs::remove_all(dataDir, ec);
            return largest;
          },
          .settled = true,
      };
    },
    "serve-memory");

}  // namespace
