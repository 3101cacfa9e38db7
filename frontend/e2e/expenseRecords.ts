// Expenses made through the core for the Expense tab's tests.
import type { Page } from "@playwright/test";
import type { Expense } from "../src/core/expense";
import { callInPage, expect } from "./coffrely";

/** A core call that must succeed; its value. */
export async function must<T>(page: Page, method: string, ...args: unknown[]): Promise<T> {
  const outcome = await callInPage(page, method, ...args);
  expect(outcome.error, `${method} failed`).toBeUndefined();
  return outcome.value as T;
}

export const record = (date: string, description: string, amount: number, extra: Partial<Expense> = {}): Expense => ({
  id: "",
  date,
  description,
  category: "misc",
  accountId: "cash",
  type: "",
  amount,
  recurring: false,
  groupIds: [],
  groups: [],
  ...extra,
});
