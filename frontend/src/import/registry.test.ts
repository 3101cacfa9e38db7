import { afterEach, beforeEach, describe, expect, it, type MockInstance, vi } from "vitest";
import type { DocumentInput } from "./document";
import {
  type DocFormatRuntime,
  formatsFor,
  forgetSavedFormats,
  importTarget,
  importTargets,
  rankFormats,
  recogniseDocument,
  UNRECOGNISED_MESSAGE,
  registerBuiltInFormat,
  registerImportTarget,
  resetImportRegistry,
  setSavedFormatLoader,
} from "./registry";
import { registerStandardTargets, TARGET_DECLARATIONS } from "./targets";
import { okValue } from "./testing/outcomes";

const pdf: DocumentInput = { type: "pdf", lines: [] };
const sheet: DocumentInput = { type: "sheet", sheets: [] };

function format(id: string, score: number | (() => number), options: Partial<DocFormatRuntime> = {}): DocFormatRuntime {
  return {
    id,
    name: id,
    target: "account_statement",
    builtIn: !id.startsWith("saved:"),
    accepts: ["pdf"],
    detect: typeof score === "function" ? score : () => score,
    parse: () => `parsed by ${id}`,
    ...options,
  };
}

let errors: MockInstance<typeof console.error>;
beforeEach(() => {
  resetImportRegistry();
  errors = vi.spyOn(console, "error").mockImplementation(() => undefined);
});
afterEach(() => errors.mockRestore());

describe("targets", () => {
  it("registers the six targets in the fixed order, with their fields", () => {
    registerStandardTargets();
    expect(importTargets().map((target) => target.target)).toEqual([
      "account_statement",
      "expense",
      "investment",
      "fd_advice",
      "payslip",
      "tax_document",
    ]);
    expect(importTarget("account_statement")!.rowFields.map((field) => field.key)).toEqual([
      "date",
      "description",
      "debit",
      "credit",
      "amount",
      "balance",
      "drcr",
    ]);
    expect(importTarget("tax_document")!.docFields.find((field) => field.key === "ded80ccd1b")).toEqual({
      key: "ded80ccd1b",
      label: "Section 80CCD(1B) deduction",
      kind: "amount",
    });
    expect(
      TARGET_DECLARATIONS.flatMap((target) => [...target.docFields, ...target.rowFields])
        .filter((field) => field.required)
        .map((field) => field.key),
    ).toEqual(["date", "description", "date", "description", "amount", "name", "amount", "principal", "net"]);
  });

  it("replaces a target in its place when its reader arrives, and refuses to parse before", () => {
    registerStandardTargets();
    expect(() => importTarget("payslip")!.fromTemplate({ fields: {}, rows: [] })).toThrow(
      "No reader is registered for payslip documents.",
    );
    registerImportTarget({ ...importTarget("expense")!, fromTemplate: (values) => values.rows.length });
    expect(importTargets()[1]!.target).toBe("expense");
    expect(importTarget("expense")!.fromTemplate({ fields: {}, rows: [{}, {}] })).toBe(2);
  });
});

describe("rankFormats", () => {
  it("puts saved formats before built-in ones on equal scores and keeps registration order among built-ins", async () => {
    registerBuiltInFormat(format("builtin:hdfc", 0.9));
    registerBuiltInFormat(format("builtin:a", 0.55));
    registerBuiltInFormat(format("builtin:b", 0.84));
    registerBuiltInFormat(format("builtin:c", 0.55));
    setSavedFormatLoader(async () => [format("saved:one-phrase", 0.84), format("saved:four", 0.96)]);
    const ranked = await rankFormats("account_statement", pdf);
    expect(ranked.map(({ format: f, score }) => [f.id, score])).toEqual([
      ["saved:four", 0.96],
      ["builtin:hdfc", 0.9],
      ["saved:one-phrase", 0.84],
      ["builtin:b", 0.84],
      ["builtin:a", 0.55],
      ["builtin:c", 0.55],
    ]);
  });

  it("keeps only formats of the target that read the input's type", async () => {
    registerBuiltInFormat(format("builtin:pdf-only", 0.9));
    registerBuiltInFormat(format("builtin:both", 0.55, { accepts: ["pdf", "sheet"] }));
    registerBuiltInFormat(format("builtin:expense", 0.95, { target: "expense", accepts: ["sheet"] }));
    expect((await rankFormats("account_statement", sheet)).map(({ format: f }) => f.id)).toEqual(["builtin:both"]);
    expect((await formatsFor()).map((f) => f.id)).toEqual(["builtin:pdf-only", "builtin:both", "builtin:expense"]);
  });

  it("scores a failing recogniser 0 and says so", async () => {
    registerBuiltInFormat(
      format("builtin:broken", () => {
        throw new Error("boom");
      }),
    );
    registerBuiltInFormat(format("builtin:nan", Number.NaN));
    expect((await rankFormats("account_statement", pdf)).map(({ score }) => score)).toEqual([0, 0]);
    expect(errors).toHaveBeenCalledWith("Format builtin:broken failed to detect:", new Error("boom"));
  });

  it("replaces a built-in format registered twice in the first one's place", async () => {
    registerBuiltInFormat(format("builtin:x", 0.6));
    registerBuiltInFormat(format("builtin:y", 0.6));
    registerBuiltInFormat(format("builtin:x", 0.7, { name: "second x" }));
    expect((await formatsFor("account_statement")).map((f) => [f.id, f.name])).toEqual([
      ["builtin:x", "second x"],
      ["builtin:y", "builtin:y"],
    ]);
  });
});

