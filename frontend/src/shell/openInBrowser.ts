// An address outside the program opens in the user's own browser. The desktop window turns a
// request for a new window into a launch of the system browser (and never navigates itself);
// in local web mode the browser opens a new tab. Only web addresses are passed on.
export function openInBrowser(address: string): void {
  const url = new URL(address);
  if (url.protocol !== "https:" && url.protocol !== "http:") throw new Error(`not a web address: ${address}`);
  window.open(url.href, "_blank", "noopener,noreferrer");
}
