/** How full a meter is drawn, 0–100: over budget stays at 100, no usable maximum shows empty. */
export function meterPercent(value: number, max: number): number {
  if (!Number.isFinite(max) || max <= 0 || !Number.isFinite(value) || value <= 0) return 0;
  return Math.min(100, (value / max) * 100);
}
