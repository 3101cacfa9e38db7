import { describe, expect, it } from "vitest";
import { failureText, MAX_FAILURES, withFailure } from "./failedChanges";

describe("failureText", () => {
  it.each<[unknown, string]>([
    [new Error("bank account not found"), "Could not delete the account. bank account not found"],
    ["profile not found", "Could not delete the account. profile not found"],
    [new Error("  "), "Could not delete the account."],
  ])("puts the core's text after the screen's sentence (%j)", (err, text) => {
    expect(failureText("Could not delete the account.", err)).toBe(text);
  });
});

describe("withFailure", () => {
  it("puts the newest first, shows the same failure once and keeps a few", () => {
    let list = withFailure([], { id: 1, text: "A" });
    list = withFailure(list, { id: 2, text: "B" });
    list = withFailure(list, { id: 3, text: "A" });
    expect(list).toEqual([
      { id: 3, text: "A" },
      { id: 2, text: "B" },
    ]);
    for (let id = 4; id < 10; id++) list = withFailure(list, { id, text: `T${id}` });
    expect(list).toHaveLength(MAX_FAILURES);
    expect(list[0]).toEqual({ id: 9, text: "T9" });
  });
});
