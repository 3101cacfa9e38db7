import { TriangleAlert, X } from "lucide-react";
import { useState } from "react";
import { Button } from "../ui/Button";
import { IconButton } from "../ui/IconButton";
import { looksPersonal } from "./rules";

interface PhrasesSectionProps {
  phrases: string[];
  /** The table's header phrases, which are saved with the format too. */
  headerPhrases: string[];
  picking: boolean;
  onPick: () => void;
  onSuggest: () => void;
  onAdd: (phrase: string) => void;
  onRemove: (phrase: string) => void;
}

// The texts that tell this layout apart: every one must be in a file for it to match.
export function PhrasesSection({
  phrases,
  headerPhrases,
  picking,
  onPick,
  onSuggest,
  onAdd,
  onRemove,
}: PhrasesSectionProps) {
  const [typed, setTyped] = useState("");
  const anyPersonal = [...phrases, ...headerPhrases].some(looksPersonal);
  const add = () => {
    if (typed.trim() === "") return;
    onAdd(typed);
    setTyped("");
  };
  return (
    <section className="des-section" aria-labelledby="des-phrases">
      <div className="des-section-head">
        <h3 id="des-phrases">Recognise it by</h3>
        <Button kind={picking ? "primary" : "secondary"} aria-pressed={picking} onClick={onPick}>
          Pick
        </Button>
        <Button onClick={onSuggest}>Suggest</Button>
      </div>
      <p className="des-note">
        Phrases that every document of this layout has (titles, headings, labels). All must appear for a file to match.
        Don't use personal values such as your name or account number: they are saved with the format.
      </p>
      {phrases.length === 0 ? (
        <p className="des-muted">No phrases yet.</p>
      ) : (
        <ul className="des-chips" aria-label="Phrases">
          {phrases.map((phrase) => {
            const personal = looksPersonal(phrase);
            return (
              <li key={phrase} className={`des-chip${personal ? " is-personal" : ""}`}>
                {personal && <TriangleAlert size={14} aria-label="Looks personal" />}
                <span>{phrase}</span>
                <IconButton
                  label={`Remove ${phrase}`}
                  icon={<X size={14} aria-hidden="true" />}
                  onClick={() => onRemove(phrase)}
                />
              </li>
            );
          })}
        </ul>
      )}
      <div className="des-row">
        <input
          className="des-input"
          aria-label="Add a phrase"
          placeholder="Add a phrase"
          value={typed}
          onChange={(event) => setTyped(event.target.value)}
          onKeyDown={(event) => {
            if (event.key === "Enter") {
              event.preventDefault();
              add();
            }
          }}
        />
        <Button disabled={typed.trim() === ""} onClick={add}>
          Add
        </Button>
      </div>
      {anyPersonal && (
        <p className="des-warn">
          <TriangleAlert size={14} aria-hidden="true" /> Some phrases look like personal values (numbers, emails).
          Remove them unless every document of this layout prints them.
        </p>
      )}
    </section>
  );
}
