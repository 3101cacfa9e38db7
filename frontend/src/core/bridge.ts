// The page reaches the core through `window.go.app.App.<Method>(...args)`, built here once over
// one of two transports: the desktop window's message channel (the only thing the window
// injects) or, in local web mode, the loopback HTTP endpoint. Every caller sees the same
// convention in both places.

import { errorText } from "../format/errors";

type BoundMethod = (...args: unknown[]) => Promise<unknown>;
export type BoundObject = Record<string, BoundMethod | undefined>;
export type Transport = (method: string, args: unknown[]) => Promise<unknown>;

declare global {
  interface Window {
    go?: { app: { App: BoundObject } };
  }
}

export const TOKEN_STORAGE_KEY = "coffrely.token";

const UNAUTHORISED_MESSAGE =
  "Coffrely refused the call: this page has no valid access token. Open the full address that `coffrely --serve` printed, including its #token=… part.";

type TokenHost = {
  location: Pick<Location, "hash" | "pathname" | "search">;
  history: Pick<History, "replaceState" | "state">;
  sessionStorage: Pick<Storage, "getItem" | "setItem">;
};

// The token arrives once in the address fragment. It is kept for the tab's lifetime (a reload
// must keep working) and wiped from the address bar so it does not end up in bookmarks,
// screenshots or the history list.
export function captureToken(host: TokenHost): string | null {
  const fragment = new URLSearchParams(host.location.hash.replace(/^#/, ""));
  const fromAddress = fragment.get("token");
  if (fromAddress) {
    try {
      host.sessionStorage.setItem(TOKEN_STORAGE_KEY, fromAddress);
    } catch {
      // Storage can be disabled; the token still works until the next reload.
    }
    host.history.replaceState(host.history.state, "", host.location.pathname + host.location.search);
    return fromAddress;
  }
  try {
    return host.sessionStorage.getItem(TOKEN_STORAGE_KEY);
  } catch {
    return null;
  }
}

// File contents travel as arrays of 0-255; JSON.stringify would otherwise turn a Uint8Array
// into an object keyed by index.
export function toWire(value: unknown): unknown {
  if (value instanceof Uint8Array) return Array.from(value);
  if (Array.isArray(value)) return value.map(toWire);
  if (value !== null && typeof value === "object" && Object.getPrototypeOf(value) === Object.prototype) {
    return Object.fromEntries(Object.entries(value).map(([key, inner]) => [key, toWire(inner)]));
  }
  return value;
}

export function decodeBase64(text: string): Uint8Array<ArrayBuffer> {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

async function errorFromResponse(response: Response): Promise<Error> {
  if (response.status === 401) return new Error(UNAUTHORISED_MESSAGE);
  let text = "";
  try {
    text = await response.text();
    const body: unknown = JSON.parse(text);
    if (body !== null && typeof body === "object" && typeof (body as { error?: unknown }).error === "string") {
      return new Error((body as { error: string }).error);
    }
  } catch {
    // Not our JSON error body; fall through to a generic message.
  }
  return new Error(`Coffrely answered ${response.status}${text ? `: ${text}` : ""}`);
}

export function fetchTransport(token: string | null, fetchImpl: typeof fetch = fetch): Transport {
  return async (method, args) => {
    const headers: Record<string, string> = { "Content-Type": "application/json" };
    if (token) headers.Authorization = `Bearer ${token}`;
    let response: Response;
    try {
      response = await fetchImpl(`/call/${encodeURIComponent(method)}`, {
        method: "POST",
        headers,
        body: JSON.stringify(toWire(args)),
      });
    } catch (err) {
      throw new Error(`Cannot reach Coffrely: ${errorText(err)}`);
    }
    if (!response.ok) throw await errorFromResponse(response);
    const text = await response.text();
    return text === "" ? null : (JSON.parse(text) as unknown);
  };
}

/** The window's channel to the core: arguments go as one JSON text, the answer comes back as JSON text. */
export interface CoreChannel {
  postMessage(message: { method: string; args: string }): Promise<unknown>;
}

type ChannelHost = { webkit?: { messageHandlers?: { coffrely?: CoreChannel } } };

// A file's bytes cross as one JSON text rather than being rebuilt value by value on the way.
export function channelTransport(channel: CoreChannel): Transport {
  return async (method, args) => {
    const payload = JSON.stringify(toWire(args));
    let text: unknown;
    try {
      text = await channel.postMessage({ method, args: payload });
    } catch (err) {
      // WebKit rejects with an object carrying the core's message; the page shows that text itself.
      throw new Error(errorText(err));
    }
    return typeof text === "string" ? (JSON.parse(text) as unknown) : null;
  };
}

// Bound methods are capitalised; anything else (notably `then`, which `await` probes) must not
// look like a method, or awaiting the object itself would fire a call.
const METHOD_NAME = /^[A-Z][A-Za-z0-9_]*$/;

export function boundObject(transport: Transport): BoundObject {
  return new Proxy({} as BoundObject, {
    get(_target, name) {
      if (typeof name !== "string" || !METHOD_NAME.test(name)) return undefined;
      return (...args: unknown[]) => transport(name, args);
    },
  });
}

// Called once at start, before anything calls the core. The channel is taken now and the object
// fixed in place, so nothing the page loads later can swap the way to the core.
export function installBridge(win: Window = window): void {
  if (win.go?.app?.App) return;
  const channel = (win as Window & ChannelHost).webkit?.messageHandlers?.coffrely;
  const transport = channel ? channelTransport(channel) : fetchTransport(captureToken(win), win.fetch.bind(win));
  Object.defineProperty(win, "go", {
    value: Object.freeze({ app: Object.freeze({ App: boundObject(transport) }) }),
    enumerable: true,
  });
}

export async function callCore<T>(method: string, ...args: unknown[]): Promise<T> {
  const bound = typeof window === "undefined" ? undefined : window.go?.app?.App?.[method];
  if (typeof bound !== "function") throw new Error(`Coffrely core is not reachable (calling ${method})`);
  try {
    return (await bound(...args.map(toWire))) as T;
  } catch (err) {
    // The desktop shell rejects with the bare error text; screens always get an Error.
    throw err instanceof Error ? err : new Error(errorText(err));
  }
}
