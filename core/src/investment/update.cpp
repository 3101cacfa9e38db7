// Changes that span several rows: valuations, withdrawals and maturities of one holding, and
// the batches a statement import sends. Each runs in one transaction.
#include <charconv>
#include <optional>

#include "base/calendar.h"
#include "base/amount_bound.h"
#include "base/error.h"
#include "base/text.h"
#include "db/write_transaction.h"
#include "investment/store.h"
#include "investment/validate.h"

namespace coffrely::investment {
namespace {

// Adds up the invested_amount of a holding's redemptions, which is where each keeps the money
// received. SUM over no rows is NULL, so COALESCE turns it into 0. Such a query yields one row in
// either case, so the result of executeStep needs no check.
double totalRedeemed(SQLite::Database& db, const std::string& holdingId) {
  SQLite::Statement q(db, "SELECT COALESCE(SUM(invested_amount),0) FROM investment WHERE parent_id = ?");
  q.bind(1, holdingId);
  q.executeStep();
  return q.getColumn(0).getDouble();
}

// "@k" names row k of the same batch; k must come before position j.
std::optional<std::size_t> batchReference(const std::string& parentId, std::size_t j) {
  // The caller has seen the leading "@", so dropping one character is valid; "@" alone leaves an
  // empty string, which is refused below.
  const std::string digits = parentId.substr(1);
  std::size_t k = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
  // Parsing stops at the first character that is not a digit, so the end test refuses "@2x", and
  // the error code covers overflow. k counts from zero: in the third row (j = 2), "@0" and "@1"
  // are valid and "@2" would be the row itself.
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || k >= j) return std::nullopt;
  return k;
}

}  // namespace

// Reads the holding, checks the update against it and then takes one of two paths. A "value"
// update only changes the valuation; a withdrawal or maturity inserts a redemption row and then
// revalues or closes the holding. Nothing lasts until the commit, so a throw on the way leaves no
// redemption without its holding's change.
UpdateResult InvestmentStore::recordUpdate(const Update& u) {
  db::WriteTransaction tx(*db_, "begin tx");
  Investment holding = get(u.investmentId);
  if (holding.type == "redemption") throw Error("a redemption can't be updated; update the holding it came from");
  if (holding.closed()) throw Error("this investment is already " + holding.status);
  if (!isCalendarDate(u.date)) throw Error("invalid date " + quotedText(u.date) + " (want YYYY-MM-DD)");
  // Both dates are in YYYY-MM-DD form at this point, so comparing the text compares the days. The
  // same day is allowed.
  if (isCalendarDate(holding.investmentDate) && u.date < holding.investmentDate) {
    throw Error("date must not be before the investment date");
  }
  if (u.amount < 0 || u.remainingValue < 0) throw Error("amounts must not be negative");
  checkAmountBound(u.amount, "amount");
  checkAmountBound(u.remainingValue, "remaining value");

  UpdateResult result;
  if (u.kind == "value") {
    holding.currentValue = u.amount;
    holding.valueDate = u.date;
    // The general update is enough here, because a new valuation changes neither status nor
    // parent. Zero is a valid value, unlike for the withdrawal and maturity below.
    result.investment = update(holding);
    tx.commit();
    return result;
  }
  if (u.kind == "withdrawn") {
    if (u.amount <= 0) throw Error("enter the amount withdrawn");
  } else if (u.kind == "matured") {
    if (u.amount <= 0) throw Error("enter the amount received at maturity");
  } else {
    throw Error("invalid update kind " + quotedText(u.kind));
  }

  Investment redemption;
  redemption.category = holding.category;
  redemption.type = "redemption";
  redemption.name = holding.name;
  redemption.accountId = holding.accountId;
  redemption.investedAmount = u.amount;
  redemption.currentValue = 0;
  redemption.investmentDate = u.date;
  redemption.status = "active";
  redemption.parentId = holding.id;
  // Must run before the total is taken below, so that the sum includes this payment.
  result.redemption = insert(redemption);

  // A maturity closes the holding whatever remaining value was sent; a withdrawal closes it only
  // when nothing remains.
  const bool fullClose = u.kind == "matured" || u.remainingValue == 0;
  if (fullClose) {
    // A closed holding shows all the money received from it: an earlier withdrawal of 300 and a
    // final one of 700 give 1000.
    holding.currentValue = totalRedeemed(*db_, holding.id);
    holding.status = u.kind == "matured" ? "matured" : "withdrawn";
    // A deposit broken early ends on that day, so the closing date is its maturity date.
    if (u.kind == "matured" || holding.category == "fixed_deposit") holding.maturityDate = u.date;
  } else {
    holding.currentValue = u.remainingValue;
  }
  holding.valueDate = u.date;
  validate(holding);
  // saveValuation is used because update() would restore the stored status and undo the closing.
  saveValuation(holding, true, true);
  tx.commit();
  result.investment = holding;
  return result;
}

// Creates rows first and revalues second, each list in its given order. One transaction covers
// both, and errors name the record by its place counted from one.
ImportResult InvestmentStore::importBatch(const ImportBatch& batch) {
  db::WriteTransaction tx(*db_, "begin tx");
  ImportResult result;
  for (std::size_t j = 0; j < batch.create.size(); ++j) {
    const std::size_t n = j + 1;
    Investment row = batch.create[j];
    if (row.parentId.starts_with("@")) {
      auto k = batchReference(row.parentId, j);
      if (!k) throw Error("row " + std::to_string(n) + ": invalid parent reference " + quotedText(row.parentId));
      // Each earlier row has added its stored record to result.created, so an index below j is
      // present. A third row with "@0" thus gets the new id of the first.
      row.parentId = result.created[*k].id;
    } else if (!row.parentId.empty()) {
      // The row read is dropped; the call is there to throw if the parent doesn't exist.
      wrapping("row " + std::to_string(n) + ": parent", [&] { get(row.parentId); });
    }
    result.created.push_back(
        wrapping("row " + std::to_string(n) + " (" + batch.create[j].name + ")", [&] { return insert(row); }));
  }
  for (std::size_t j = 0; j < batch.revalue.size(); ++j) {
    const std::string n = std::to_string(j + 1);
    const Revaluation& entry = batch.revalue[j];
    // Read inside the transaction, so a holding listed twice is seen with its first change and
    // ends with the second.
    Investment row = wrapping("update " + n, [&] { return get(entry.id); });
    const std::string label = "update " + n + " (" + row.name + ")";
    if (row.type == "redemption") throw Error(label + ": a redemption has no current value");
    if (entry.currentValue < 0) throw Error(label + ": amounts must not be negative");
    wrapping(label, [&] { checkAmountBound(entry.currentValue, "current value"); });
    row.currentValue = entry.currentValue;
    row.valueDate = entry.valueDate;
    if (!entry.status.empty()) row.status = entry.status;
    wrapping(label, [&] { validate(row); });
    // A revaluation carries no maturity date, so that column is left out of the write.
    saveValuation(row, true, false);
    result.updated.push_back(row);
  }
  tx.commit();
  return result;
}

}  // namespace coffrely::investment
