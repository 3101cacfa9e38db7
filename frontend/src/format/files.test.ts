import { describe, expect, it } from "vitest";
import { contentTypeOf, fileNameOf, fileViewOf } from "./files";

describe("stored files", () => {
  it.each([
    ["u/Guest/vault/Insurance/policy.pdf", "policy.pdf", "application/pdf", "pdf"],
    ["u\\Guest\\vault\\ID\\PAN.JPG", "PAN.JPG", "image/jpeg", "image"],
    ["a/scan.bmp", "scan.bmp", "image/bmp", "image"],
    ["a/logo.svg", "logo.svg", "image/svg+xml", "image"],
    ["a/page.html", "page.html", "application/octet-stream", "download"],
    ["a/notes", "notes", "application/octet-stream", "download"],
    ["", "", "application/octet-stream", "download"],
  ])("%s is %s, opened as %s, shown as %s", (path, name, type, view) => {
    expect(fileNameOf(path)).toBe(name);
    expect(contentTypeOf(name)).toBe(type);
    expect(fileViewOf(name)).toBe(view);
  });
});
