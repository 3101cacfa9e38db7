import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import App from "./App";
import { installBridge } from "./core/bridge";
import "./styles.css";

// Before anything renders: the access token must leave the address bar at once, and every
// later call goes through the bridge this sets up.
installBridge();

const container = document.getElementById("root");
if (!container) throw new Error("the page has no #root element");
createRoot(container).render(
  <StrictMode>
    <App />
  </StrictMode>,
);
