import { describe, expect, it } from "vitest";
import { avatarLetter } from "./avatarLetter";

describe("avatarLetter", () => {
  it.each([
    { name: "guest", expected: "G" },
    { name: "  émile ", expected: "É" },
    { name: "   ", expected: "?" },
    { name: "😀 Fun", expected: "😀" },
  ])("'$name' → '$expected'", ({ name, expected }) => {
    expect(avatarLetter(name)).toBe(expected);
  });
});
