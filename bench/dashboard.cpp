// The dashboard summary and the search on a profile of a million transactions, each against a
// bare read of the same rows and columns from the same files.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "account/entity_stores.h"
#include "app/methods.h"
#include "dashboard/dates.h"
#include "dashboard_profile.h"
#include "expense/store.h"
#include "harness.h"
#include "income/store.h"
#include "investment/store.h"
#include "paths/folders.h"
#include "sqlite_baseline.h"
#include "taxes/store.h"
#include "vault/store.h"

namespace {
namespace fs = std::filesystem;
namespace dash = coffrely::dashboard;

// Writes to a volatile cannot be dropped, so the compiler has to keep the work whose totals and
// sizes end up here.
[[maybe_unused]] volatile std::size_t sink;

// Reads every column of every row the way a reader that keeps them would: 't' a text, 'd' a
// real, 'i' an integer.
std::size_t scan(bench::BareDb& db, const char* sql, std::string_view kinds,
                 std::initializer_list<std::string_view> binds = {}) {
  sqlite3_stmt* q = db.prepare(sql);
  // SQLite counts parameters from 1 but result columns from 0, hence the different starting points
  // of the two loops.
  int index = 1;
  for (std::string_view value : binds) bench::bindText(q, index++, value);
  std::size_t total = 0;
  while (db.step(q)) {
    // The letters follow the order of the SELECT list, one for each column. A column without a
    // letter is not read at all, which would make the baseline cheaper than it claims to be.
    for (int column = 0; column < static_cast<int>(kinds.size()); ++column) {
      switch (kinds[column]) {
        case 't': total += bench::textSize(q, column); break;
        // The sum has no meaning as a figure; adding the value in only makes the read count.
        case 'd': total += static_cast<std::size_t>(sqlite3_column_double(q, column)); break;
        default: total += static_cast<std::size_t>(sqlite3_column_int64(q, column)); break;
      }
    }
  }
  sqlite3_finalize(q);
  return total;
}

// The id selects an account's rows and the name leads to its transaction file, so scanTransactions
// needs both.
struct AccountRow {
  std::string id;
  std::string name;
};

// Bank accounts, then cards, with every column; keeps the ids and names to find the rows.
std::size_t scanAccounts(const fs::path& accountDir, std::vector<AccountRow>& accounts) {
  std::size_t total = 0;
  // The order matters: bank accounts come first, and firstAccount relies on that when it takes the
  // front of the list.
  const std::pair<fs::path, const char*> tables[] = {
      {coffrely::account::BankAccountStore::fileIn(accountDir).path(),
       "SELECT id, name, bank, type, account_number, ifsc_code, branch_name, nominee_name FROM account ORDER BY rowid"},
      {coffrely::account::CreditCardStore::fileIn(accountDir).path(),
       "SELECT id, name, bank, type, card_number, expiry, limit_amount, billing_day, payment_days FROM credit_card "
       "ORDER BY rowid"},
  };
  for (const auto& [file, sql] : tables) {
    bench::BareDb db(file);
    sqlite3_stmt* q = db.prepare(sql);
    // The two tables differ from column 6 on, and the table name inside the SQL text tells which
    // layout the rows have.
    const bool card = std::string_view(sql).find("credit_card") != std::string_view::npos;
    while (db.step(q)) {
      AccountRow row;
      // The texts are copied because SQLite's pointers last only until the next step on the
      // statement.
      row.id.assign(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)), bench::textSize(q, 0));
      row.name.assign(reinterpret_cast<const char*>(sqlite3_column_text(q, 1)), bench::textSize(q, 1));
      // Columns 2 to 5 are texts in both tables: bank and type, then account number and IFSC code,
      // or card number and expiry.
      for (int column = 2; column < 6; ++column) total += bench::textSize(q, column);
      if (card) {
        // For a card, column 6 is the limit as a real, and columns 7 and 8 are whole numbers of
        // days; a bank account has two more texts instead.
        total += static_cast<std::size_t>(sqlite3_column_double(q, 6));
        total += static_cast<std::size_t>(sqlite3_column_int64(q, 7) + sqlite3_column_int64(q, 8));
      } else {
        total += bench::textSize(q, 6) + bench::textSize(q, 7);
      }
      accounts.push_back(std::move(row));
    }
    sqlite3_finalize(q);
  }
  return total;
}

