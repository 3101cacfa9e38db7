import { useEffect, useId, useRef } from "react";
import type { PaletteSection } from "./filter";
import { PALETTE_ICONS } from "./icons";
import type { PaletteItem } from "./items";

interface PaletteListProps {
  id: string;
  sections: readonly PaletteSection[];
  selected: number;
  /** The DOM id of the option at a position in the flat list. */
  optionId: (index: number) => string;
  onSelect: (index: number) => void;
  onRun: (item: PaletteItem) => void;
}

export function PaletteList({ id, sections, selected, optionId, onSelect, onRun }: PaletteListProps) {
  const groupIdBase = useId();
  // Where the pointer last was: the list scrolling under a still pointer must not steal the
  // selection the keyboard just moved.
  const lastPointer = useRef<{ x: number; y: number } | null>(null);

  useEffect(() => {
    if (selected < 0) return;
    document.getElementById(optionId(selected))?.scrollIntoView({ block: "nearest" });
  }, [selected, optionId]);

  let position = 0;
  return (
    <div className="pal-list" id={id} role="listbox" aria-label="Results">
      {sections.map((section, sectionIndex) => {
        const headingId = `${groupIdBase}-${sectionIndex}`;
        return (
          <div key={section.group} className="pal-group" role="group" aria-labelledby={headingId}>
            <div className="pal-group-title" id={headingId} role="presentation">
              {section.group}
            </div>
            {section.items.map((item) => {
              const index = position++;
              const Icon = PALETTE_ICONS[item.icon];
              const isSelected = index === selected;
              return (
                <div
                  key={item.id}
                  id={optionId(index)}
                  role="option"
                  aria-selected={isSelected}
                  className={`pal-item${isSelected ? " is-selected" : ""}`}
                  // The input keeps the focus, so typing can go on after a click.
                  onMouseDown={(event) => event.preventDefault()}
                  onPointerMove={(event) => {
                    const last = lastPointer.current;
                    if (last && last.x === event.clientX && last.y === event.clientY) return;
                    lastPointer.current = { x: event.clientX, y: event.clientY };
                    if (!isSelected) onSelect(index);
                  }}
                  onClick={() => onRun(item)}
                >
                  <span className="pal-item-icon" aria-hidden="true">
                    <Icon size={16} />
                  </span>
                  <span className="pal-item-text">
                    <span className="pal-item-label">{item.label}</span>
                    {item.hint && <span className="pal-item-hint">{item.hint}</span>}
                  </span>
                  {item.meta && <span className="pal-item-meta">{item.meta}</span>}
                </div>
              );
            })}
            {section.more && <p className="pal-more">{section.more}</p>}
          </div>
        );
      })}
    </div>
  );
}
