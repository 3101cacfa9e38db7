// A form field whose choices are pills: the visible caption over the group names it.
import { SegmentedChoice, type SegmentedOption } from "../../ui";

export function ChoiceField<T extends string>(props: {
  label: string;
  options: readonly SegmentedOption<T>[];
  value: T;
  onChange: (value: T) => void;
}) {
  return (
    <div className="ui-field">
      <span className="ui-field-label" aria-hidden="true">
        {props.label}
      </span>
      <SegmentedChoice {...props} />
    </div>
  );
}