// Runs the same query once for each account, in that account's own file. The query must have
// exactly one placeholder, which gets the account id.
std::size_t scanTransactions(const fs::path& accountDir, const std::vector<AccountRow>& accounts, const char* sql,
                             std::string_view kinds) {
  std::size_t total = 0;
  for (const auto& account : accounts) {
    // The file is found by account name while the rows are chosen by id. Opening it inside the
    // loop makes the cost of opening one file per account part of the baseline.
    bench::BareDb db(coffrely::paths::transactionDbPath(accountDir, account.name));
    total += scan(db, sql, kinds, {account.id});
  }
  return total;
}

// The thirteen letters are five texts, the two amounts, then six more texts. A column added to the
// query needs its letter at the same place.
std::size_t scanInvestments(const fs::path& dbDir) {
  bench::BareDb db(dbDir / coffrely::investment::kStoreFileName);
  return scan(db,
              "SELECT id, category, type, name, account_id, invested_amount, current_value, investment_date, "
              "maturity_date, attachment_path, status, parent_id, value_date FROM investment "
              "ORDER BY investment_date DESC, name",
              "tttttddtttttt");
}

// Two queries, since a document can be in several groups: one row for each document with its
// folder's name, then one row for each membership with the group's name.
std::size_t scanVault(const fs::path& dbDir) {
  bench::BareDb db(dbDir / coffrely::vault::kVaultDbFile);
  return scan(db,
              "SELECT d.id, d.folder_id, f.name, d.title, d.reference, d.added, d.created, d.expires, d.file_path "
              "FROM vault_doc d JOIN vault_folder f ON f.id = d.folder_id",
              "ttttttttt") +
         scan(db,
              "SELECT dg.doc_id, g.id, g.name FROM vault_doc_group dg JOIN vault_group g ON g.id = dg.group_id "
              "ORDER BY g.rowid",
              "ttt");
}

// Shared by both baselines, so that they read the same seven texts of each income stream.
constexpr const char* kStreams =
    "SELECT id, profile_id, name, source_type, tax_status, bank_account, last_updated FROM income_streams "
    "ORDER BY rowid";

// What both read: accounts and cards, every transaction's type, amount and date (the summary
// reads ids and descriptions only of the few newest rows it lists, which this leaves out), and
// the holdings.
std::size_t scanAccountsAndHoldings(const bench::DashboardProfile& p) {
  std::vector<AccountRow> accounts;
  // This has to run before the transactions are scanned, as it fills the list of accounts that the
  // next call walks through.
  std::size_t total = scanAccounts(p.accountDir, accounts);
  total += scanTransactions(p.accountDir, accounts,
                            "SELECT rowid, type, amount, date FROM account_transaction WHERE entity_id = ?", "itdt");
  return total + scanInvestments(p.dbDir);
}

