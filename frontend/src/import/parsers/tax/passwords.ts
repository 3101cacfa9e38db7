// The portal locks the AIS, the TIS and the return's acknowledgement with the PAN in lower case
// followed by the date of birth as DDMMYYYY. People type it the way they know it: the PAN in
// capitals, the date with slashes or spaces, or the two with a space between.

const PAN = /^([a-z]{5}\d{4}[a-z])[\s/.,-]*(\d{1,2})[\s/.-]*(\d{1,2})[\s/.-]*(\d{4})$/i;

/** The typed password first, then the portal's form of it when the typing differs from it. */
export function portalPasswordCandidates(typed: string): string[] {
  const candidates = [typed];
  const found = PAN.exec(typed.trim());
  if (found) {
    const [, pan, day, month, year] = found as unknown as [string, string, string, string, string];
    const portal = `${pan.toLowerCase()}${day.padStart(2, "0")}${month.padStart(2, "0")}${year}`;
    if (portal !== typed) candidates.push(portal);
  }
  return candidates;
}
