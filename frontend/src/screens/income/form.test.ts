import { describe, expect, it } from "vitest";
import type { IncomeEntry, IncomeStream } from "../../core/income";
import {
  canSubmitEntry,
  entryValues,
  newEntryValues,
  receivedProblem,
  streamValues,
  toEntry,
  toStream,
  withSource,
} from "./form";

const stream: IncomeStream = {
  id: "s1",
  profileId: "Asha",
  name: "Salary",
  sourceType: "both",
  taxStatus: "both",
  bankAccount: "HDFC Bank",
  lastUpdated: "t",
};

describe("stream form", () => {
  it.each<[Partial<IncomeStream>, ReturnType<typeof streamValues>]>([
    [{}, { name: "Salary", source: "account", bank: "HDFC Bank", tax: "taxed" }],
    [
      { sourceType: "cash", taxStatus: "non_taxed" },
      { name: "Salary", source: "cash", bank: "None", tax: "non_taxed" },
    ],
    [
      { sourceType: "account", bankAccount: "" },
      { name: "Salary", source: "account", bank: "None", tax: "taxed" },
    ],
  ])("%j starts the edit as %j", (fields, values) => {
    expect(streamValues({ ...stream, ...fields })).toEqual(values);
  });

  it("sends the trimmed name and no bank for cash, keeping an edited stream's other fields", () => {
    expect(
      toStream({ name: "  Rent ", source: "cash", bank: "HDFC Bank", tax: "non_taxed" }, "Asha", null),
    ).toMatchObject({
      id: "",
      profileId: "Asha",
      name: "Rent",
      sourceType: "cash",
      taxStatus: "non_taxed",
      bankAccount: "",
    });
    expect(
      toStream({ name: "Salary", source: "account", bank: "Canara Bank", tax: "taxed" }, "Ravi", stream),
    ).toMatchObject({
      id: "s1",
      profileId: "Asha",
      lastUpdated: "t",
      bankAccount: "Canara Bank",
    });
  });
});

describe("entry form", () => {
  const today = new Date(2025, 3, 9);

  it("starts with this month and the chosen stream's settings", () => {
    expect(newEntryValues(today, { ...stream, sourceType: "cash", taxStatus: "non_taxed" })).toMatchObject({
      streamId: "s1",
      source: "cash",
      bank: "None",
      tax: "non_taxed",
      month: "4",
      year: "2025",
      day: "",
    });
  });

  it("switches the tax status with the source", () => {
    const values = newEntryValues(today, stream);
    expect(withSource({ ...values, bank: "HDFC Bank" }, "cash")).toMatchObject({
      source: "cash",
      tax: "non_taxed",
      bank: "None",
    });
    expect(withSource({ ...values, tax: "non_taxed" }, "account")).toMatchObject({ source: "account", tax: "taxed" });
  });

  it.each([
    ["", "", false],
    ["0", "Received must be at least 0.01.", false],
    ["0.001", "Received must be at least 0.01.", false],
    ["abc", "Received must be at least 0.01.", false],
    ["0.01", "", true],
  ])("received %j: %j", (received, problem, submittable) => {
    expect(receivedProblem(received)).toBe(problem);
    expect(canSubmitEntry({ ...newEntryValues(today, stream), received })).toBe(submittable);
  });

  it("builds a new entry with a name and no files, and an edit over the stored one", () => {
    const values = {
      ...newEntryValues(today, stream),
      day: "05",
      received: "42000.5",
      deductions: "",
      taxAmount: "3000",
      tax: "non_taxed" as const,
    };
    const created = toEntry(values, "Salary", null, () => 0);
    expect(created).toMatchObject({
      name: "Salary Entry 04/25 (0000)",
      incomeStreamId: "s1",
      monthYear: "04/25",
      day: "05",
      amount: 42000.5,
      deductions: 0,
      taxAmount: 0,
      directories: [],
      bankAccount: "HDFC Bank",
    });
    const stored: IncomeEntry = { ...created, id: "e1", name: "kept", directories: ["a.pdf"], lastUpdated: "t" };
    const edited = toEntry({ ...entryValues(stored), source: "cash" }, "Salary", stored);
    expect(edited).toMatchObject({
      id: "e1",
      name: "kept",
      directories: ["a.pdf"],
      sourceType: "cash",
      bankAccount: "",
    });
    expect(entryValues(stored)).toMatchObject({ month: "4", year: "2025", deductions: "", taxAmount: "" });
  });
});