std::size_t summaryBaseline(const bench::DashboardProfile& p) {
  const dash::Day today = dash::Today();
  const std::string month = dash::monthKey(today);
  // Dates are compared as text, so day 31 works as the upper end of every month: 2026-02-28 sorts
  // before 2026-02-31, and the real last day is not needed.
  const std::string from = month + "-01", to = month + "-31";
  // Turned into text because scan binds only texts.
  const std::string yearStart = std::to_string(dash::FinancialYearStart(today));

  std::size_t total = scanAccountsAndHoldings(p);
  {
    bench::BareDb db(coffrely::expense::ExpenseStore::fileIn(p.dbDir).path());
    total += scan(db,
                  "SELECT e.id, e.date, e.description, e.category, e.account_id, e.payment_type, e.amount, e.recurring "
                  "FROM expense e WHERE e.date >= ? AND e.date <= ? ORDER BY e.date DESC, e.rowid DESC",
                  "ttttttdi", {from, to});
    // Memberships are limited to the same month by joining the expense again, so both queries
    // cover the same set of expenses. Sorting by expense and position keeps the groups of one
    // expense together and in order.
    total += scan(db,
                  "SELECT m.expense_id, g.id, g.name FROM expense_group_member m "
                  "JOIN expense_group g ON g.id = m.group_id JOIN expense e ON e.id = m.expense_id "
                  "WHERE e.date >= ? AND e.date <= ? ORDER BY m.expense_id, m.position",
                  "ttt", {from, to});
    total += scan(db, "SELECT category, monthly_amount FROM category_budget", "td");
  }
  total += scanVault(p.dbDir);
  {
    bench::BareDb db(p.dbDir / coffrely::taxes::kTaxesDbFile);
    total += scan(db,
                  "SELECT year_start, salary, other_income, tds_projected, advance_paid FROM tax_year "
                  "ORDER BY year_start DESC",
                  "idddd");
    // Deductions are read for the current financial year only, whereas the query before it reads
    // every tax year.
    total += scan(db,
                  "SELECT id, year_start, section, label, claimed, limit_amount FROM tax_deduction "
                  "WHERE year_start=? ORDER BY rowid",
                  "tittdd", {yearStart});
    total += scan(db, "SELECT stream_id, kind FROM tax_income_stream", "tt");
  }
  {
    // The tax figures are filled in from the income entries.
    bench::BareDb db(p.incomeDir / coffrely::income::kStoreFileName);
    total += scan(db, kStreams, "ttttttt");
    // The letters stand for eight texts, the three amounts, then three more texts. All entries are
    // read, whatever their month.
    total +=
        scan(db,
             "SELECT id, name, income_stream_id, month_year, day, source_type, tax_status, bank_account, amount, "
             "tax_amount, deductions, directories, breakdown, last_updated FROM income_entries ORDER BY rowid DESC",
             "ttttttttdddttt");
  }
  return total;
}

// Differs from the summary's baseline in its range: expenses and their groups are read for all
// dates, while budgets, tax tables and income entries are left out.
std::size_t searchBaseline(const bench::DashboardProfile& p) {
  // Every transaction once, with the texts a search matches besides what the balances need.
  std::vector<AccountRow> accounts;
  std::size_t total = scanAccounts(p.accountDir, accounts);
  // Adds id, receiver and description to the four columns the summary's baseline reads, so each of
  // the million rows costs three more texts.
  total += scanTransactions(p.accountDir, accounts,
                            "SELECT rowid, type, amount, date, id, receiver, description FROM account_transaction "
                            "WHERE entity_id = ?",
                            "itdtttt");
  total += scanInvestments(p.dbDir);
  {
    bench::BareDb db(coffrely::expense::ExpenseStore::fileIn(p.dbDir).path());
    total += scan(db,
                  "SELECT e.id, e.date, e.description, e.category, e.account_id, e.payment_type, e.amount, e.recurring "
                  "FROM expense e ORDER BY e.date DESC, e.rowid DESC",
                  "ttttttdi");
    total += scan(db,
                  "SELECT m.expense_id, g.id, g.name FROM expense_group_member m "
                  "JOIN expense_group g ON g.id = m.group_id JOIN expense e ON e.id = m.expense_id "
                  "ORDER BY m.expense_id, m.position",
                  "ttt");
  }
  total += scanVault(p.dbDir);
  {
    bench::BareDb db(p.incomeDir / coffrely::income::kStoreFileName);
    // Only the streams are read here, not their entries.
    total += scan(db, kStreams, "ttttttt");
  }
  return total;
}

bench::Register summary(
    [] {
      // The profile is generated by whichever benchmark asks for it first and then shared. It
      // lives until the process ends, so the lambdas can hold a reference to it.
      auto& p = bench::dashboardProfile();
      return bench::Comparison{
          .name = "GetDashboardSummary on the large profile",
          .baselineName = "read-only scan of the same columns",
          .goalRatio = 2.0,
          .subject =
              [&p] {
                auto s = p.app->GetDashboardSummary(bench::kDashboardProfile);
                // Two sizes from the result are enough to keep the call from being dropped; the
                // number itself is not used.
                sink = s.recentTransactions.size() + s.tasks.size();
              },
          .baseline = [&p] { sink = summaryBaseline(p); },
          .rounds = 5,
      };
    },
    "dashboard");

