import { describe, expect, it } from "vitest";
import type { Profile } from "../core/types";
import { defaultProfile } from "./profiles";

const profile = (name: string, isAdmin = false): Profile => ({
  name,
  color: "",
  currency: "",
  baseTheme: "",
  themeColor: "",
  isAdmin,
  notifications: null,
});

describe("defaultProfile", () => {
  it.each([
    { case: "the administrator, wherever it is", list: [profile("A"), profile("B", true)], expected: "B" },
    { case: "the first when none is administrator", list: [profile("A"), profile("B")], expected: "A" },
    { case: "nobody on an empty list", list: [], expected: undefined },
  ])("$case", ({ list, expected }) => {
    expect(defaultProfile(list)?.name).toBe(expected);
  });
});
