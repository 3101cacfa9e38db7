import { describe, expect, it } from "vitest";
import { errorText } from "./errors";

describe("errorText", () => {
  it.each<[string, unknown, string]>([
    ["an Error", new Error("profile not found"), "profile not found"],
    ["a bare text from the desktop channel", "bank account not found", "bank account not found"],
    ["an object carrying the core's message", { message: "name already in use" }, "name already in use"],
    ["anything else", 42, "42"],
    ["nothing", undefined, "undefined"],
  ])("%s", (_name, err, text) => {
    expect(errorText(err)).toBe(text);
  });
});
