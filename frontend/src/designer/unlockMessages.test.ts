import { describe, expect, it } from "vitest";
import { savedPasswordName } from "./unlockMessages";

describe("savedPasswordName", () => {
  // What a remembered password is called unless the user types another name: never a placeholder.
  it.each([
    { file: "Axis_Statement_Mar-2025.pdf", bank: "Axis Bank", name: "Axis Bank statement" },
    { file: "Axis_Statement_Mar-2025.pdf", bank: "", name: "Axis Statement Mar-2025" },
    { file: "  hdfc.statement.PDF", bank: "  ", name: "hdfc.statement" },
    { file: ".pdf", bank: "", name: "Statement password" },
    { file: "", bank: "", name: "Statement password" },
  ])("$file at $bank → $name", ({ file, bank, name }) => {
    expect(savedPasswordName(file, bank)).toBe(name);
  });
});
