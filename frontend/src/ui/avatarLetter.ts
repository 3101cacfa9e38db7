// The first character of the trimmed name (a whole code point, so an emoji stays whole).
export function avatarLetter(name: string): string {
  const first = [...name.trim()][0];
  return first ? first.toUpperCase() : "?";
}
