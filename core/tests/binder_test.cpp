/*
 * Exercises the layer that takes a method name and its arguments as JSON text, splits and decodes
 * them, runs the method and encodes the result. Faults in the arguments must come back as messages
 * naming the method and, where one can be singled out, the argument. Later tests cover start-up on
 * unusable data folders and calls from several threads at once.
 */
#include <atomic>
#include <thread>

#include "app/binder.h"
#include "call_helpers.h"

using coffrely::Json;

TEST_F(AppTest, BadArgumentsNameTheMethodAndTheArgument) {
  // Arguments are kept as raw text so that broken JSON can be sent too. Arguments are counted from
  // 1 in the messages, but items within a list from 0.
  const struct {
    std::string method, args, error;
  } cases[] = {
      {"Greet", "[]", "Greet: expected 1 argument (name), got 0"},
      {"Greet", R"(["a","b"])", "Greet: expected 1 argument (name), got 2"},
      {"ListProfiles", R"([1])", "ListProfiles: expected 0 arguments, got 1"},
      {"RenameProfile", R"(["a"])", "RenameProfile: expected 2 arguments (current, new), got 1"},
      {"Greet", "[5]", "Greet: argument 1 (name): expected text, got a number"},
      {"Greet", "{\"name\":1}", "Greet: arguments must be a JSON array"},
      {"Greet", "[\"a\"", "Greet: arguments are not a complete JSON array"},
      {"Greet", "[\"a\"] x", "Greet: unexpected text after the argument array"},
      {"Greet", "[,]", "Greet: argument 1 is missing"},
      {"Greet", "[tru]", "Greet: argument 1 (name): invalid JSON"},
      {"CreateProfile", "[\"Asha\"]", "CreateProfile: argument 1 (profile): expected an object, got text"},
      {"CreateProfile", R"([{"name":"A","isAdmin":"yes"}])",
       "CreateProfile: argument 1 (profile): isAdmin: expected true or false, got text"},
      {"CreateProfile", R"([{"name":"A","notifications":[1]}])",
       "CreateProfile: argument 1 (profile): notifications: item 0: expected text, got a number"},
      {"NoSuchMethod", "[]", "unknown method \"NoSuchMethod\""},
  };
  for (const auto& c : cases) EXPECT_EQ(callError(c.method, c.args), c.error) << c.method << " " << c.args;
}

TEST_F(AppTest, MissingRecordKeysTakeZeroValues) {
  Json created = call("CreateProfile", Json::array({Json{{"name", "Asha"}}}));
  EXPECT_EQ(created["color"], "");
  EXPECT_EQ(created["isAdmin"], false);
  // A list that wasn't sent reads back as null, not as an empty array.
  EXPECT_TRUE(created["notifications"].is_null());
  EXPECT_EQ(call("Greet", {"Asha"}), "Hello Asha, It's show time!");
  // No arguments at all reads as an empty list.
  EXPECT_EQ(coffrely::callMethod(app, "ListProfiles", ""), call("ListProfiles").dump());
}

TEST(Binder, ByteArgumentsAndResults) {
  // Decoding goes through the same path as every bound method's file argument.
  auto raw = coffrely::splitArguments(R"([ "x.pdf" , [0, 1, 255] , {"a": [1, "]"]} ])");
  ASSERT_EQ(raw.size(), 3u);
  EXPECT_EQ(raw[0], "\"x.pdf\"");
  EXPECT_EQ(raw[2], R"({"a": [1, "]"]})");
  EXPECT_EQ(coffrely::binding::decodeArgument<coffrely::Bytes>(raw[1]), (coffrely::Bytes{0, 1, 255}));
  EXPECT_THROW(coffrely::binding::decodeArgument<coffrely::Bytes>("[0, 256]"), coffrely::Error);
  EXPECT_EQ(coffrely::binding::encodeResult(coffrely::Bytes{'h', 'i', '!'}), "\"aGkh\"");
  // A number with a zero fraction still counts as whole; 2025.5 doesn't, and 1e12 is whole but too
  // large for a 32-bit int.
  EXPECT_EQ(coffrely::binding::decodeArgument<int>("2025.0"), 2025);
  EXPECT_THROW(coffrely::binding::decodeArgument<int>("2025.5"), coffrely::Error);
  EXPECT_THROW(coffrely::binding::decodeArgument<int>("1e12"), coffrely::Error);
}

TEST(Binder, EveryMethodNamesEachArgument) {
  for (const auto& m : coffrely::boundMethods()) {
    // These names appear in the error messages, so a "?" would leave the reader unable to tell
    // which argument failed.
    for (const auto& n : m.argumentNames) EXPECT_NE(n, "?") << m.name;
  }
}

TEST(Binder, CallsFailClearlyWithoutADataFolderOrProfileList) {
  TempDir dir;
  writeFile(dir / "data", "a file, not a folder");
  coffrely::App app;
  // Start-up isn't expected to throw, although a plain file sits where the data folder should be;
  // the error shows at the first call that needs the data.
  app.startup(nullptr, dir / "data");
  try {
    coffrely::callMethod(app, "ListProfiles", "[]");
    FAIL() << "no error";
  } catch (const coffrely::Error& e) {
    EXPECT_STREQ(e.what(), "data directory not available");
  }

  TempDir other;
  std::filesystem::create_directory(other / "profiles.db");  // a folder where the list should be
  coffrely::App app2;
  app2.startup(nullptr, other.path());
  try {
    coffrely::callMethod(app2, "ListProfiles", "[]");
    FAIL() << "no error";
  } catch (const coffrely::Error& e) {
    EXPECT_STREQ(e.what(), "profile store not available");
  }
}

TEST_F(AppTest, OverlappingCallsAllSucceed) {
  std::vector<std::thread> threads;
  std::atomic<int> failures = 0;
  for (int i = 0; i < 8; ++i) {
    // i is captured by value because the loop goes on changing it while the threads run.
    threads.emplace_back([&, i] {
      try {
        coffrely::callMethod(app, "CreateProfile", Json::array({Json{{"name", "P" + std::to_string(i)}}}).dump());
        coffrely::callMethod(app, "ListProfiles", "[]");
      } catch (const std::exception&) {
        // An exception leaving a thread's function would end the whole test program, so it is
        // counted here and checked after the joins.
        ++failures;
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(failures, 0);
  // The eight new profiles plus the one that was there from the start.
  EXPECT_EQ(profileNames().size(), 9u);
}
