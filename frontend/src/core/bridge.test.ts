import { afterEach, describe, expect, it, vi } from "vitest";
import {
  TOKEN_STORAGE_KEY,
  boundObject,
  callCore,
  captureToken,
  channelTransport,
  decodeBase64,
  fetchTransport,
  installBridge,
} from "./bridge";

function fakeTab(address: { hash: string; pathname?: string; search?: string }, stored?: string) {
  const storage = new Map<string, string>(stored === undefined ? [] : [[TOKEN_STORAGE_KEY, stored]]);
  const location = { hash: address.hash, pathname: address.pathname ?? "/", search: address.search ?? "" };
  const history = {
    state: null,
    replaceState: vi.fn((_state: unknown, _unused: string, url?: string | URL | null) => {
      const next = new URL(String(url), "http://127.0.0.1:8000");
      Object.assign(location, { hash: next.hash, pathname: next.pathname, search: next.search });
    }),
  };
  const sessionStorage = {
    getItem: (key: string) => storage.get(key) ?? null,
    setItem: (key: string, value: string) => void storage.set(key, value),
  };
  return { location, history, sessionStorage, storage };
}

describe("captureToken", () => {
  it.each([
    { case: "token in the fragment", hash: "#token=abc123", stored: undefined, expected: "abc123" },
    { case: "fragment wins over an older stored token", hash: "#token=new", stored: "old", expected: "new" },
    { case: "reload: token only in storage", hash: "", stored: "kept", expected: "kept" },
    { case: "no token anywhere", hash: "", stored: undefined, expected: null },
  ])("$case", ({ hash, stored, expected }) => {
    const tab = fakeTab({ hash, search: "?mock=true" }, stored);
    expect(captureToken(tab)).toBe(expected);
    expect(tab.storage.get(TOKEN_STORAGE_KEY) ?? null).toBe(expected);
    expect(tab.location.hash).toBe("");
    expect(tab.location.search).toBe("?mock=true");
    expect(tab.history.replaceState).toHaveBeenCalledTimes(hash ? 1 : 0);
  });
});

function respondWith(status: number, body: string) {
  return vi.fn(async (_url: RequestInfo | URL, _init?: RequestInit) => new Response(body, { status }));
}

describe("fetchTransport", () => {
  it("posts the arguments as a JSON array with the token and returns the decoded result", async () => {
    const fetchSpy = respondWith(200, '[{"name":"Guest"}]');
    const result = await fetchTransport("tok", fetchSpy)("RenameProfile", ["Guest", "Home"]);
    expect(result).toEqual([{ name: "Guest" }]);
    const [url, init] = fetchSpy.mock.calls[0]!;
    expect(url).toBe("/call/RenameProfile");
    expect(init?.method).toBe("POST");
    expect(init?.headers).toEqual({ Authorization: "Bearer tok", "Content-Type": "application/json" });
    expect(JSON.parse(String(init?.body))).toEqual(["Guest", "Home"]);
  });

  it.each([
    {
      case: "method failure",
      status: 400,
      body: '{"error":"profile name already in use"}',
      message: "profile name already in use",
    },
    {
      case: "unknown method",
      status: 404,
      body: '{"error":"unknown method \\"Nope\\""}',
      message: 'unknown method "Nope"',
    },
    { case: "missing token", status: 401, body: '{"error":"missing or wrong token"}', message: /access token/ },
    { case: "body that is not ours", status: 500, body: "boom", message: /500: boom/ },
  ])("rejects on $case", async ({ status, body, message }) => {
    await expect(fetchTransport("tok", respondWith(status, body))("X", [])).rejects.toThrow(message);
  });

  it("resolves null for a method that returns nothing", async () => {
    await expect(fetchTransport("tok", respondWith(200, "null"))("DeleteProfile", ["A"])).resolves.toBeNull();
  });

  it("sends byte arrays as arrays of numbers, also inside records", async () => {
    const fetchSpy = respondWith(200, "null");
    const args = ["p", new Uint8Array([0, 127, 255]), { file: new Uint8Array([1, 2]), tags: [new Uint8Array([3])] }];
    await fetchTransport("tok", fetchSpy)("SaveTaxDocument", args);
    expect(JSON.parse(String(fetchSpy.mock.calls[0]![1]?.body))).toEqual([
      "p",
      [0, 127, 255],
      { file: [1, 2], tags: [[3]] },
    ]);
  });
});

