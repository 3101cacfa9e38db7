import { describe, expect, it } from "vitest";
import { receiverName } from "./receiver";

describe("receiverName", () => {
  it.each([
    ["ATM WDL 123456 MG ROAD", "ATM withdrawal"],
    ["UPI/Ravi Kumar/ravi@okaxis/Payment", "Ravi Kumar"],
    ["TO TRANSFER-UPI-GROCERY MART-grocer@ybl-Ref", "GROCERY MART"],
    ["TO TRANSFER-UPI/DR/512345678901/RAMESH K/YESB/ramesh@ybl/Rent", "RAMESH K"],
    ["BY TRANSFER-UPI/CR/512345678902/Asha Rao/SBIN/asha@oksbi/UPI", "Asha Rao"],
    ["UPI/9876543210/paid to Asha Rao on 05 Apr", "Asha Rao"],
    ["NEFT/N123456/ACME CORP LTD/Salary", "ACME CORP LTD"],
    ["IMPS-412345-Meera S-HDFC", "Meera S"],
    ["Amount received from Sunil Traders, invoice 12", "Sunil Traders"],
    ["Electricity bill - March", "Electricity bill"],
    ["Interest credited (Ref 1234)", "Interest credited"],
    ["A".repeat(50), "A".repeat(40)],
  ])("%j gives %j", (description, name) => {
    expect(receiverName(description)).toBe(name);
  });
});
