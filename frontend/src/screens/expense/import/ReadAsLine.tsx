import { Button } from "../../../ui";

interface ReadAsLineProps {
  /** null when no known layout matched. */
  formatName: string | null;
  onTeach: () => void;
}

export function ReadAsLine({ formatName, onTeach }: ReadAsLineProps) {
  return (
    <div className="exp-imp-readas">
      <p>
        {formatName !== null
          ? `Read as: ${formatName}`
          : "No known layout matched. Show the app which columns hold what."}
      </p>
      <Button kind="link" onClick={onTeach}>
        {formatName !== null ? "Misread? Teach this format" : "Teach this format"}
      </Button>
    </div>
  );
}
