import { describe, expect, it } from "vitest";
import { groupBuiltIns } from "./builtIns";

describe("groupBuiltIns", () => {
  const targets = [
    { target: "account_statement", label: "Account statement" },
    { target: "expense", label: "Expenses" },
    { target: "payslip", label: "Payslip" },
  ];

  it("groups by kind in the kinds' order, keeps each kind's format order and leaves out empty kinds", () => {
    const formats = [
      { target: "payslip", name: "Payslip (generic labels)" },
      { target: "account_statement", name: "HDFC Bank statement" },
      { target: "legacy_kind", name: "Old layout" },
      { target: "account_statement", name: "Bank statement (generic)" },
    ];
    expect(groupBuiltIns(formats, targets)).toEqual([
      {
        target: "account_statement",
        label: "Account statement",
        names: ["HDFC Bank statement", "Bank statement (generic)"],
      },
      { target: "payslip", label: "Payslip", names: ["Payslip (generic labels)"] },
      { target: "legacy_kind", label: "legacy_kind", names: ["Old layout"] },
    ]);
  });

  it("gives no groups when nothing is registered", () => {
    expect(groupBuiltIns([], targets)).toEqual([]);
  });
});
