// Drawing a PDF's pages for a person to look at, with the page's own PDF reader: the document's
// scripts, forms and links are never run or laid over the page, only its drawing is shown.
import { loadPdfJs } from "../import/pdfread/library";

/** Each page drawn on a canvas of its own, page 1 first; stops between pages when signalled. */
export async function drawPdfPages(
  bytes: Uint8Array,
  onPage: (canvas: HTMLCanvasElement) => void,
  signal: AbortSignal,
  cssWidth = 720,
): Promise<number> {
  const { pdfjs, urls } = await loadPdfJs();
  const task = pdfjs.getDocument({ data: bytes.slice(), ...urls, cMapPacked: true, enableXfa: false });
  try {
    const doc = await task.promise;
    for (let number = 1; number <= doc.numPages; number++) {
      signal.throwIfAborted();
      const page = await doc.getPage(number);
      const base = page.getViewport({ scale: 1 });
      // Sharp on a high-density screen without drawing more than it shows.
      const scale = (cssWidth / base.width) * Math.min(window.devicePixelRatio || 1, 2);
      const viewport = page.getViewport({ scale });
      const canvas = document.createElement("canvas");
      canvas.width = Math.ceil(viewport.width);
      canvas.height = Math.ceil(viewport.height);
      canvas.setAttribute("aria-label", `Page ${number} of ${doc.numPages}`);
      canvas.setAttribute("role", "img");
      await page.render({
        canvas,
        canvasContext: canvas.getContext("2d")!,
        viewport,
        annotationMode: pdfjs.AnnotationMode.DISABLE,
      }).promise;
      page.cleanup();
      signal.throwIfAborted();
      onPage(canvas);
    }
    return doc.numPages;
  } finally {
    await task.destroy();
  }
}
