import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import App from "./App";
import { boundObject, captureToken, installBridge } from "./core/bridge";
import { isSampleMode } from "./samples/mode";
import "./styles.css";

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
  const container = document.getElementById("root");
  if (!container) throw new Error("the page has no #root element");
  createRoot(container).render(
    <StrictMode>
      <App />
    </StrictMode>,
  );
}

void start();
