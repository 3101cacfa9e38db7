// Apple keyboards say ⌘ where others say Ctrl; the shortcut works with either key everywhere.
export function isApplePlatform(): boolean {
  if (typeof navigator === "undefined") return false;
  const platform =
    (navigator as Navigator & { userAgentData?: { platform?: string } }).userAgentData?.platform ?? navigator.platform;
  return /mac|iphone|ipad|ipod/i.test(platform);
}

export const shortcutModifierText = (): string => (isApplePlatform() ? "⌘" : "Ctrl");
