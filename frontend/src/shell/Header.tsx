import type { Profile } from "../core/types";
import { Avatar } from "../ui/Avatar";

interface HeaderProps {
  profile: Profile | undefined;
}

export function Header({ profile }: HeaderProps) {
  return (
    <header className="app-header">
      <span className="brand">
        Coff<span className="brand-accent">rely</span>
      </span>
      {profile && (
        <span className="profile-chip">
          <Avatar name={profile.name} color={profile.color} />
          <span className="profile-name" data-testid="current-profile">
            {profile.name}
          </span>
        </span>
      )}
    </header>
  );
}
