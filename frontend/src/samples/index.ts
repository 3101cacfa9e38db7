// The transport of preview mode: each call is answered by the sample file of the screen that
// makes it, and nothing reaches the core. A screen plugs its samples in by adding its handlers
// to the list below.
import type { Transport } from "../core/bridge";
import { accountSamples } from "./account";
import { dashboardSamples } from "./dashboard";
import { expenseSamples } from "./expense";
import { incomeSamples } from "./income";
import { investmentSamples } from "./investment";
import { mapperSamples } from "./mapper";
import { settingsSamples } from "./settings";
import { shellSamples } from "./shell";
import { taxesSamples } from "./taxes";
import type { SampleHandler, SampleHandlers } from "./types";
import { vaultSamples } from "./vault";

type Handler = (...args: unknown[]) => unknown;

// The Expense and Mapper samples keep records of their own; filing a line by hand must reach
// both, so the Mapper's review and the Expense tab agree. Every other method has one owner:
// the later file in this list wins (accounts belong to the Account samples).
function bothFileByHand(...args: unknown[]): unknown {
  (mapperSamples.SetHandCategory as Handler)(...args);
  return (expenseSamples.SetHandCategory as Handler)(...args);
}

const HANDLERS: SampleHandlers = {
  ...shellSamples,
  ...dashboardSamples,
  ...settingsSamples,
  ...mapperSamples,
  ...expenseSamples,
  ...accountSamples,
  ...taxesSamples,
  ...incomeSamples,
  // After the Taxes samples, which answer ListInvestments with nothing of their own.
  ...investmentSamples,
  ...vaultSamples,
  SetHandCategory: bothFileByHand,
};

export function sampleTransport(handlers: SampleHandlers = HANDLERS): Transport {
  return async (method, args) => {
    const handler = handlers[method] as ((...a: unknown[]) => unknown) | SampleHandler | undefined;
    if (!handler) throw new Error(`${method} is not available with sample data`);
    // A copy, as the wire would make: screens must not share objects with the samples.
    const answer = await (handler as (...a: unknown[]) => unknown)(...args);
    return answer === undefined ? null : (JSON.parse(JSON.stringify(answer)) as unknown);
  };
}
