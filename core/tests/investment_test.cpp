/*
 * Drives investments through named calls for the profile Guest: creating and editing holdings,
 * recording updates, importing batches and keeping a proof file per holding. A withdrawal or
 * maturity adds a redemption row that points at its holding through parentId, and the holding's
 * status and current value follow from it. Tests pass the id from a create into the later calls
 * and compare the answers with a fresh list, which shows what was really stored. Two tests write
 * to investment.db directly, to set up an older table or a path that the calls would refuse.
 */
#include <SQLiteCpp/SQLiteCpp.h>

#include "byte_arrays.h"
#include "call_helpers.h"

using coffrely::Json;
namespace fs = std::filesystem;

namespace {

// A new holding starts with its current value equal to the invested amount. The default category
// is a deposit, which matters on closing, since a deposit then gets its closing date as maturity
// date.
Json holding(const std::string& name, double invested = 100, const std::string& date = "2025-01-10",
             const std::string& category = "fixed_deposit") {
  return Json{{"category", category},       {"type", "invest"},         {"name", name},          {"accountId", "acc-1"},
              {"investedAmount", invested}, {"currentValue", invested}, {"investmentDate", date}};
}

// The meaning of amount depends on the kind: the new value for "value", the money paid out for
// "withdrawn" and "matured". The remaining value matters for a withdrawal, where 0 closes the
// holding.
Json update(const Json& h, const std::string& kind, const std::string& date, double amount, double remaining = 0) {
  return Json{
      {"investmentId", h["id"]}, {"kind", kind}, {"date", date}, {"amount", amount}, {"remainingValue", remaining}};
}

}  // namespace

class InvestmentTest : public AppTest {
 protected:
  fs::path profileDir() { return dir / "profiles" / "Guest"; }
  Json create(const Json& row) { return call("CreateInvestment", {"Guest", row}); }
  Json list() { return call("ListInvestments", {"Guest"}); }
  // Fetches the list anew, so tests see the stored row and not an earlier answer. Gives null when
  // no row has the id.
  Json find(const std::string& id) {
    for (const auto& row : list()) {
      if (row["id"] == id) return row;
    }
    return nullptr;
  }
};

