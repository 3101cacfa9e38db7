/*
 * Generates statement-like transaction rows and mapping rules from a seeded random stream, and
 * uses them to build one large profile that the benchmarks share. Rows and rules draw on the same
 * merchant list and the same generator, so the order of calls decides the data: asking for rules
 * before rows gives different rows than the reverse. largeProfile() builds on its first call,
 * going through the app's own methods, and keeps in memory what it imported. It also saves a copy
 * of the finished transaction file, which restoreEntityFile() puts back after a benchmark has
 * changed the working one.
 */
#include "synthetic.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "paths/folders.h"
#include "profile/profile.h"

namespace bench {
namespace fs = std::filesystem;
using coffrely::account::Transaction;
using coffrely::mapper::Rule;

// Held through a shared_ptr, so copies of a Synthetic advance one common stream instead of each
// replaying it.
struct Synthetic::State {
  explicit State(unsigned seed) : random(seed) {}
  std::mt19937_64 random;
  std::discrete_distribution<std::size_t> merchant;
};

namespace {

// The order matters: earlier entries get a larger weight in the constructor, and the first one is
// what commonMerchant() returns.
const char* const kKnownMerchants[] = {
    "Swiggy",   "Zomato",          "Amazon",       "Flipkart",  "Uber",       "Ola",        "BigBasket",  "Blinkit",
    "Zepto",    "Netflix",         "Spotify",      "Hotstar",   "IRCTC",      "MakeMyTrip", "Indigo",     "Airtel",
    "Jio",      "BESCOM",          "Tata Power",   "Apollo",    "PharmEasy",  "Myntra",     "Nykaa",      "DMart",
    "Reliance", "HP Petrol",       "Indian Oil",   "Rapido",    "BookMyShow", "Udemy",      "Byju's",     "Decathlon",
    "Croma",    "Café Coffee Day", "Crème Bakery", "Starbucks", "Dominos",    "KFC",        "Haldiram's", "Cult.fit",
};
// Each entry starts with a lowercase ASCII letter, which the capitalising step in the constructor
// relies on.
const char* const kSyllables[] = {"ka", "ri", "mo",  "ta",  "shi", "ven", "lo", "dra", "pa", "nu",
                                  "ga", "xi", "bha", "sur", "an",  "el",  "om", "ya",  "ze", "ku"};
const char* const kExcludes[] = {"refund", "reversal", "cashback", "emi", "wallet"};
const char* const kCategories[] = {"housing",  "groceries", "dining",        "transport", "utilities",
                                   "shopping", "health",    "subscriptions", "education", "pets"};

// Changes ASCII letters only, so the bytes of an accented character stay intact: "Café" becomes
// "CAFé".
std::string upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::string lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::string digits(std::mt19937_64& random, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += static_cast<char>('0' + random() % 10);
  return out;
}

}  // namespace

Synthetic::Synthetic(unsigned seed) : state_(std::make_shared<State>(seed)) {
  for (const char* m : kKnownMerchants) merchants_.push_back(m);
  // Names come from a second generator, so making them takes nothing from the stream that rows and
  // rules use.
  std::mt19937_64 names(seed + 1);
  // The 40 known names leave 360 to generate, each of two or three syllables. rules() indexes the
  // first 300 entries, so the list must stay at least that long.
  while (merchants_.size() < 400) {
    std::string name;
    for (int i = 2 + static_cast<int>(names() % 2); i > 0; --i) name += kSyllables[names() % std::size(kSyllables)];
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    merchants_.push_back(name + (names() % 3 == 0 ? " Stores" : ""));
  }
  // A few merchants take most payments, as on real statements.
  std::vector<double> weights;
  // The weight falls with the position: 1 for the first merchant, about 0.54 for the second and
  // 0.13 for the tenth. The distribution normalises them, so they need not add up to 1.
  for (std::size_t i = 0; i < merchants_.size(); ++i) weights.push_back(1.0 / std::pow(double(i + 1), 0.9));
  state_->merchant = std::discrete_distribution<std::size_t>(weights.begin(), weights.end());
}

std::size_t Synthetic::merchantIndex() { return state_->merchant(state_->random); }

std::string Synthetic::date() {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  auto& r = state_->random;
  const int year = 2019 + static_cast<int>(r() % 6);
  const int month = 1 + static_cast<int>(r() % 12);
  // February has 28 days here in every year, so 29 February is not produced and no leap-year check
  // is needed.
  const int day = 1 + static_cast<int>(r() % days[month - 1]);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

std::vector<Transaction> Synthetic::rows(std::size_t count) {
  auto& r = state_->random;
  std::vector<Transaction> out;
  out.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& merchant = merchants_[merchantIndex()];
    Transaction t;
    t.entityId = "bench-entity";
    t.type = r() % 5 == 0 ? "credit" : "debit";
    // Whole hundredths from 100 to 2,000,099, which gives amounts from 1.00 to 20,000.99.
    t.amount = double(100 + r() % 2'000'000) / 100;
    t.date = date();
    t.receiver = merchant;
    // The merchant appears in upper case, lower case or as listed, depending on the format, so
    // text matching meets all three.
    switch (r() % 4) {
      case 0:
        t.description = "UPI/" + digits(r, 12) + "/" + upper(merchant) + "/" + lower(merchant) + "@okaxis/Payment";
        break;
      case 1: t.description = "POS " + digits(r, 6) + " " + upper(merchant) + " BANGALORE"; break;
      case 2: t.description = "NEFT-HDFC" + digits(r, 10) + "-" + merchant + " Pvt Ltd"; break;
      default: t.description = merchant + " order " + digits(r, 8) + (r() % 10 == 0 ? " refund" : ""); break;
    }
    out.push_back(std::move(t));
  }
  return out;
}

std::vector<Rule> Synthetic::rules(std::size_t count) {
  auto& r = state_->random;
  std::vector<Rule> out;
  for (std::size_t i = 0; i < count; ++i) {
    Rule rule;
    rule.id = "rule-" + std::to_string(i);
    for (int tags = 1 + static_cast<int>(r() % 3); tags > 0; --tags) {
      std::string tag = merchants_[r() % 300];
      // Cuts to five bytes, so "BigBasket" becomes "BigBa" and the tag matches as part of a word.
      if (r() % 4 == 0) tag = tag.substr(0, std::min<std::size_t>(tag.size(), 5));
      rule.contains.push_back(r() % 2 ? lower(tag) : tag);
    }
    if (r() % 7 == 0) rule.excludes.push_back(kExcludes[r() % std::size(kExcludes)]);
    if (r() % 10 == 0) {
      const int year = 2019 + static_cast<int>(r() % 6);
      rule.from = std::to_string(year) + "-01-01";
      rule.to = std::to_string(year) + "-12-31";
    }
    if (r() % 5 != 0) rule.category = kCategories[r() % std::size(kCategories)];
    // A rule left without a category gets a group, so each rule has at least one thing to assign.
    if (rule.category.empty() || r() % 5 == 0) rule.groups.push_back("Trip " + std::to_string(r() % 20));
    rule.enabled = true;
    out.push_back(std::move(rule));
  }
  return out;
}

namespace {

struct Holder {
  LargeProfile profile;
  // The app is shut down and destroyed before its folder is deleted, so it is not working on files
  // that disappear. The error_code overload keeps a failed removal from throwing out of a
  // destructor.
  ~Holder() {
    if (profile.app) profile.app->shutdown();
    profile.app.reset();
    std::error_code ec;
    if (!profile.dataDir.empty()) fs::remove_all(profile.dataDir, ec);
  }
};

void build(LargeProfile& p) {
  std::string pattern = (fs::temp_directory_path() / "coffrely-bench-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so it needs this writable string, which then
  // holds the real path.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  p.dataDir = pattern;
  std::fprintf(stderr, "generating the benchmark profile in %s ...\n", p.dataDir.c_str());
  p.app = std::make_unique<coffrely::App>();
  p.app->startup(nullptr, p.dataDir);
  coffrely::App& app = *p.app;

  app.CreateBankAccount(kProfile, {.name = kEntity, .bank = "HDFC", .type = "savings"});
  Synthetic synthetic(20240601);
  // The rules come before the rows (saving a rule reads every item); the last one created is
  // first in the order, and the apply benchmark switches its category between runs.
  for (auto& rule : synthetic.rules(99)) app.CreateMapRule(kProfile, rule);
  // This is rule 100, after the 99 above; its lowercase tag names the merchant with the largest
  // weight.
  Rule flip;
  flip.contains = {lower(synthetic.commonMerchant())};
  flip.category = "dining";
  flip.enabled = true;
  p.flipRuleId = app.CreateMapRule(kProfile, flip).id;

  p.texts.reserve(1'000'000);
  p.dates.reserve(1'000'000);
  for (int batch = 0; batch < 10; ++batch) {
    auto rows = synthetic.rows(100'000);
    for (const auto& t : rows) {
      // Both vectors grow together, so index i in texts and in dates refers to the same row.
      p.texts.push_back(t.description);
      p.dates.push_back(t.date);
    }
    // Must be copied before the move below hands the rows over.
    if (batch == 0) p.storedRows = rows;
    app.BulkCreateAccountTransactions(kProfile, kEntity, std::move(rows));
  }
  p.newRows = synthetic.rows(100'000);
  p.matchingRules = synthetic.rules(200);

  const fs::path accountDir = coffrely::paths::profileDir(p.dataDir, kProfile) / "account";
  p.entityFile = coffrely::paths::transactionDbPath(accountDir, kEntity);
  p.pristineFile = p.dataDir / "pristine-transactions.db";
  fs::copy_file(p.entityFile, p.pristineFile);

  app.CreateProfile(coffrely::profile::Profile{.name = kSmallProfile});
  std::vector<coffrely::expense::Expense> expenses;
  const char* categories[] = {"dining", "groceries", "transport", "misc", "shopping"};
  for (int i = 0; i < 120; ++i) {
    coffrely::expense::Expense e;
    // Months run from 1 to 9 and days from 10 to 19, so the fixed "0" and "1" always give a
    // well-formed date: i = 119 gives "2025-03-19".
    e.date = "2025-0" + std::to_string(1 + i % 9) + "-1" + std::to_string(i % 10);
    e.description = "Expense " + std::to_string(i);
    e.category = categories[i % 5];
    e.accountId = "cash";
    e.amount = 10 + i;
    expenses.push_back(e);
  }
  app.BulkCreateExpenses(kSmallProfile, expenses);
  p.smallExpenseFile = coffrely::paths::profileDir(p.dataDir, kSmallProfile) / "db" / "expense.db";
  std::fprintf(stderr, "generated\n");
}

}  // namespace

LargeProfile& largeProfile() {
  // Being a function-local static, the holder is destroyed at normal program exit, which removes
  // the folder.
  static Holder holder;
  if (!holder.profile.app) build(holder.profile);
  return holder.profile;
}

void restoreEntityFile() {
  const auto& p = largeProfile();
  fs::copy_file(p.pristineFile, p.entityFile, fs::copy_options::overwrite_existing);
}

}  // namespace bench
