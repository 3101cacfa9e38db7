import { describe, expect, it } from "vitest";
import { dashboardFigures, inflowKept } from "./figures";

describe("dashboardFigures", () => {
  it.each([
    // bank, cards, holdings, cost → assets, net worth, bank share, gain badge
    {
      bank: 60000,
      cards: 5000,
      holdings: 40000,
      cost: 32000,
      assets: 100000,
      net: 95000,
      share: "60% of assets",
      gain: "+25.0% on cost",
      tone: "good",
    },
    {
      bank: 0,
      cards: 0,
      holdings: 0,
      cost: 0,
      assets: 0,
      net: 0,
      share: "0% of assets",
      gain: "+0.0% on cost",
      tone: "good",
    },
    {
      bank: 1000,
      cards: 250,
      holdings: 0,
      cost: 0,
      assets: 1000,
      net: 750,
      share: "100% of assets",
      gain: "+0.0% on cost",
      tone: "good",
    },
    {
      bank: 1,
      cards: 0,
      holdings: 2,
      cost: 3,
      assets: 3,
      net: 3,
      share: "33% of assets",
      gain: "-33.3% on cost",
      tone: "bad",
    },
    // Overdrawn bank with holdings worth less: no assets, so no share either.
    {
      bank: -5000,
      cards: 1000,
      holdings: 2000,
      cost: 2000,
      assets: -3000,
      net: -4000,
      share: "0% of assets",
      gain: "+0.0% on cost",
      tone: "good",
    },
    // An overpaid card (negative dues) adds to net worth.
    {
      bank: 100,
      cards: -50,
      holdings: 0,
      cost: 0,
      assets: 100,
      net: 150,
      share: "100% of assets",
      gain: "+0.0% on cost",
      tone: "good",
    },
    {
      bank: 2,
      cards: 0,
      holdings: 198,
      cost: 100,
      assets: 200,
      net: 200,
      share: "1% of assets",
      gain: "+98.0% on cost",
      tone: "good",
    },
  ])(
    "bank $bank, cards $cards, holdings $holdings, cost $cost",
    ({ bank, cards, holdings, cost, assets, net, share, gain, tone }) => {
      const figures = dashboardFigures({
        bankBalance: bank,
        cardDues: cards,
        investments: holdings,
        investedCost: cost,
      });
      expect(figures).toEqual({ assets, netWorth: net, bankShareText: share, gain: { text: gain, tone } });
    },
  );
});

describe("inflowKept", () => {
  const months = (pairs: [number, number][]) => pairs.map(([i, o], n) => ({ month: `2025-0${n + 1}`, in: i, out: o }));

  it.each([
    {
      name: "every month empty",
      flow: months([
        [0, 0],
        [0, 0],
        [0, 0],
        [0, 0],
        [0, 0],
        [0, 0],
      ]),
      kept: null,
    },
    { name: "no months at all", flow: [], kept: null },
    {
      name: "a quarter kept",
      flow: months([
        [100000, 80000],
        [0, 0],
        [0, 0],
        [0, 0],
        [0, 0],
        [100000, 70000],
      ]),
      kept: 25,
    },
    {
      name: "spent more than came in",
      flow: months([
        [1000, 1500],
        [0, 0],
        [0, 0],
        [0, 0],
        [0, 0],
        [0, 0],
      ]),
      kept: -50,
    },
    {
      name: "only money out",
      flow: months([
        [0, 0],
        [0, 0],
        [0, 500],
        [0, 0],
        [0, 0],
        [0, 0],
      ]),
      kept: 0,
    },
    {
      name: "rounded to a whole percent",
      flow: months([
        [3, 1],
        [0, 0],
        [0, 0],
        [0, 0],
        [0, 0],
        [0, 0],
      ]),
      kept: 67,
    },
  ])("$name", ({ flow, kept }) => {
    expect(inflowKept(flow)).toBe(kept);
  });
});
