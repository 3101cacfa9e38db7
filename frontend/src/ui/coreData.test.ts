import { afterEach, describe, expect, it, vi } from "vitest";
import { CoreDataCell } from "./coreData";

// A promise the test settles by hand, to order answers as a busy core would.
function held<T>() {
  let resolve!: (value: T) => void;
  let reject!: (err: unknown) => void;
  const promise = new Promise<T>((ok, fail) => {
    resolve = ok;
    reject = fail;
  });
  return { promise, resolve, reject };
}

const quiet = () => vi.spyOn(console, "error").mockImplementation(() => {});
afterEach(() => {
  vi.restoreAllMocks();
});

describe("CoreDataCell", () => {
  it("lets only the newest request's answer land, whatever order the answers come in", async () => {
    const cell = new CoreDataCell<string>();
    const older = held<string>();
    const newer = held<string>();
    const first = cell.load("Asha", () => older.promise);
    const second = cell.load("Asha", () => newer.promise);
    newer.resolve("fresh");
    expect(await second).toBe(true);
    older.resolve("stale");
    expect(await first).toBe(false);
    expect(cell.get()).toEqual({ key: "Asha", data: "fresh", error: "", loading: false });
  });

  it("keeps what is on screen when a reload fails, with the core's text, and logs it with its lead", async () => {
    const log = quiet();
    const cell = new CoreDataCell<string[]>("Failed to load accounts:");
    await cell.load("Asha", async () => ["Savings"]);
    const failure = new Error("open account db: disk I/O error");
    expect(await cell.load("Asha", () => Promise.reject(failure))).toBe(false);
    expect(cell.get()).toEqual({
      key: "Asha",
      data: ["Savings"],
      error: "open account db: disk I/O error",
      loading: false,
    });
    expect(log).toHaveBeenCalledWith("Failed to load accounts:", failure);
    // The next good answer clears the error.
    await cell.load("Asha", async () => ["Savings", "Salary"]);
    expect(cell.get().error).toBe("");
  });

  it("a late failure of an overtaken request leaves the newer answer alone", async () => {
    quiet();
    const cell = new CoreDataCell<string>();
    const older = held<string>();
    const first = cell.load("Asha", () => older.promise);
    await cell.load("Asha", async () => "fresh");
    older.reject(new Error("too late"));
    await first;
    expect(cell.get()).toMatchObject({ data: "fresh", error: "" });
  });

  it("never shows one key's data for another, not even while the new key loads", async () => {
    const cell = new CoreDataCell<string>();
    await cell.load("Asha", async () => "Asha's");
    const ravi = held<string>();
    const loading = cell.load("Ravi", () => ravi.promise);
    expect(cell.get()).toEqual({ key: "Ravi", data: null, error: "", loading: true });
    ravi.resolve("Ravi's");
    await loading;
    expect(cell.get().data).toBe("Ravi's");
  });

  it("clear and stop drop answers still on their way", async () => {
    const cell = new CoreDataCell<string>();
    await cell.load("Asha", async () => "kept");
    const late = held<string>();
    const stopped = cell.load("Asha", () => late.promise);
    cell.stop();
    late.resolve("late");
    expect(await stopped).toBe(false);
    expect(cell.get()).toEqual({ key: "Asha", data: "kept", error: "", loading: false });

    const later = held<string>();
    const cleared = cell.load("Asha", () => later.promise);
    cell.clear();
    later.resolve("later");
    await cleared;
    expect(cell.get()).toEqual({ key: null, data: null, error: "", loading: false });
  });

  it("patches what it holds and tells its listeners, but invents nothing before an answer", async () => {
    const cell = new CoreDataCell<number[]>();
    const seen: Array<number[] | null> = [];
    const unsubscribe = cell.subscribe(() => seen.push(cell.get().data));
    cell.update((list) => [...list, 1]);
    expect(cell.get().data).toBeNull();
    await cell.load("Asha", async () => [1]);
    cell.update((list) => [...list, 2]);
    unsubscribe();
    cell.update((list) => [...list, 3]);
    expect(cell.get().data).toEqual([1, 2, 3]);
    // Loading, the answer, the patch; nothing after unsubscribing.
    expect(seen).toEqual([null, [1], [1, 2]]);
  });

  it("after a failed first load a patch starts from the empty value it is given", async () => {
    quiet();
    const cell = new CoreDataCell<number[]>();
    cell.update((list) => [...list, 1], []);
    // No key yet: nothing is held for anyone.
    expect(cell.get().data).toBeNull();
    await cell.load("Asha", () => Promise.reject(new Error("disk I/O error")));
    cell.update((list) => [...list, 1], []);
    expect(cell.get()).toMatchObject({ key: "Asha", data: [1], error: "disk I/O error" });
  });
});
