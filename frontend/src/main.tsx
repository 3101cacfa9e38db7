import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import App from "./App";
import { boundObject, captureToken, installBridge } from "./core/bridge";
import { coreFormatStore } from "./core/formats";
import { installFormatStore } from "./import/formats/store";
import { isSampleMode } from "./samples/mode";
import { requestProfilesEarly } from "./shell/useProfiles";
import { FailedChangesProvider } from "./ui/FailedChanges";
import "./styles.css";

const FIRST_FRAME_WAIT_MS = 400;
const delay = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

async function start(): Promise<void> {
  if (isSampleMode()) {
    // Preview mode answers every call from the built-in samples; they stay out of the normal
    // page's first download.
    captureToken(window);
    const { sampleTransport } = await import("./samples/index");
    window.go = { app: { App: boundObject(sampleTransport()) } };
  } else {
    // Before anything renders: the access token must leave the address bar at once, and every
    // later call goes through the bridge this sets up.
    installBridge();
  }
  // Taught formats are kept by the core, in either mode (preview mode's calls reach its samples).
  installFormatStore(coreFormatStore);
  // The profile's name is what a person looks for first. On this machine the list takes a few
  // milliseconds, so the first frame waits for it (never long) rather than drawing the shell
  // without a profile and again a moment later.
  await Promise.race([requestProfilesEarly(), delay(FIRST_FRAME_WAIT_MS)]);
  const container = document.getElementById("root");
  if (!container) throw new Error("the page has no #root element");
  createRoot(container).render(
    <StrictMode>
      <FailedChangesProvider>
        <App />
      </FailedChangesProvider>
    </StrictMode>,
  );
}

void start();
