import react from "@vitejs/plugin-react";
import { defineConfig } from "vitest/config";

// The executable embeds dist/ file by file, so names must not change from build to build:
// no content hashes. Relative asset addresses let the same files work at the root of the
// loopback server and of the desktop window's own scheme.
export default defineConfig({
  base: "./",
  plugins: [react()],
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
    include: ["src/**/*.test.ts"],
  },
});
