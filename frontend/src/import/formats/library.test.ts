import { afterEach, beforeEach, describe, expect, it, type MockInstance, vi } from "vitest";
import { DeleteDocFormat, ListDocFormats, SaveDocFormat } from "../../core/methods";
import type { DocFormat } from "../../core/types";
import { formatsFor, recogniseDocument, resetImportRegistry, setSavedFormatLoader } from "../registry";
import { registerStandardTargets } from "../targets";
import { pdfDocument, pdfLine } from "../testing/documents";
import { prototypeSnapshot } from "../testing/files";
import {
  deleteFormat,
  exportFormatText,
  importFormatText,
  listSavedFormats,
  loadSavedFormatRuntimes,
  readFormatText,
  saveFormat,
  savedFormatRuntime,
} from "./library";
import { validateFormatSpec } from "./definition";
import { installFormatStore } from "./store";
import { coreFormatStore } from "../../core/formats";
import { okValue } from "../testing/outcomes";

vi.mock("../../core/methods", () => ({ ListDocFormats: vi.fn(), SaveDocFormat: vi.fn(), DeleteDocFormat: vi.fn() }));
// The page's own store, over the core's calls mocked above.
installFormatStore(coreFormatStore);

// The core's side, kept to what the library relies on: ids, stamps, and the stored text as sent.
let stored: DocFormat[];
beforeEach(() => {
  vi.clearAllMocks();
  stored = [];
  let next = 1;
  vi.mocked(ListDocFormats).mockImplementation(async () => stored.map((format) => ({ ...format })));
  vi.mocked(SaveDocFormat).mockImplementation(async (format) => {
    const existing = stored.find((known) => known.id === format.id);
    const record = {
      ...format,
      id: existing?.id ?? `id-${next++}`,
      createdAt: existing?.createdAt ?? "2025-01-01T00:00:00Z",
      updatedAt: "2025-01-02T00:00:00Z",
    };
    stored = [...stored.filter((known) => known.id !== record.id), record];
    return record;
  });
  vi.mocked(DeleteDocFormat).mockImplementation(async (id) => {
    if (!stored.some((format) => format.id === id)) throw new Error("format not found");
    stored = stored.filter((format) => format.id !== id);
  });
  resetImportRegistry();
});

let errors: MockInstance<typeof console.error>;
beforeEach(() => {
  errors = vi.spyOn(console, "error").mockImplementation(() => undefined);
});
afterEach(() => errors.mockRestore());

const definition = {
  version: 1,
  target: "account_statement",
  accepts: "pdf",
  detect: { phrases: [" Sample Bank "] },
  fields: { closingBalance: { how: "right", label: "Closing balance" } },
  table: { header: ["Date"], columns: [{ field: "date", header: "Date" }], dateField: "date" },
};

