import { type KeyboardEvent, useRef } from "react";
import "./ui.css";

export interface SegmentedOption<T extends string> {
  value: T;
  label: string;
}

export interface SegmentedChoiceProps<T extends string> {
  label: string;
  options: readonly SegmentedOption<T>[];
  value: T;
  onChange: (value: T) => void;
}

const STEP: Record<string, number> = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 };

// A radio group drawn as pills: one Tab stop (the chosen pill), arrows move and choose.
export function SegmentedChoice<T extends string>({ label, options, value, onChange }: SegmentedChoiceProps<T>) {
  const groupRef = useRef<HTMLDivElement>(null);
  const chosenIndex = options.findIndex((option) => option.value === value);

  const choose = (index: number) => {
    const option = options[index];
    if (!option) return;
    if (option.value !== value) onChange(option.value);
    groupRef.current?.querySelectorAll<HTMLButtonElement>("[role='radio']")[index]?.focus();
  };

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    const count = options.length;
    if (count === 0) return;
    const from = chosenIndex < 0 ? 0 : chosenIndex;
    let next: number | undefined;
    if (event.key in STEP) next = (from + STEP[event.key]! + count) % count;
    else if (event.key === "Home") next = 0;
    else if (event.key === "End") next = count - 1;
    if (next === undefined) return;
    event.preventDefault();
    choose(next);
  };

  return (
    <div ref={groupRef} className="ui-segmented" role="radiogroup" aria-label={label} onKeyDown={onKeyDown}>
      {options.map((option, index) => {
        const checked = option.value === value;
        // With nothing chosen the first pill takes the Tab stop, so the group stays reachable.
        const tabbable = checked || (chosenIndex < 0 && index === 0);
        return (
          <button
            key={option.value}
            type="button"
            role="radio"
            aria-checked={checked}
            tabIndex={tabbable ? 0 : -1}
            className={`ui-segment${checked ? " is-checked" : ""}`}
            onClick={() => choose(index)}
          >
            {option.label}
          </button>
        );
      })}
    </div>
  );
}
