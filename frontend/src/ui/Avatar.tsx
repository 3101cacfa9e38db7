import { avatarLetter } from "./avatarLetter";

interface AvatarProps {
  name: string;
  /** Empty means the profile has no colour of its own: the accent stands in. */
  color: string;
}

export function Avatar({ name, color }: AvatarProps) {
  return (
    <span className="avatar" aria-hidden="true" style={{ background: color || "var(--accent-solid)" }}>
      {avatarLetter(name)}
    </span>
  );
}
