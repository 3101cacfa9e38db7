// A field that turns typed text into tags: Enter, a comma or leaving the field adds one,
// Backspace in the empty field takes the last one back. Text still being typed is the
// caller's to count (a rule saved mid-word keeps that word).
import { X } from "lucide-react";
import { type KeyboardEvent, useId } from "react";
import { withTag } from "./ruleDraft";

export interface TagEntryProps {
  label: string;
  placeholder: string;
  tags: readonly string[];
  text: string;
  onTags: (tags: string[]) => void;
  onText: (text: string) => void;
}

export function TagEntry({ label, placeholder, tags, text, onTags, onText }: TagEntryProps) {
  const inputId = useId();

  const commit = () => {
    if (text.trim() !== "") onTags(withTag(tags, text));
    onText("");
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    // Enter in an empty field is left to the form, so a finished rule saves from the keyboard.
    if ((event.key === "Enter" && text.trim() !== "") || event.key === ",") {
      event.preventDefault();
      commit();
    } else if (event.key === "Backspace" && text === "" && tags.length > 0) {
      event.preventDefault();
      onTags(tags.slice(0, -1));
    }
  };

  return (
    <div className="map-field">
      <label className="map-label" htmlFor={inputId}>
        {label}
      </label>
      <div className="map-tag-box">
        {tags.map((tag) => (
          <span key={tag} className="map-tag map-tag-removable">
            {tag}
            <button
              type="button"
              className="map-tag-remove"
              aria-label={`Remove ${tag}`}
              title={`Remove ${tag}`}
              onClick={() => onTags(tags.filter((t) => t !== tag))}
            >
              <X size={12} aria-hidden="true" />
            </button>
          </span>
        ))}
        <input
          id={inputId}
          className="map-tag-input"
          value={text}
          placeholder={placeholder}
          onChange={(event) => onText(event.target.value)}
          onKeyDown={onKeyDown}
          onBlur={commit}
        />
      </div>
    </div>
  );
}