describe("recogniseDocument", () => {
  const failing = (id: string, score: number) =>
    format(id, score, {
      parse: () => {
        throw new Error(`${id} cannot parse`);
      },
    });

  it.each([
    {
      case: "the best parser wins",
      formats: [format("builtin:a", 0.9), format("builtin:b", 0.8)],
      expected: "builtin:a",
    },
    {
      case: "a parser that fails hands over to the next at or above 0.5",
      formats: [failing("builtin:a", 0.9), format("builtin:b", 0.5)],
      expected: "builtin:b",
    },
    {
      case: "only formats below 0.5 remain",
      formats: [failing("builtin:a", 0.9), format("builtin:b", 0.49)],
      expected: undefined,
    },
    { case: "every format scores 0", formats: [format("builtin:a", 0), format("builtin:b", 0)], expected: undefined },
  ])("$case", async ({ formats, expected }) => {
    for (const f of formats) registerBuiltInFormat(f);
    const outcome = await recogniseDocument("account_statement", pdf);
    const recognised = okValue(outcome);
    expect(recognised?.format.id).toBe(expected);
    expect(outcome.problems).toEqual(expected ? [] : [UNRECOGNISED_MESSAGE]);
    if (expected) expect(recognised?.result).toBe(`parsed by ${expected}`);
  });

  it("logs a parser that matched but failed", async () => {
    registerBuiltInFormat(failing("builtin:a", 0.9));
    await recogniseDocument("account_statement", pdf);
    expect(errors).toHaveBeenCalledWith(
      "Format builtin:a matched but failed to parse:",
      new Error("builtin:a cannot parse"),
    );
  });

  it("awaits a parser that answers later", async () => {
    registerBuiltInFormat(format("saved:slow", 0.9, { parse: async () => "late" }));
    expect(okValue(await recogniseDocument("account_statement", pdf))?.result).toBe("late");
  });
});

describe("saved-format loading", () => {
  it("loads once for concurrent callers and again after being forgotten", async () => {
    const loader = vi.fn(async () => [format("saved:a", 0.9)]);
    setSavedFormatLoader(loader);
    await Promise.all([formatsFor(), formatsFor("account_statement"), rankFormats("account_statement", pdf)]);
    expect(loader).toHaveBeenCalledTimes(1);
    forgetSavedFormats();
    await formatsFor();
    expect(loader).toHaveBeenCalledTimes(2);
    setSavedFormatLoader(loader);
    await formatsFor();
    expect(loader).toHaveBeenCalledTimes(3);
  });

  it("gives only the built-in formats when the load fails, and tries again next time", async () => {
    registerBuiltInFormat(format("builtin:a", 0.6));
    const loader = vi
      .fn<() => Promise<DocFormatRuntime[]>>()
      .mockRejectedValueOnce(new Error("data directory not available"))
      .mockResolvedValue([format("saved:a", 0.9)]);
    setSavedFormatLoader(loader);
    expect((await formatsFor()).map((f) => f.id)).toEqual(["builtin:a"]);
    expect(errors).toHaveBeenCalledWith(
      "Failed to load saved document formats:",
      new Error("data directory not available"),
    );
    expect((await formatsFor()).map((f) => f.id)).toEqual(["saved:a", "builtin:a"]);
  });

  it("does not keep a load that finishes after the cache was dropped", async () => {
    let finish: (formats: DocFormatRuntime[]) => void = () => undefined;
    const loader = vi
      .fn<() => Promise<DocFormatRuntime[]>>()
      .mockImplementationOnce(() => new Promise((resolve) => (finish = resolve)))
      .mockResolvedValue([format("saved:new", 0.9)]);
    setSavedFormatLoader(loader);
    const early = formatsFor();
    await vi.waitFor(() => expect(loader).toHaveBeenCalledTimes(1));
    forgetSavedFormats();
    finish([format("saved:old", 0.9)]);
    expect((await early).map((f) => f.id)).toEqual(["saved:old"]);
    expect((await formatsFor()).map((f) => f.id)).toEqual(["saved:new"]);
  });
});
