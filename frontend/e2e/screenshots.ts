// A screenshot of the whole screen. The screen scrolls inside the main area, not the page, so a
// full-page capture would stop at the window's edge: the window is made as tall as the screen
// for the capture, then given its size back.
import type { Page, PageScreenshotOptions } from "@playwright/test";

export async function screenScreenshot(page: Page, options: Omit<PageScreenshotOptions, "fullPage">): Promise<void> {
  const size = page.viewportSize();
  const height = await page.locator("main").evaluate((main) => main.scrollHeight);
  if (size && height > size.height) await page.setViewportSize({ width: size.width, height });
  try {
    await page.screenshot(options);
  } finally {
    if (size && height > size.height) await page.setViewportSize(size);
  }
}