describe("boundObject", () => {
  it("turns member calls into transport calls and is not mistaken for a promise", async () => {
    const transport = vi.fn(async () => "done");
    const app = boundObject(transport);
    expect(await app).toBe(app);
    await expect(app.Greet!("Ann")).resolves.toBe("done");
    expect(transport).toHaveBeenCalledWith("Greet", ["Ann"]);
  });
});

describe("installBridge and callCore", () => {
  afterEach(() => vi.unstubAllGlobals());

  it("leaves an object the desktop shell injected alone", () => {
    const injected = { app: { App: {} } };
    const tab = fakeTab({ hash: "#token=abc" });
    const win = { ...tab, go: injected, fetch: vi.fn() } as unknown as Window;
    installBridge(win);
    expect(win.go).toBe(injected);
    expect(tab.history.replaceState).not.toHaveBeenCalled();
  });

  it("builds the web bridge from the fragment's token when nothing was injected", async () => {
    const fetchSpy = respondWith(200, '"Hello"');
    const win = { ...fakeTab({ hash: "#token=abc" }), fetch: fetchSpy } as unknown as Window;
    installBridge(win);
    await expect(win.go!.app.App.Greet!("x")).resolves.toBe("Hello");
    expect(fetchSpy.mock.calls[0]![1]?.headers).toMatchObject({ Authorization: "Bearer abc" });
  });

  it("goes through the window's message channel when there is one, and takes no token", async () => {
    const postMessage = vi.fn(async (_message: { method: string; args: string }) => '{"created":[],"skipped":2}');
    const tab = fakeTab({ hash: "#token=abc" });
    const fetchSpy = vi.fn();
    const win = {
      ...tab,
      fetch: fetchSpy,
      webkit: { messageHandlers: { coffrely: { postMessage } } },
    } as unknown as Window;
    installBridge(win);
    const answer = win.go!.app.App.SaveVaultAttachment!("p", new Uint8Array([1, 255]), { file: new Uint8Array([7]) });
    await expect(answer).resolves.toEqual({ created: [], skipped: 2 });
    expect(postMessage).toHaveBeenCalledWith({ method: "SaveVaultAttachment", args: '["p",[1,255],{"file":[7]}]' });
    expect(fetchSpy).not.toHaveBeenCalled();
    expect(tab.history.replaceState).not.toHaveBeenCalled();
  });

  it.each([
    { case: "an object with the core's message", rejection: { message: "profile not found" } },
    { case: "a bare text", rejection: "profile not found" },
  ])("turns the channel's rejection ($case) into an Error with the core's message", async ({ rejection }) => {
    const postMessage = vi.fn(async () => Promise.reject(rejection));
    await expect(channelTransport({ postMessage })("DeleteProfile", ["A"])).rejects.toThrow(
      new Error("profile not found"),
    );
  });

  it("resolves null when the channel answers nothing", async () => {
    await expect(channelTransport({ postMessage: async () => undefined })("DeleteProfile", ["A"])).resolves.toBeNull();
  });

  it("hands the injected bridge plain number arrays and turns a bare rejection text into an Error", async () => {
    const SaveVaultAttachment = vi.fn(async (..._args: unknown[]) => {
      throw "profile not found";
    });
    vi.stubGlobal("window", { go: { app: { App: { SaveVaultAttachment } } } });
    const failure = callCore("SaveVaultAttachment", "p", new Uint8Array([9, 8]));
    await expect(failure).rejects.toBeInstanceOf(Error);
    await expect(failure).rejects.toThrow("profile not found");
    expect(SaveVaultAttachment).toHaveBeenCalledWith("p", [9, 8]);
  });
});

describe("decodeBase64", () => {
  it.each([
    { text: "", bytes: [] },
    { text: "AA==", bytes: [0] },
    { text: "/w==", bytes: [255] },
    { text: "Zm9vYg==", bytes: [...new TextEncoder().encode("foob")] },
    { text: "UEsDBBQ=", bytes: [0x50, 0x4b, 3, 4, 0x14] },
  ])("decodes '$text'", ({ text, bytes }) => {
    expect([...decodeBase64(text)]).toEqual(bytes);
  });

  it("keeps every byte value intact", () => {
    const all = Array.from({ length: 256 }, (_, i) => i);
    expect([...decodeBase64(btoa(String.fromCharCode(...all)))]).toEqual(all);
  });
});
