// Peak memory of a bulk import of a 50 MB statement, as local web mode hands it to the core:
// the request body (the JSON argument array) against the body's own size.
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/methods.h"
#include "harness.h"
#include "synthetic.h"

namespace {
namespace fs = std::filesystem;

constexpr std::size_t kBodyBytes = 50u * 1000 * 1000;

bench::RegisterMemory importMemory(
    [] {
      return bench::MemoryComparison{
          .name = "bulk import of a 50 MB body: peak memory",
          .baselineName = "the request body",
          .goalRatio = 4.0,
          .measure = [](const std::function<void()>& startPeak) -> std::size_t {
            char pattern[] = "/tmp/coffrely-bench-memory-XXXXXX";
            const fs::path dataDir = ::mkdtemp(pattern);
            coffrely::App app;
            app.startup(nullptr, dataDir);
            coffrely::callMethod(app, "CreateBankAccount",
                                 R"(["Guest",{"name":"Import","bank":"B","type":"savings"}])");
            // Statement-like rows, each made unique so that none is skipped as a duplicate.
            std::string body = R"(["Guest","Import",[)";
            bench::Synthetic synthetic(11);
            for (std::size_t n = 0; body.size() < kBodyBytes; ++n) {
              for (auto& row : synthetic.rows(1000)) {
                row.entityId = "Import";
                row.description += " #" + std::to_string(n);
                if (body.back() != '[') body += ',';
                body += coffrely::dumpJson(coffrely::Json(row));
                ++n;
              }
            }
            body += "]]";
            body.shrink_to_fit();
            startPeak();
            // Handed over the way local web mode hands over a request body.
            const std::size_t size = body.size();
            const std::string result =
                coffrely::callMethodTakingArgs(app, "BulkCreateAccountTransactions", std::move(body));
            app.shutdown();
            std::error_code ec;
            fs::remove_all(dataDir, ec);
            return result.empty() ? 0 : size;
          },
      };
    },
    "import-memory");

}  // namespace
