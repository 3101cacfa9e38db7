import { fileURLToPath } from "node:url";
import { ESLint } from "eslint";
import { describe, expect, it } from "vitest";

// Through the project's own ESLint configuration, so a rule dropped from eslint.config.js or a
// zone spelt wrong fails here too. The files need not exist: the rule works on paths.
const frontend = fileURLToPath(new URL("..", import.meta.url));
const eslint = new ESLint({ cwd: frontend });

async function layerMessages(file: string, code: string): Promise<string[]> {
  const [result] = await eslint.lintText(code, { filePath: `${frontend}/${file}` });
  return (result?.messages ?? []).filter((m) => m.ruleId === "coffrely/layers").map((m) => m.message);
}

describe("the page's layer rules", () => {
  it.each([
    [
      "a screen importing another",
      "src/screens/account/Totals.tsx",
      'import { x } from "../expense/figures";',
      /screens never import each other: screens\/account imports screens\/expense/,
    ],
    [
      "a screen's subfolder importing another screen",
      "src/screens/expense/import/plan.ts",
      'export { y } from "../../mapper/match";',
      /screens\/expense imports screens\/mapper/,
    ],
    [
      "a screen importing another lazily",
      "src/screens/mapper/LineTable.tsx",
      'const m = import("../dashboard/DashboardScreen");',
      /screens never import each other/,
    ],
    [
      "ui/ importing a core call",
      "src/ui/Table.tsx",
      'import { ListExpenses } from "../core/expense";',
      /ui\/ never imports core\//,
    ],
    [
      "ui/ importing core types",
      "src/ui/CategoryPicker.tsx",
      'import type { Expense } from "../core/expense";',
      /ui\/ never imports core\//,
    ],
    [
      "import/ importing React",
      "src/import/registry.ts",
      'import { useState } from "react";',
      /import\/ never imports React/,
    ],
    [
      "import/ importing a widget",
      "src/import/pdf.ts",
      'import { Button } from "../ui/Button";',
      /never imports the page's React parts \(ui\/\)/,
    ],
    [
      "import/ calling the core",
      "src/import/pdf.ts",
      'import { ListPdfPasswords } from "../core/methods";',
      /call the core \(ListPdfPasswords from core\/methods\)/,
    ],
    [
      "a view calling the core",
      "src/screens/expense/ExpenseForm.tsx",
      'import { CreateExpense, EXPENSE_CATEGORIES } from "../../core/expense";',
      /call the core \(CreateExpense from core\/expense\)/,
    ],
    [
      "a view taking a whole core module",
      "src/screens/account/DetailView.tsx",
      'import * as core from "../../core/methods";',
      /the whole module/,
    ],
    [
      "a settings panel loading its own data",
      "src/shell/settings/PdfPasswordsPanel.tsx",
      'import { ListPdfPasswords } from "../../core/methods";',
      /only a screen's container/,
    ],
  ])("refuses %s", async (_case, file, code, message) => {
    const messages = await layerMessages(file, code);
    expect(messages).toHaveLength(1);
    expect(messages[0]).toMatch(message);
  });

  it.each([
    [
      "a screen's own files",
      "src/screens/account/DetailView.tsx",
      'import { totals } from "./totals";\nimport { Field } from "./import/fields";',
    ],
    [
      "the frame's shared entry",
      "src/screens/account/AccountScreen.tsx",
      'import type { ScreenProps } from "../types";\nimport { screens } from "../registry";',
    ],
    [
      "the registry loading every screen",
      "src/screens/registry.ts",
      'const a = import("./account/AccountScreen");\nconst b = import("./expense/ExpenseScreen");',
    ],
    [
      "a screen's container calling the core",
      "src/screens/expense/ExpenseScreen.tsx",
      'import { CreateExpense } from "../../core/expense";',
    ],
    [
      "a screen's hook calling the core",
      "src/screens/expense/import/useFileReading.ts",
      'import { BulkCreateExpenses } from "../../../core/expense";',
    ],
    ["a frame hook calling the core", "src/shell/useProfiles.ts", 'import { ListProfiles } from "../core/methods";'],
    ["the root", "src/App.tsx", 'import { installBridge } from "./core/bridge";'],
    [
      "a view taking record types and constant tables",
      "src/screens/expense/KindTable.tsx",
      'import type { Expense } from "../../core/expense";\nimport { type PaymentType, EXPENSE_CATEGORIES } from "../../core/expense";',
    ],
    [
      "a test standing in for the core",
      "src/import/pdf.test.ts",
      'import { ListPdfPasswords } from "../core/methods";',
    ],
    [
      "import/ using shared formatting",
      "src/import/parsers/bank/parse.ts",
      'import { formatMoney } from "../../../format";',
    ],
    [
      "ui/ using formatting",
      "src/ui/StatCard.tsx",
      'import { formatMoney } from "../format";\nimport { useState } from "react";',
    ],
  ])("allows %s", async (_case, file, code) => {
    expect(await layerMessages(file, code)).toEqual([]);
  });
});