// Measures the number of hits returned for one fixed query, against reading every text that could
// match it.
bench::Register search(
    [] {
      auto& p = bench::dashboardProfile();
      return bench::Comparison{
          .name = "Search of two words on the large profile",
          .baselineName = "read-only scan of the same columns",
          .goalRatio = 2.0,
          .subject = [&p] { sink = p.app->Search(bench::kDashboardProfile, bench::kSearchQuery).size(); },
          .baseline = [&p] { sink = searchBaseline(p); },
          .rounds = 5,
      };
    },
    "dashboard");

}  // namespace

namespace {

// The first bank account's name and id, read from its store as the page would have them.
AccountRow firstAccount(const bench::DashboardProfile& p) {
  // Reads all accounts and keeps the first, which is a bank account because scanAccounts reads
  // that table before the cards. The profile must hold at least one account, since front on an
  // empty vector is undefined.
  std::vector<AccountRow> accounts;
  scanAccounts(p.accountDir, accounts);
  return accounts.front();
}

bench::Register listTransactions(
    [] {
      auto& p = bench::dashboardProfile();
      // Static, as the lambdas capture only the profile and use the account and the arguments long
      // after this function has returned. It also keeps this preparation out of the timed part.
      static const AccountRow account = firstAccount(p);
      static const std::string args =
          coffrely::dumpJson(coffrely::Json::array({bench::kDashboardProfile, account.name}));
      return bench::Comparison{
          .name = "ListAccountTransactions, 100k rows",
          .baselineName = "read-only scan of the same rows and columns",
          .goalRatio = 2.0,
          .subject = [&p] { sink = coffrely::callMethod(*p.app, "ListAccountTransactions", args).size(); },
          .baseline =
              [&p] {
                bench::BareDb db(coffrely::paths::transactionDbPath(p.accountDir, account.name));
                // No filter on the entity is needed, unlike in scanTransactions, because the file
                // belongs to this one account. The sort is kept, so the baseline pays for the
                // ordering too.
                sink = scan(db,
                            "SELECT id, entity_id, type, amount, date, receiver, description, category "
                            "FROM account_transaction ORDER BY date DESC, rowid DESC",
                            "tttdtttt");
              },
          .rounds = 5,
      };
    },
    "lists");

bench::Register listExpenses(
    [] {
      // Uses the same shared profile as the summary and the search, so it costs no further
      // generation.
      auto& p = bench::dashboardProfile();
      static const std::string args = coffrely::dumpJson(coffrely::Json::array({bench::kDashboardProfile, "", ""}));
      return bench::Comparison{
          .name = "ListExpenses, 50k rows",
          .baselineName = "read-only scan of the same rows and columns",
          .goalRatio = 2.0,
          .subject = [&p] { sink = coffrely::callMethod(*p.app, "ListExpenses", args).size(); },
          .baseline =
              [&p] {
                bench::BareDb db(coffrely::expense::ExpenseStore::fileIn(p.dbDir).path());
                // Adds two scans, one of the expenses and one of their group memberships. Neither
                // has a date limit, so all 50,000 expenses are read.
                sink = scan(db,
                            "SELECT e.id, e.date, e.description, e.category, e.account_id, e.payment_type, e.amount, "
                            "e.recurring FROM expense e ORDER BY e.date DESC, e.rowid DESC",
                            "ttttttdi") +
                       scan(db,
                            "SELECT m.expense_id, g.id, g.name FROM expense_group_member m "
                            "JOIN expense_group g ON g.id = m.group_id JOIN expense e ON e.id = m.expense_id "
                            "ORDER BY m.expense_id, m.position",
                            "ttt");
              },
          .rounds = 5,
      };
    },
    "lists");

}  // namespace
