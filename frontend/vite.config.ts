import { readdirSync, readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import react from "@vitejs/plugin-react";
import type { Plugin } from "vite";
import { defineConfig } from "vitest/config";

// pdf.js for the page. The reader's loader (src/import/pdfread/load.ts) names the legacy build,
// the only one Node 20 can load; the page gets load.page.ts instead, with the modern build.
// And the files pdf.js fetches on demand: the character maps (CJK text in fonts a file does
// not carry) and the two standard fonts whose glyph names give their text (Symbol and
// ZapfDingbats), served under pdfjs/ by the dev server and copied there by the build.
function pdfjsForPage(): Plugin {
  const root = dirname(createRequire(import.meta.url).resolve("pdfjs-dist/package.json"));
  const assets: [string, string][] = [
    ...readdirSync(join(root, "cmaps")).map((name): [string, string] => [
      `pdfjs/cmaps/${name}`,
      join(root, "cmaps", name),
    ]),
    ...["FoxitSymbol.pfb", "FoxitDingbats.pfb", "LICENSE_FOXIT"].map((name): [string, string] => [
      `pdfjs/standard_fonts/${name}`,
      join(root, "standard_fonts", name),
    ]),
  ];
  const byPath = new Map(assets.map(([name, file]) => [`/${name}`, file]));
  return {
    name: "coffrely-pdfjs",
    enforce: "pre",
    apply: (_config, env) => env.mode !== "test",
    async resolveId(source, importer, options) {
      if (source !== "./load" || !importer?.replace(/\\/g, "/").includes("/src/import/pdfread/")) return null;
      return this.resolve("./load.page", importer, { ...options, skipSelf: true });
    },
    configureServer(server) {
      server.middlewares.use((req, res, next) => {
        const file = byPath.get((req.url ?? "").split("?")[0]!);
        if (!file) return next();
        res.setHeader("Content-Type", "application/octet-stream");
        res.end(readFileSync(file));
      });
    },
    generateBundle() {
      for (const [fileName, file] of assets) this.emitFile({ type: "asset", fileName, source: readFileSync(file) });
    },
  };
}

// The executable embeds dist/ file by file, so names must not change from build to build:
// no content hashes. Relative asset addresses let the same files work at the root of the
// loopback server and of the desktop window's own scheme.
export default defineConfig({
  base: "./",
  plugins: [react(), pdfjsForPage()],
  build: {
    outDir: "dist",
    emptyOutDir: true,
    assetsInlineLimit: 0,
    modulePreload: { polyfill: false },
    rollupOptions: {
      output: {
        entryFileNames: "assets/[name].js",
        chunkFileNames: "assets/[name].js",
        assetFileNames: "assets/[name][extname]",
      },
    },
  },
  // The PDF reader's worker and the sandbox for taught patterns are assets of their own with
  // fixed names (assets/pdf.worker.js, assets/regex.worker.js), started as module workers.
  worker: {
    format: "es",
    rollupOptions: {
      output: {
        entryFileNames: "assets/[name].js",
        chunkFileNames: "assets/[name].js",
        assetFileNames: "assets/[name][extname]",
      },
    },
  },
  test: {
    include: ["src/**/*.test.ts", "scripts/**/*.test.ts", "eslint/**/*.test.ts"],
    // The first test of a file that reads a PDF or a workbook loads pdf.js or exceljs, which on a
    // busy two-core machine took longer than vitest's 5 s default. A limit that only exists to
    // catch a hang should not fail a correct reader on load.
    testTimeout: 30_000,
  },
});
