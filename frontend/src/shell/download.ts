// Saving a file from the page: the browser (or the desktop window's web view) offers it as a
// download named `fileName`. The object URL is revoked once the click has been handled, so
// repeated exports do not pile up blobs for the page's lifetime.
export function downloadBlob(bytes: BlobPart | Uint8Array, fileName: string, type: string): void {
  const url = URL.createObjectURL(new Blob([blobPart(bytes)], { type }));
  const link = document.createElement("a");
  link.href = url;
  link.download = fileName;
  link.rel = "noopener";
  link.style.display = "none";
  document.body.appendChild(link);
  try {
    link.click();
  } finally {
    link.remove();
    // Revoking in the same task can cancel the download in some engines; the next turn is
    // late enough for the click to have started it.
    setTimeout(() => URL.revokeObjectURL(url), 0);
  }
}

// Decoded bytes are typed as possibly living in shared memory, which a Blob refuses; only
// those are copied, an ordinary buffer goes in as it is.
function blobPart(bytes: BlobPart | Uint8Array): BlobPart {
  if (!(bytes instanceof Uint8Array)) return bytes;
  return bytes.buffer instanceof ArrayBuffer ? (bytes as Uint8Array<ArrayBuffer>) : new Uint8Array(bytes);
}