describe("the format library", () => {
  it("saves the normalised definition as compact text, lists it back, and exports and imports it unchanged", async () => {
    const saved = await saveFormat(undefined, "  My bank  ", definition);
    expect(vi.mocked(SaveDocFormat).mock.calls[0]![0]).toEqual({
      id: "",
      name: "My bank",
      target: "account_statement",
      spec:
        '{"version":1,"target":"account_statement","accepts":"pdf","detect":{"phrases":["Sample Bank"]},' +
        '"fields":{"closingBalance":{"how":"right","label":"Closing balance"}},' +
        '"table":{"header":["Date"],"columns":[{"field":"date","header":"Date"}],"dateField":"date"}}',
      createdAt: "",
      updatedAt: "",
    });
    expect(saved).toMatchObject({
      id: "id-1",
      name: "My bank",
      target: "account_statement",
      createdAt: "2025-01-01T00:00:00Z",
    });

    const [listed] = await listSavedFormats();
    expect(listed).toEqual(saved);
    const text = exportFormatText(listed!.spec);
    expect(text.endsWith("}\n")).toBe(true);
    expect(text).toContain('\n  "version": 1,\n');
    expect(importFormatText(text)).toEqual(listed!.spec);

    await saveFormat(saved.id, "Renamed", importFormatText(text));
    expect(stored).toHaveLength(1);
    expect(stored[0]!.name).toBe("Renamed");
  });

  it("refuses an invalid definition before it reaches the core", async () => {
    await expect(saveFormat(undefined, "x", { ...definition, version: 2 })).rejects.toThrow(
      "Not a valid document format: unsupported version 2.",
    );
    expect(SaveDocFormat).not.toHaveBeenCalled();
    expect(() => importFormatText("{ not json")).toThrow("Not a valid document format: the file is not JSON.");
  });

  it.each([
    {
      case: "text that is not JSON",
      text: "{ not json",
      problem: "Not a valid document format: the file is not JSON.",
    },
    {
      case: "a later version",
      text: JSON.stringify({ ...definition, version: 2 }),
      problem: "Not a valid document format: unsupported version 2.",
    },
    { case: "a list", text: "[]", problem: "Not a valid document format: expected an object." },
  ])("readFormatText: $case is an outcome with the problem, not an exception", ({ text, problem }) => {
    expect(readFormatText(text)).toEqual({ ok: false, problems: [problem] });
  });

  it("readFormatText: a good definition comes back normalised", () => {
    expect(readFormatText(JSON.stringify(definition))).toEqual({
      ok: true,
      value: validateFormatSpec(definition),
      problems: [],
    });
  });

  it("passes the core's refusals on", async () => {
    vi.mocked(SaveDocFormat).mockRejectedValueOnce(
      new Error("a format with that name already exists for this kind of document"),
    );
    await expect(saveFormat(undefined, "Dup", definition)).rejects.toThrow(
      "a format with that name already exists for this kind of document",
    );
    await expect(deleteFormat("missing")).rejects.toThrow("format not found");
  });

  it("skips stored definitions that no longer read, and says which", async () => {
    await saveFormat(undefined, "Good", definition);
    stored.push(
      { id: "bad-json", name: "Broken", target: "expense", spec: "{", createdAt: "", updatedAt: "" },
      { id: "bad-spec", name: "Old", target: "expense", spec: '{"version":0}', createdAt: "", updatedAt: "" },
    );
    expect((await listSavedFormats()).map((format) => format.name)).toEqual(["Good"]);
    expect(errors.mock.calls.map((call) => call[0])).toEqual([
      'Saved document format "Broken" is unreadable and was skipped:',
      'Saved document format "Old" is unreadable and was skipped:',
    ]);
  });

  it("drops the registry's cache after a save and a delete", async () => {
    setSavedFormatLoader(loadSavedFormatRuntimes);
    expect(await formatsFor()).toEqual([]);
    const saved = await saveFormat(undefined, "Mine", definition);
    expect((await formatsFor()).map((format) => format.id)).toEqual([saved.id]);
    await deleteFormat(saved.id);
    expect(await formatsFor()).toEqual([]);
    expect(ListDocFormats).toHaveBeenCalledTimes(3);
  });
});

describe("saved formats at run time", () => {
  const document = pdfDocument(
    pdfLine(1, 0, [40, 200, "Sample Bank statement"]),
    pdfLine(1, 12, [40, 30, "Date"]),
    pdfLine(1, 24, [40, 50, "01/03/2024"]),
    pdfLine(1, 36, [40, 80, "Closing balance"], [200, 50, "9,880.00"]),
  );
  const runtime = () =>
    savedFormatRuntime({ id: "id-9", name: "Mine", target: "account_statement", spec: validateFormatSpec(definition) });

  it("scores with the definition and parses through the target's reader", async () => {
    registerStandardTargets({
      account_statement: (values) => ({ read: values.fields.closingBalance, rows: values.rows.length }),
    });
    const format = runtime();
    expect([format.builtIn, format.accepts, format.detect(document)]).toEqual([false, ["pdf"], 0.88]);
    setSavedFormatLoader(async () => [format]);
    expect(okValue(await recogniseDocument("account_statement", document))).toEqual({
      format,
      result: { read: "9,880.00", rows: 1 },
    });
  });

  it("cannot parse for a target nobody registered", async () => {
    const format = runtime();
    await expect(format.parse(document)).rejects.toThrow("No reader is registered for account_statement documents.");
  });

  it("reads a definition whose keys are hostile without touching the built-in prototypes", async () => {
    const before = prototypeSnapshot();
    registerStandardTargets({ account_statement: (values) => values });
    const hostile = JSON.parse(
      '{"version":1,"target":"account_statement","accepts":"pdf","detect":{"phrases":["sample"]},' +
        '"fields":{"__proto__":{"how":"right","label":"Closing balance"},"constructor":{"how":"after","label":"Sample"}},' +
        '"table":{"header":["Date"],"columns":[{"field":"__proto__","header":"Date"}]}}',
    );
    const format = savedFormatRuntime({
      id: "h",
      name: "h",
      target: "account_statement",
      spec: importFormatText(JSON.stringify(hostile)),
    });
    const values = (await format.parse(document)) as { fields: Record<string, string>; rows: Record<string, string>[] };
    expect(Object.entries(values.fields)).toEqual([
      ["__proto__", "9,880.00"],
      ["constructor", "Bank statement"],
    ]);
    expect(values.rows.map((row) => Object.entries(row))).toEqual([
      [["__proto__", "01/03/2024"]],
      [["__proto__", "Closing balance 9,880.00"]],
    ]);
    expect(prototypeSnapshot()).toBe(before);
    expect(({} as Record<string, unknown>).how).toBeUndefined();
  });
});
