import { describe, expect, it } from "vitest";
import { meterPercent } from "./meterPercent";

describe("meterPercent", () => {
  it.each([
    { value: 0, max: 100, percent: 0 },
    { value: 25, max: 200, percent: 12.5 },
    { value: 100, max: 100, percent: 100 },
    { value: 250, max: 100, percent: 100 },
    { value: 50, max: 0, percent: 0 },
    { value: 50, max: -10, percent: 0 },
    { value: -5, max: 100, percent: 0 },
    { value: Number.NaN, max: 100, percent: 0 },
    { value: 10, max: Number.NaN, percent: 0 },
    { value: 10, max: Number.POSITIVE_INFINITY, percent: 0 },
  ])("$value of $max → $percent%", ({ value, max, percent }) => {
    expect(meterPercent(value, max)).toBe(percent);
  });
});
