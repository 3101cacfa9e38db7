// What the program knows of a stored file from its name alone: its name shown to a person, the
// type it is opened as, and how it may be shown inside the program.

/** The last element of a stored path ("/" or "\" separated). */
export function fileNameOf(path: string): string {
  const parts = path.split(/[\\/]/);
  return parts[parts.length - 1] ?? "";
}

const CONTENT_TYPES: Record<string, string> = {
  pdf: "application/pdf",
  png: "image/png",
  jpg: "image/jpeg",
  jpeg: "image/jpeg",
  gif: "image/gif",
  webp: "image/webp",
  bmp: "image/bmp",
  svg: "image/svg+xml",
};

function extensionOf(fileName: string): string {
  const dot = fileName.lastIndexOf(".");
  return dot < 0 ? "" : fileName.slice(dot + 1).toLowerCase();
}

/** The content type a stored file is opened as, from its extension. */
export function contentTypeOf(fileName: string): string {
  return CONTENT_TYPES[extensionOf(fileName)] ?? "application/octet-stream";
}

/**
 * How a file may be shown inside the program. Pictures (an SVG too) are shown as images, which
 * never run a script; a PDF is drawn by the page's own PDF reader with its scripts off;
 * anything else is only offered as a download.
 */
export type FileView = "image" | "pdf" | "download";

export function fileViewOf(fileName: string): FileView {
  const type = contentTypeOf(fileName);
  if (type === "application/pdf") return "pdf";
  if (type.startsWith("image/")) return "image";
  return "download";
}
