import { ChevronDown, Pencil, Plus } from "lucide-react";
import { useCallback, useRef, useState } from "react";
import type { Profile } from "../core/types";
import { Avatar } from "../ui/Avatar";
import { useDismiss } from "../ui/useDismiss";

interface ProfileMenuProps {
  profiles: Profile[];
  current: Profile | undefined;
  onSelect: (name: string) => void;
  onEdit: (profile: Profile) => void;
  onAdd: () => void;
}

export function ProfileMenu({ profiles, current, onSelect, onEdit, onAdd }: ProfileMenuProps) {
  const [open, setOpen] = useState(false);
  const box = useRef<HTMLDivElement>(null);
  const close = useCallback(() => setOpen(false), []);
  useDismiss(box, open, close);

  const act = (run: () => void) => () => {
    setOpen(false);
    run();
  };

  return (
    <div className="shell-menu-box" ref={box}>
      <button
        type="button"
        className="shell-profile-button"
        aria-haspopup="true"
        aria-expanded={open}
        aria-label={current ? `Profile ${current.name}` : "Profiles"}
        onClick={() => setOpen((was) => !was)}
      >
        {current && <Avatar name={current.name} color={current.color} />}
        {current && (
          <span className="shell-profile-name" data-testid="current-profile">
            {current.name}
          </span>
        )}
        <ChevronDown size={14} aria-hidden="true" />
      </button>
      {open && (
        <div className="shell-menu shell-profile-menu" role="group" aria-label="Switch Profile">
          <p className="shell-menu-heading">Switch Profile</p>
          <ul className="shell-menu-list">
            {profiles.map((profile) => (
              <li
                key={profile.name}
                className={`shell-profile-row${profile.name === current?.name ? " is-current" : ""}`}
              >
                <button
                  type="button"
                  className="shell-profile-choose"
                  aria-current={profile.name === current?.name ? "true" : undefined}
                  onClick={act(() => onSelect(profile.name))}
                >
                  <Avatar name={profile.name} color={profile.color} />
                  <span>{profile.name}</span>
                </button>
                <button
                  type="button"
                  className="shell-icon-small"
                  title={`Edit ${profile.name}`}
                  aria-label={`Edit ${profile.name}`}
                  onClick={act(() => onEdit(profile))}
                >
                  <Pencil size={14} aria-hidden="true" />
                </button>
              </li>
            ))}
          </ul>
          <button type="button" className="shell-menu-action" onClick={act(onAdd)}>
            <Plus size={16} aria-hidden="true" />
            Add Profile
          </button>
        </div>
      )}
    </div>
  );
}
