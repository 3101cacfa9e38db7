// The shared widgets as markup: what a person (and a test) finds by role and name.
import { createElement as h } from "react";
import { renderToStaticMarkup } from "react-dom/server";
import { describe, expect, it } from "vitest";
import { NO_CUSTOM } from "../format/periods";
import { Notice } from "./Notice";
import { PeriodControl, START_END_NAMES } from "./PeriodControl";
import { StatCard } from "./StatCard";
import { ShowMore, SpacerRow } from "./VirtualRowParts";

describe("Notice", () => {
  it.each<["error" | "info", string]>([
    ["error", 'role="alert"'],
    ["info", 'role="status"'],
  ])("a %s notice is read out as %s", (tone, role) => {
    const html = renderToStaticMarkup(h(Notice, { tone, children: "Could not save." }));
    expect(html).toContain(role);
    expect(html).toContain("Could not save.");
    expect(html).not.toContain("Dismiss");
  });

  it("offers Dismiss only when it can be dismissed", () => {
    expect(
      renderToStaticMarkup(h(Notice, { tone: "info", onDismiss: () => {}, children: "Imported 3 expenses." })),
    ).toMatch(/role="status".*Imported 3 expenses\..*<button type="button"[^>]*>Dismiss<\/button>/);
  });
});

describe("StatCard", () => {
  const card = (extra: object) =>
    renderToStaticMarkup(h(StatCard, { label: "Total Spent", value: "₹1,200", icon: null, tone: "accent", ...extra }));

  it.each<[string, object, RegExp]>([
    ["a plain card", {}, /^<div class="ui-stat">/],
    ["a named group", { landmark: "group" }, /^<div class="ui-stat" role="group" aria-label="Total Spent">/],
    ["a region", { landmark: "region" }, /^<section class="ui-stat" aria-label="Total Spent">/],
    [
      "a card that opens its tab",
      { onOpen: () => {} },
      /^<button type="button" class="ui-stat ui-stat-button" title="Open Total Spent">/,
    ],
  ])("%s", (_name, extra, expected) => {
    expect(card(extra)).toMatch(expected);
  });

  it("shows a badge with its tone and tooltip", () => {
    expect(card({ badge: { text: "+0.0%", tone: "warn", title: "Same as before" } })).toContain(
      '<span class="ui-stat-badge ui-stat-badge-warn" title="Same as before">+0.0%</span>',
    );
  });
});

describe("PeriodControl", () => {
  const control = (extra: object) =>
    renderToStaticMarkup(
      h(PeriodControl, {
        value: "1M",
        custom: NO_CUSTOM,
        today: new Date(2025, 5, 15),
        onChange: () => {},
        onCustom: () => {},
        ...extra,
      }),
    );

  it("offers the presets as a named radio group, the custom selects only for Custom", () => {
    const html = control({});
    expect(html).toContain('role="radiogroup" aria-label="Period"');
    expect(html.match(/role="radio"/g)).toHaveLength(7);
    expect(html).not.toContain("From month");
    expect(control({ value: "Custom" })).toContain('aria-label="From month"');
  });

  it("names the custom selects as the screen asks, with this year and the six before", () => {
    const html = control({
      value: "Custom",
      label: "Date range",
      names: START_END_NAMES,
      custom: { ...NO_CUSTOM, fromYear: "2024" },
    });
    expect(html).toContain('aria-label="Date range"');
    for (const name of ["Start month", "Start year", "End month", "End year"])
      expect(html).toContain(`aria-label="${name}"`);
    expect(html).toContain('<option value="2024" selected="">2024</option>');
    expect(html).toContain('<option value="2019">2019</option>');
    expect(html).not.toContain('value="2018"');
  });
});

describe("virtualised table parts", () => {
  it("draw nothing when nothing is needed", () => {
    expect(renderToStaticMarkup(h(SpacerRow, { height: 0, colSpan: 3 }))).toBe("");
    expect(renderToStaticMarkup(h(ShowMore, { left: 0, onMore: () => {} }))).toBe("");
  });

  it("a spacer is hidden from assistive technology and spans the columns", () => {
    expect(renderToStaticMarkup(h(SpacerRow, { height: 96, colSpan: 3 }))).toBe(
      '<tr aria-hidden="true" class="ui-spacer-row"><td colSpan="3" style="height:96px"></td></tr>',
    );
    expect(renderToStaticMarkup(h(ShowMore, { left: 12, onMore: () => {} }))).toContain("Show more (12 left)");
  });
});

describe("StatCard while loading", () => {
  // A figure that is not known yet is never shown as a zero.
  it("shows that it is loading instead of its value, note and badge", () => {
    const html = renderToStaticMarkup(
      h(StatCard, {
        label: "Total Account Credit",
        value: "₹0",
        note: "0 credit entries in range",
        badge: { text: "0% of limit used", tone: "good" },
        icon: null,
        tone: "good",
        landmark: "group",
        loading: true,
      }),
    );
    expect(html).toContain('aria-busy="true"');
    expect(html).toContain("Loading…");
    expect(html).not.toMatch(/₹0|0 credit entries|limit used/);
  });
});
