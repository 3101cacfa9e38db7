// ESLint for the page: TypeScript's recommended checks, the rules of hooks, and our layer rules
// (eslint/layers.js; the rules in words are in CONTRIBUTING.md).
import js from "@eslint/js";
import globals from "globals";
import reactHooks from "eslint-plugin-react-hooks";
import tseslint from "typescript-eslint";
import layers from "./eslint/layers.js";

export default tseslint.config(
  { ignores: ["dist/", "node_modules/", "test-results/", "playwright-report/"] },
  js.configs.recommended,
  ...tseslint.configs.recommended,
  {
    files: ["**/*.{ts,tsx,js}"],
    languageOptions: { globals: { ...globals.browser, ...globals.node } },
    plugins: { coffrely: layers },
    rules: {
      "coffrely/layers": ["error", { srcRoot: "src" }],
      // TypeScript (strict, with noUnusedLocals and noUnusedParameters) is the one judge of these.
      "@typescript-eslint/no-unused-vars": "off",
    },
  },
  {
    // The page's React code; import/ has none, and Playwright's fixtures also call a `use`.
    files: ["src/**/*.{ts,tsx}"],
    ignores: ["src/import/**"],
    plugins: { "react-hooks": reactHooks },
    rules: {
      "react-hooks/rules-of-hooks": "error",
      // Shown in the editor, not yet a failure: the current screens leave some out on purpose
      // (an effect that must run once per opening), and each needs reading before it changes.
      "react-hooks/exhaustive-deps": "warn",
    },
  },
  {
    // Playwright fixtures take their options as a destructured first argument, even when empty.
    files: ["e2e/**/*.ts"],
    rules: { "no-empty-pattern": "off" },
  },
  {
    // SASLprep's tables list combining marks and variation selectors one by one, on purpose.
    files: ["src/import/pdfread/passwords.ts"],
    rules: { "no-misleading-character-class": "off" },
  },
);