TEST_F(InvestmentTest, ValidationMessagesInOrder) {
  // Spoils one field of a valid holding, so the message can be put down to that field.
  auto with = [](const char* key, Json value) {
    Json row = holding("FD");
    row[key] = value;
    return row;
  };
  // Dates must have the full shape and also exist: "2025-1-10" fails on shape, "2025-02-30" on the
  // calendar and "2023-02-29" because 2023 is no leap year. The last maturity date is one day
  // before the investment date.
  const struct {
    Json record;
    std::string error;
  } cases[] = {
      {with("category", "stocks"), "invalid category \"stocks\""},
      {with("type", ""), "invalid type \"\""},
      {with("name", "   "), "name is required"},
      {with("accountId", ""), "account is required"},
      {with("currentValue", -1), "amounts must not be negative"},
      {with("investmentDate", "2025-02-30"), "invalid investment date \"2025-02-30\" (want YYYY-MM-DD)"},
      {with("investmentDate", "2025-1-10"), "invalid investment date \"2025-1-10\" (want YYYY-MM-DD)"},
      {with("status", "closed"), "invalid status \"closed\""},
      {with("valueDate", "2023-02-29"), "invalid value date \"2023-02-29\" (want YYYY-MM-DD)"},
      {with("maturityDate", "10-01-2026"), "invalid maturity date \"10-01-2026\" (want YYYY-MM-DD)"},
      {with("maturityDate", "2025-01-09"), "maturity date must not be before investment date"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(callError("CreateInvestment", Json::array({"Guest", c.record})), c.error) << c.record.dump();
  }
  EXPECT_TRUE(list().empty());

  // Text is trimmed, the status defaults, an id sent along is replaced; a leap day is a date.
  Json row = with("maturityDate", "2025-01-10");
  row["name"] = "  FD  ";
  row["id"] = "mine";
  row["valueDate"] = "2024-02-29";
  // The maturity date equals the investment date here, 2025-01-10. That is accepted; an earlier
  // one is not.
  Json stored = create(row);
  EXPECT_EQ(stored["name"], "FD");
  EXPECT_EQ(stored["status"], "active");
  EXPECT_NE(stored["id"], "mine");
  // Compares whole rows, so what create returns must match what is stored in every field.
  EXPECT_EQ(list(), Json::array({stored}));
}

TEST_F(InvestmentTest, UpdateKeepsStatusAndParentAndTakesTheAttachmentAsSent) {
  Json fd = create(holding("FD"));
  // Taking 40 out with 60 left keeps the holding active and yields a redemption, whose real id
  // serves below as a parent that must be ignored.
  Json r = call("RecordInvestmentUpdate", {"Guest", update(fd, "withdrawn", "2025-02-01", 40, 60)})["redemption"];
  Json saved = call("SaveInvestmentAttachment", {"Guest", fd["id"], "advice.pdf", bytesOf("pdf")});

  Json edit = saved;
  // Status and parent are sent with plausible new values. The update has to drop them, since a
  // status set here would close the holding without a redemption.
  edit["status"] = "matured";
  edit["parentId"] = r["id"];
  edit["name"] = "Renamed FD";
  Json updated = call("UpdateInvestment", {"Guest", edit});
  EXPECT_EQ(updated["status"], "active");
  EXPECT_EQ(updated["parentId"], "");
  EXPECT_EQ(find(fd["id"])["name"], "Renamed FD");
  EXPECT_EQ(find(fd["id"])["attachment"], saved["attachment"]);

  // The attachment path, unlike the status, is taken from the record. Sending it empty clears the
  // stored path, so an edit has to send the current path to keep it.
  edit["attachment"] = "";
  EXPECT_EQ(call("UpdateInvestment", {"Guest", edit})["attachment"], "");
  EXPECT_EQ(find(fd["id"])["attachment"], "");

  edit["id"] = "missing";
  EXPECT_EQ(callError("UpdateInvestment", Json::array({"Guest", edit})), "investment not found");
}

TEST_F(InvestmentTest, WithdrawalsThenCloseAddUpTheirRedemptions) {
  Json h = create(holding("Fund", 100, "2025-01-10", "equity_mf"));
  // 30 is withdrawn and 70 is left, so the holding stays active at 70 and its value date moves to
  // the day of the withdrawal.
  Json partial = call("RecordInvestmentUpdate", {"Guest", update(h, "withdrawn", "2025-03-01", 30, 70)});
  EXPECT_EQ(partial["investment"]["status"], "active");
  EXPECT_EQ(partial["investment"]["currentValue"], 70.0);
  EXPECT_EQ(partial["investment"]["valueDate"], "2025-03-01");
  const Json& r = partial["redemption"];
  EXPECT_EQ(r["type"], "redemption");
  EXPECT_EQ(r["parentId"], h["id"]);
  // The redemption keeps the amount paid out as its invested amount and has no current value of
  // its own.
  EXPECT_EQ(r["investedAmount"], 30.0);
  EXPECT_EQ(r["currentValue"], 0.0);
  EXPECT_EQ(r["investmentDate"], "2025-03-01");
  EXPECT_EQ(r["name"], "Fund");

  // A remaining value of 0 closes the holding. Its current value becomes the sum of its
  // redemptions, 30 + 70 = 100, and not the 0 that is left.
  Json closed = call("RecordInvestmentUpdate", {"Guest", update(h, "withdrawn", "2025-04-01", 70, 0)});
  EXPECT_EQ(closed["investment"]["status"], "withdrawn");
  EXPECT_EQ(closed["investment"]["currentValue"], 100.0);
  EXPECT_EQ(closed["investment"]["maturityDate"], "") << "only a deposit gets its closing date as maturity";
  EXPECT_EQ(find(h["id"]), closed["investment"]);
  // The holding and its two redemptions are separate rows.
  EXPECT_EQ(list().size(), 3u);
}

TEST_F(InvestmentTest, MaturityClosesADepositAndDeletingTheRedemptionReopensIt) {
  Json fd = create(holding("FD"));
  // A "value" update changes just the current value and its date. No money moves, so there is no
  // redemption.
  Json value = call("RecordInvestmentUpdate", {"Guest", update(fd, "value", "2025-02-01", 103)});
  EXPECT_EQ(value["redemption"], nullptr);
  EXPECT_EQ(value["investment"]["currentValue"], 103.0);
  EXPECT_EQ(value["investment"]["valueDate"], "2025-02-01");

  // Maturity adds a redemption over 105. It is the only one, so the sum that becomes the current
  // value is 105 as well.
  Json matured = call("RecordInvestmentUpdate", {"Guest", update(fd, "matured", "2026-01-10", 105)});
  EXPECT_EQ(matured["investment"]["status"], "matured");
  EXPECT_EQ(matured["investment"]["maturityDate"], "2026-01-10");
  EXPECT_EQ(matured["investment"]["currentValue"], 105.0);

  // The closed status rests on this redemption, so deleting it must reopen the holding. The value
  // stays at 105 and does not return to the 103 recorded before.
  call("DeleteInvestment", {"Guest", matured["redemption"]["id"]});
  Json reopened = find(fd["id"]);
  EXPECT_EQ(reopened["status"], "active");
  EXPECT_EQ(reopened["currentValue"], 105.0);
  EXPECT_EQ(list().size(), 1u);
}

TEST_F(InvestmentTest, RecordUpdateRefusals) {
  // The table below needs three states: an active holding with a partial withdrawal, the
  // redemption from it, and a gold holding that is already closed.
  Json h = create(holding("FD"));
  Json r = call("RecordInvestmentUpdate", {"Guest", update(h, "withdrawn", "2025-02-01", 10, 90)})["redemption"];
  Json gold = create(holding("Gold", 50, "2025-01-10", "gold"));
  call("RecordInvestmentUpdate", {"Guest", update(gold, "matured", "2025-06-01", 60)});
  // A withdrawal of 0 and a maturity of 0 have their own messages, apart from the one for negative
  // amounts. The date 2025-01-09 is one day before the holding starts.
  const struct {
    Json update;
    std::string error;
  } cases[] = {
      {Json{{"investmentId", "missing"}, {"kind", "value"}, {"date", "2025-02-01"}}, "investment not found"},
      {update(r, "value", "2025-02-01", 1), "a redemption can't be updated; update the holding it came from"},
      {update(gold, "value", "2025-07-01", 1), "this investment is already matured"},
      {update(h, "value", "2025-02-30", 1), "invalid date \"2025-02-30\" (want YYYY-MM-DD)"},
      {update(h, "value", "2025-01-09", 1), "date must not be before the investment date"},
      {update(h, "value", "2025-02-01", -1), "amounts must not be negative"},
      {update(h, "withdrawn", "2025-02-01", 5, -1), "amounts must not be negative"},
      {update(h, "withdrawn", "2025-02-01", 0, 50), "enter the amount withdrawn"},
      {update(h, "matured", "2025-02-01", 0), "enter the amount received at maturity"},
      {update(h, "closed", "2025-02-01", 5), "invalid update kind \"closed\""},
  };
  // Taken after the setup, so the comparison at the end shows that no refused update changed or
  // added a row.
  const Json before = list();
  for (const auto& c : cases) {
    EXPECT_EQ(callError("RecordInvestmentUpdate", Json::array({"Guest", c.update})), c.error) << c.update.dump();
  }
  EXPECT_EQ(list(), before);
}

TEST_F(InvestmentTest, ImportLinksRowsByPositionAndRevaluesInOneGo) {
  Json stored = create(holding("Old fund", 200, "2024-05-01", "equity_mf"));
  // "@0" stands for the first row of the same batch, counted from 0. The row's real id does not
  // exist until the import runs, so the redemption cannot name it directly.
  Json redemption = holding("Fund X", 25, "2025-03-01", "equity_mf");
  redemption["type"] = "redemption";
  redemption["parentId"] = "@0";
  redemption["currentValue"] = 0;
  Json batch{{"create", Json::array({holding("Fund X", 100, "2025-01-01", "equity_mf"), redemption})},
             {"revalue",
              Json::array({Json{
                  {"id", stored["id"]}, {"currentValue", 0}, {"valueDate", "2025-03-31"}, {"status", "withdrawn"}}})}};
  // The new rows link to each other, while the revaluation addresses a row that was stored before.
  // It may set a closed status directly, without a redemption.
  Json result = call("ImportInvestments", {"Guest", batch});
  ASSERT_EQ(result["created"].size(), 2u);
  EXPECT_EQ(result["created"][1]["parentId"], result["created"][0]["id"]);
  EXPECT_EQ(result["created"][0]["status"], "active") << "an import never closes a parent by itself";
  ASSERT_EQ(result["updated"].size(), 1u);
  EXPECT_EQ(result["updated"][0]["status"], "withdrawn");
  EXPECT_EQ(find(stored["id"]), result["updated"][0]);

  // A revaluation without a status keeps the stored one and an empty value date clears it.
  Json again = call(
      "ImportInvestments",
      {"Guest", Json{{"revalue", Json::array({Json{{"id", result["created"][0]["id"]}, {"currentValue", 120}}})}}});
  EXPECT_EQ(again["created"], Json::array());
  EXPECT_EQ(again["updated"][0]["status"], "active");
  EXPECT_EQ(again["updated"][0]["valueDate"], "");
  // An empty batch is no error. Both lists are present even when they are empty.
  EXPECT_EQ(call("ImportInvestments", {"Guest", Json::object()}),
            (Json{{"created", Json::array()}, {"updated", Json::array()}}));
}

TEST_F(InvestmentTest, AFailingImportLeavesTheStoreAsItWas) {
  Json stored = create(holding("Kept", 100));
  Json r = call("RecordInvestmentUpdate", {"Guest", update(stored, "withdrawn", "2025-02-01", 10, 90)})["redemption"];
  const Json before = list();

  // Puts three valid rows in front of the bad one, so the failure comes when there is already
  // something to undo.
  auto rows = [](std::vector<Json> extra) {
    Json out = Json::array({holding("A"), holding("B"), holding("C")});
    for (auto& e : extra) out.push_back(e);
    return out;
  };
  // The row will stand at index 1, so "@1" refers to itself. The message says "row 2" because
  // messages count from 1 while references count from 0.
  Json selfRef = holding("B");
  selfRef["parentId"] = "@1";
  Json badDate = holding("D");
  badDate["investmentDate"] = "2025-13-01";
  Json unknownParent = holding("E");
  unknownParent["parentId"] = "no-such-id";
  // In the cases with both parts, valid new rows come with a bad revaluation, so an error in the
  // second part must undo the first as well. The redemption is reported as "Kept" because it
  // carries its holding's name.
  const struct {
    Json batch;
    std::string error;
  } cases[] = {
      {Json{{"create", Json::array({holding("A"), selfRef})}}, "row 2: invalid parent reference \"@1\""},
      {Json{{"create", rows({badDate})}}, "row 4 (D): invalid investment date \"2025-13-01\" (want YYYY-MM-DD)"},
      {Json{{"create", rows({unknownParent})}}, "row 4: parent: investment not found"},
      {Json{{"create", rows({})}, {"revalue", Json::array({Json{{"id", r["id"]}, {"currentValue", 1}}})}},
       "update 1 (Kept): a redemption has no current value"},
      {Json{{"create", rows({})}, {"revalue", Json::array({Json{{"id", stored["id"]}, {"currentValue", -1}}})}},
       "update 1 (Kept): amounts must not be negative"},
      {Json{{"revalue", Json::array({Json{{"id", stored["id"]}, {"currentValue", 5}, {"status", "sold"}}})}},
       "update 1 (Kept): invalid status \"sold\""},
      {Json{{"revalue", Json::array({Json{{"id", "missing"}}})}}, "update 1: investment not found"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(callError("ImportInvestments", Json::array({"Guest", c.batch})), c.error) << c.batch.dump();
    // Checked after every case, so a row left behind is noticed at the batch that caused it.
    EXPECT_EQ(list(), before);
  }
}

TEST_F(InvestmentTest, ProofFilesPerHoldingAreReplacedReadAndRemoved) {
  Json fd = create(holding("FD"));
  // The length is given because of the zero byte: 4 characters plus 2 bytes make 6.
  const std::string content("%PDF\x00\x01", 6);
  Json saved = call("SaveInvestmentAttachment", {"Guest", fd["id"], "C:\\Users\\me\\advice.pdf", bytesOf(content)});
  const std::string first = saved["attachment"];
  // Only the last part of the sent path is kept, with backslashes counted as separators. The
  // holding's id names the folder, so equal file names of two holdings do not collide.
  EXPECT_EQ(first, "profiles/Guest/investment/" + fd["id"].get<std::string>() + "/advice.pdf");
  EXPECT_EQ(call("ReadInvestmentAttachment", {first}),
            coffrely::base64Encode(reinterpret_cast<const std::uint8_t*>(content.data()), content.size()));

  // A holding has one proof file. The new one has another name, so it would not overwrite the old
  // file, which has to be removed separately.
  Json replaced = call("SaveInvestmentAttachment", {"Guest", fd["id"], "receipt.png", bytesOf("png")});
  EXPECT_FALSE(fs::exists(dir / first)) << "the earlier file goes when another takes its place";
  EXPECT_EQ(readFile(dir / replaced["attachment"].get<std::string>()), "png");

  Json cleared = call("DeleteInvestmentAttachment", {"Guest", fd["id"]});
  EXPECT_EQ(cleared["attachment"], "");
  EXPECT_FALSE(fs::exists(dir / replaced["attachment"].get<std::string>()));
  // Already gone: still fine.
  EXPECT_EQ(call("DeleteInvestmentAttachment", {"Guest", fd["id"]})["attachment"], "");

  // What counts is the last part of the path: "dir/.." ends in "..", and "/" and "\\" end in
  // nothing, so no usable name is left.
  for (const std::string bad : {"", ".", "..", "dir/..", "/", "\\"}) {
    EXPECT_EQ(callError("SaveInvestmentAttachment", Json::array({"Guest", fd["id"], bad, Json::array()})),
              "invalid attachment file name")
        << bad;
  }
  EXPECT_EQ(callError("SaveInvestmentAttachment", Json::array({"Guest", "missing", "a.pdf", Json::array()})),
            "investment not found");
  EXPECT_EQ(callError("ReadInvestmentAttachment", Json::array({"../x"})), "invalid attachment path");
}

TEST_F(InvestmentTest, DeletingAHoldingTakesItsRedemptionsAndOnlyItsOwnFiles) {
  Json fd = create(holding("FD"));
  Json r = call("RecordInvestmentUpdate", {"Guest", update(fd, "withdrawn", "2025-02-01", 10, 90)})["redemption"];
  const std::string proof =
      call("SaveInvestmentAttachment", {"Guest", fd["id"], "fd.pdf", bytesOf("fd")})["attachment"];
  const std::string redemptionProof =
      call("SaveInvestmentAttachment", {"Guest", r["id"], "payout.pdf", bytesOf("payout")})["attachment"];
  // A row whose path was pointed at the profile list by hand (the page's own path is refused).
  Json other = create(holding("Other"));
  {
    // The block closes this connection before the next call works on the same file.
    SQLite::Database db((profileDir() / "db" / "investment.db").string(), SQLite::OPEN_READWRITE);
    SQLite::Statement plant(db, "UPDATE investment SET attachment_path = 'profiles.db' WHERE id = ?");
    plant.bind(1, other["id"].get<std::string>());
    plant.exec();
  }

  // The redemption and its proof go together with the holding, so just the row "Other" is left.
  call("DeleteInvestment", {"Guest", fd["id"]});
  EXPECT_EQ(list().size(), 1u);
  EXPECT_FALSE(fs::exists(dir / proof));
  EXPECT_FALSE(fs::exists(dir / redemptionProof));
  // The row can be deleted although its path is bad, but the file that path names must stay.
  call("DeleteInvestment", {"Guest", other["id"]});
  EXPECT_TRUE(fs::exists(dir / "profiles.db"));
  EXPECT_EQ(callError("DeleteInvestment", Json::array({"Guest", fd["id"]})), "investment not found");
}

TEST_F(InvestmentTest, AnOlderTableGainsStatusParentAndValueDate) {
  fs::create_directories(profileDir() / "db");
  {
    // The table has no columns for status, parent and value date. The calls that follow have to
    // add them before they can read the row.
    SQLite::Database db((profileDir() / "db" / "investment.db").string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec(
        "CREATE TABLE investment (id TEXT PRIMARY KEY NOT NULL, category TEXT NOT NULL, type TEXT NOT NULL, "
        "name TEXT NOT NULL, account_id TEXT NOT NULL, invested_amount REAL NOT NULL, current_value REAL NOT NULL, "
        "investment_date TEXT NOT NULL, maturity_date TEXT, attachment_path TEXT);"
        "INSERT INTO investment VALUES ('i1', 'gold', 'invest', 'Coins', 'acc', 10, 12, '2023-04-01', NULL, NULL)");
  }
  Json rows = list();
  ASSERT_EQ(rows.size(), 1u);
  // A row from before the status existed counts as an active holding without a parent.
  EXPECT_EQ(rows[0]["status"], "active");
  EXPECT_EQ(rows[0]["parentId"], "");
  // Recording a maturity writes to the added columns, which shows that the upgraded table can be
  // changed as well as read.
  EXPECT_EQ(call("RecordInvestmentUpdate", {"Guest", Json{{"investmentId", "i1"},
                                                          {"kind", "matured"},
                                                          {"date", "2025-01-01"},
                                                          {"amount", 15}}})["investment"]["status"],
            "matured");
}
