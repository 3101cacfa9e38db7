import { expect, test } from "./coffrely";

// What the loopback endpoint refuses, seen from outside the page: these are the guards that keep
// other sites and other local programs away from the user's data.
test.describe("local web mode protocol", () => {
  type Case = {
    case: string;
    method?: string;
    headers?: (c: { token: string; port: number }) => Record<string, string>;
    body?: string;
    status: number;
    errorBody?: boolean;
  };
  const good = ({ token }: { token: string }) => ({
    Authorization: `Bearer ${token}`,
    "Content-Type": "application/json",
  });
  const cases: Case[] = [
    {
      case: "our own origin and the localhost name",
      headers: (c) => ({ ...good(c), Origin: `http://localhost:${c.port}`, Host: `localhost:${c.port}` }),
      status: 200,
    },
    { case: "no token", headers: () => ({ "Content-Type": "application/json" }), status: 401 },
    { case: "a wrong token", headers: (c) => ({ ...good(c), Authorization: "Bearer 0123" }), status: 401 },
    { case: "a foreign Host", headers: (c) => ({ ...good(c), Host: `example.com:${c.port}` }), status: 403 },
    {
      case: "our Host name on another port",
      headers: (c) => ({ ...good(c), Host: `127.0.0.1:${c.port + 1}` }),
      status: 403,
    },
    { case: "a foreign Origin", headers: (c) => ({ ...good(c), Origin: "http://example.com" }), status: 403 },
    { case: "a foreign Origin even without a token", headers: () => ({ Origin: "http://example.com" }), status: 403 },
    { case: "text/plain", headers: (c) => ({ ...good(c), "Content-Type": "text/plain" }), status: 415 },
    { case: "an unknown method", method: "NoSuchMethod", status: 404, errorBody: true },
    { case: "arguments that are not an array", body: '{"name":"x"}', status: 400, errorBody: true },
    { case: "an argument of the wrong type", method: "DeleteProfile", body: "[42]", status: 400, errorBody: true },
  ];

  for (const { case: name, method = "ListProfiles", headers = good, body = "[]", status, errorBody } of cases) {
    test(`${name} → ${status}`, async ({ coffrely, request }) => {
      const response = await request.post(`${coffrely.origin}call/${method}`, {
        headers: headers(coffrely),
        data: body,
      });
      expect(response.status()).toBe(status);
      if (errorBody) {
        expect(await response.json()).toEqual({ error: expect.any(String) });
      }
    });
  }

  test("a good call answers with the JSON result", async ({ coffrely, request }) => {
    const response = await request.post(`${coffrely.origin}call/Greet`, {
      headers: { Authorization: `Bearer ${coffrely.token}`, "Content-Type": "application/json" },
      data: '["Ann"]',
    });
    expect(response.status()).toBe(200);
    expect(await response.json()).toBe("Hello Ann, It's show time!");
  });

  test("answers are sent uncompressed even when the browser offers Brotli", async ({ coffrely, request }) => {
    const response = await request.post(`${coffrely.origin}call/ListProfiles`, {
      headers: {
        Authorization: `Bearer ${coffrely.token}`,
        "Content-Type": "application/json",
        "Accept-Encoding": "gzip, deflate, br",
      },
      data: "[]",
    });
    expect(response.status()).toBe(200);
    expect(response.headers()["content-encoding"]).toBeUndefined();
    expect(response.headers()["content-type"]).toBe("application/json; charset=utf-8");
  });
});
