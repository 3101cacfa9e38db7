#pragma once
// Drives the core the way every transport does: a method name and a JSON argument array.
#include <gtest/gtest.h>

#include <string>

#include "app/app.h"
#include "app/methods.h"
#include "base/json.h"
#include "temp_dir.h"

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override { app.startup(nullptr, dir.path()); }
  void TearDown() override { app.shutdown(); }

  coffrely::Json call(const std::string& method, const std::vector<coffrely::Json>& args = {}) {
    return coffrely::Json::parse(coffrely::callMethod(app, method, coffrely::Json(args).dump()));
  }

  // The error text of a call that must fail ("" when it succeeded).
  std::string callError(const std::string& method, const std::string& argsJson) {
    try {
      coffrely::callMethod(app, method, argsJson);
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }
  std::string callError(const std::string& method, const coffrely::Json& args) {
    return callError(method, args.dump());
  }

  std::vector<std::string> profileNames() {
    std::vector<std::string> names;
    for (const auto& p : call("ListProfiles")) names.push_back(p["name"]);
    return names;
  }

  std::string adminName() {
    for (const auto& p : call("ListProfiles")) {
      if (p["isAdmin"]) return p["name"];
    }
    return "";
  }

  TempDir dir;
  coffrely::App app;
};
