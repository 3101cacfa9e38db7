import { describe, expect, it, vi } from "vitest";
import { runConfirmed } from "./confirmWork";

describe("runConfirmed", () => {
  it("closes at once for work that returns nothing, without showing busy", async () => {
    const busy = vi.fn();
    expect(await runConfirmed(() => undefined, busy)).toEqual({ close: true });
    expect(busy).not.toHaveBeenCalled();
  });

  it("shows busy while the work runs and closes once it has succeeded", async () => {
    const busy = vi.fn();
    let finish!: () => void;
    const pending = runConfirmed(() => new Promise<void>((resolve) => (finish = resolve)), busy);
    expect(busy).toHaveBeenCalledTimes(1);
    finish();
    expect(await pending).toEqual({ close: true });
  });

  it.each<[string, () => unknown]>([
    ["a rejected promise", () => Promise.reject(new Error("profile not found"))],
    [
      "a throw before any promise",
      () => {
        throw new Error("profile not found");
      },
    ],
  ])("stays open with the failure's text after %s", async (_name, work) => {
    expect(await runConfirmed(work, () => {})).toEqual({ close: false, error: "profile not found" });
  });
});
