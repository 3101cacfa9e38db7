import { describe, expect, it } from "vitest";
import { annotationRuns, type AnnotationData } from "./annotations";

const field = (data: Partial<AnnotationData>): AnnotationData => ({
  annotationType: 20,
  fieldType: "Tx",
  rect: [100, 500, 300, 516],
  defaultAppearanceData: { fontSize: 10 },
  ...data,
});

describe("annotationRuns", () => {
  it("sets a one-line value in the middle of its box, from the left edge", () => {
    const [run] = annotationRuns(field({ fieldValue: "Asha" }));
    expect(run!.str).toBe("Asha");
    expect(run!.transform).toEqual([10, 0, 0, 10, 102, 505]);
  });

  it("turns a value with its field, so it runs up a quarter-turned box", () => {
    const [run] = annotationRuns(field({ fieldValue: "Asha", rect: [500, 100, 516, 300], rotation: 90 }));
    expect(run!.transform.map((value) => Math.round(value))).toEqual([0, 10, -10, 0, 511, 102]);
  });

  it("gives a multi-line value one run per line from the top, skipping blank ones", () => {
    const runs = annotationRuns(
      field({ fieldValue: "12 MG Road\n\nBengaluru", multiLine: true, rect: [100, 400, 300, 460] }),
    );
    expect(runs.map((run) => [run.str, run.transform[5]])).toEqual([
      ["12 MG Road", 450],
      ["Bengaluru", 427],
    ]);
  });

  it.each([
    {
      case: "a choice shows the labels of its picked options",
      data: field({
        fieldType: "Ch",
        fieldValue: ["A", "C"],
        options: [
          { exportValue: "A", displayValue: "Alpha" },
          { exportValue: "C", displayValue: "Gamma" },
        ],
      }),
      text: ["Alpha, Gamma"],
    },
    {
      case: "a free-text box shows its lines",
      data: { annotationType: 3, rect: [0, 0, 100, 40], textContent: ["Paid", "in full"] },
      text: ["Paid", "in full"],
    },
    { case: "a hidden field shows nothing", data: field({ fieldValue: "x", hidden: true }), text: [] },
    { case: "a password field shows nothing", data: field({ fieldValue: "1234", password: true }), text: [] },
    { case: "a check box shows nothing", data: field({ fieldType: "Btn", fieldValue: "Yes" }), text: [] },
    {
      case: "a sticky note shows nothing",
      data: { annotationType: 1, rect: [0, 0, 20, 20], contentsObj: { str: "remark" } },
      text: [],
    },
  ])("$case", ({ data, text }) => {
    expect(annotationRuns(data).map((run) => run.str)).toEqual(text);
  });
});
